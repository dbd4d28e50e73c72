// Names and icons of files in a file dialog, taken from the names alone. The
// stock provider reads a file's first bytes to tell its type, and a file that
// never ends (a device, /proc/kmsg) then freezes the program.
#pragma once

#include <QFileIconProvider>
#include <QIdentityProxyModel>

namespace ventrolis {

class TFileTypeNames : public QFileIconProvider {
 public:
  using QFileIconProvider::icon;
  QIcon icon(const QFileInfo& info) const override;
  // "Dossier", or the description of the type the name's extension gives,
  // in the program's language.
  QString type(const QFileInfo& info) const override;
};

// A file dialog's model with sizes and dates in the program's locale: the
// stock one writes them in the system's, English under an English session.
class TLocalFileDetails : public QIdentityProxyModel {
  Q_OBJECT
 public:
  using QIdentityProxyModel::QIdentityProxyModel;
  QVariant data(const QModelIndex& index, int role) const override;
};

}  // namespace ventrolis
