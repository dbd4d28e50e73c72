/*
 * Writes exports through QSaveFile, which fills a temporary file and replaces the old one only at
 * commit, so an early return leaves the old file as it was.
 */
#include "trainingwindow/WorksheetFiles.h"

#include <QPageSize>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTextDocument>

namespace ventrolis {

bool WriteTextFile(const QString& path, const std::string& text) {
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return false;
  if (file.write(text.data(), static_cast<qint64>(text.size())) != static_cast<qint64>(text.size())) {
    file.cancelWriting();
    return false;
  }
  return file.commit();
}

bool WritePdf(const QString& path, const QString& html) {
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return false;
  {
    // The inner block destroys the writer before commit, so none of the PDF is still to come when
    // the file is put in place.
    QPdfWriter writer(&file);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
    writer.setTitle(QStringLiteral("Ventrolis"));
    writer.setCreator(QStringLiteral("Ventrolis"));
    QTextDocument document;
    document.setHtml(html);
    document.print(&writer);
  }
  return file.commit();
}

}  // namespace ventrolis
