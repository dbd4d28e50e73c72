/*
 * Builds the list of places for a data file and picks the first where it exists as a file.
 */
#include "forms/DataFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace ventrolis {

QString InstalledDataDir(const QString& executableDir) {
  // "/opt/v/bin" gives "/opt/v/share/ventrolis"; cleanPath resolves ".." in the text alone,
  // without reading the disk.
  return QDir::cleanPath(executableDir + QStringLiteral("/../share/ventrolis"));
}

QStringList DataFileCandidates(const QString& relativePath, const QString& executableDir) {
  return {relativePath, QDir::cleanPath(QDir(InstalledDataDir(executableDir)).filePath(relativePath))};
}

QString FindDataFile(const QString& relativePath) {
  for (const QString& candidate : DataFileCandidates(relativePath, QCoreApplication::applicationDirPath()))
    if (QFileInfo(candidate).isFile()) return candidate;
  return relativePath;
}

}  // namespace ventrolis
