#include "listwindow/ExportCheck.h"

#include <sys/statvfs.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <optional>

#include "forms/Dialogs.h"
#include "listwindow/ListTexts.h"

namespace ventrolis {

namespace {

namespace T = Texts::ListWindow;

// The bytes a new file may take in folder; none when its file system does not
// say (a folder that does not exist, or one without blocks, as /proc).
std::optional<std::uint64_t> FreeSpace(const QString& folder) {
  struct statvfs system {};
  if (statvfs(QFile::encodeName(folder).constData(), &system) != 0 || system.f_blocks == 0) return std::nullopt;
  return std::uint64_t{system.f_bavail} * system.f_frsize;
}

}  // namespace

// The file is written beside its name, then renamed: a file it replaces
// keeps its room until the end, so the whole new file must fit in what is
// free now. A size known only between bounds is refused when even its least
// cannot fit.
bool ExportMayStart(const QString& path, std::uint64_t rowCount, const FileSize& size) {
  const std::optional<std::uint64_t> free = FreeSpace(QFileInfo(path).absolutePath());
  if (free && size.least > U128(*free)) {
    MessageDlg(T::ExportDoesNotFit(QDir::toNativeSeparators(path), size, *free), TMsgDlgType::mtError, mbOK);
    return false;
  }
  return rowCount <= LargeExportRows ||
         MessageDlg(T::ConfirmLargeExport(rowCount, size), TMsgDlgType::mtConfirmation, mbYes | mbNo) == mrYes;
}

}  // namespace ventrolis
