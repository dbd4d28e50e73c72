/*
 * Gives a file dialog its icons, type names, sizes and dates without opening the files listed;
 * what it does not handle falls to the Qt base classes.
 */
#include "forms/FileTypes.h"

#include <QFileSystemModel>
#include <QLocale>
#include <QMimeDatabase>

namespace ventrolis {

QIcon TFileTypeNames::icon(const QFileInfo& info) const {
  // Tested first because a root is a directory too and would get the folder icon.
  if (info.isRoot()) return icon(Drive);
  return icon(info.isDir() ? Folder : File);
}

QString TFileTypeNames::type(const QFileInfo& info) const {
  // The base class names folders and drives without reading anything; its
  // words come from the translations.
  if (info.isRoot() || info.isDir()) return QFileIconProvider::type(info);
  const QMimeType mime = QMimeDatabase().mimeTypeForFile(info.fileName(), QMimeDatabase::MatchExtension);
  return mime.comment().isEmpty() ? mime.name() : mime.comment();
}

QVariant TLocalFileDetails::data(const QModelIndex& index, int role) const {
  enum Column { Name, Size, Type, Modified };
  const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
  // The other roles and columns pass through, as does everything when the source is not a
  // QFileSystemModel.
  if (role != Qt::DisplayRole || !files || (index.column() != Size && index.column() != Modified))
    return QIdentityProxyModel::data(index, role);
  const QModelIndex source = mapToSource(index);
  if (index.column() == Modified) return QLocale().toString(files->lastModified(source), QLocale::ShortFormat);
  // A folder's size cell keeps the source model's text.
  if (files->isDir(source)) return QIdentityProxyModel::data(index, role);
  return QLocale().formattedDataSize(files->size(source));
}

}  // namespace ventrolis
