/*
 * Builds an ordered list of places for a file and takes the first that is a regular file. The
 * search functions get the executable's folder from QCoreApplication through Candidates, so they
 * need the application object to exist, while DataFileCandidates takes the folder as an argument.
 * Nothing is cached: each call reads the source tree note again.
 */
#include "forms/DataFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace ventrolis {

namespace {

// A note of more than a path is no note of ours.
constexpr qint64 NoteByteLimit = 4096;

QString SourceTreeOf(const QString& executableDir) {
  QFile note(QDir(executableDir).filePath(SourceTreeNoteName));
  // The isFile test comes before open, so a folder or a pipe of that name is not opened.
  if (!QFileInfo(note).isFile() || !note.open(QIODevice::ReadOnly)) return {};
  return QString::fromUtf8(note.read(NoteByteLimit)).trimmed();
}

QStringList Candidates(const QString& relativePath) {
  return DataFileCandidates(relativePath, QCoreApplication::applicationDirPath());
}

}  // namespace

QString InstalledDataDir(const QString& executableDir) {
  // "/opt/v/bin" gives "/opt/v/share/ventrolis"; cleanPath folds the ".." in the text alone,
  // without following links.
  return QDir::cleanPath(executableDir + QStringLiteral("/../share/ventrolis"));
}

QStringList DataFileCandidates(const QString& relativePath, const QString& executableDir) {
  QStringList candidates{relativePath, QDir::cleanPath(QDir(InstalledDataDir(executableDir)).filePath(relativePath))};
  if (const QString sourceTree = SourceTreeOf(executableDir); !sourceTree.isEmpty())
    candidates << QDir::cleanPath(QDir(sourceTree).filePath(relativePath));
  return candidates;
}

QString FindDataFile(const QString& relativePath) {
  for (const QString& candidate : Candidates(relativePath))
    if (QFileInfo(candidate).isFile()) return candidate;
  return relativePath;
}

QStringList SearchedPlaces(const QString& relativePath) {
  QStringList places;
  for (const QString& candidate : Candidates(relativePath))
    places << QDir::cleanPath(QDir::current().absoluteFilePath(candidate));
  return places;
}

}  // namespace ventrolis
