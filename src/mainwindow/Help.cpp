#include "mainwindow/Help.h"

#include <QFileInfo>

#include "forms/DataFiles.h"
#include "forms/Dialogs.h"
#include "forms/Shell.h"
#include "mainwindow/AboutSettings.h"
#include "mainwindow/Texts.h"

namespace ventrolis {

void WarnCannotOpen(const QString& what, const QString& where) {
  MessageDlg(Texts::AboutTab::CannotOpen(what, where), TMsgDlgType::mtWarning, mbOK);
}

// The desktop would be handed a page that is not there and might show
// nothing at all.
void OpenHelpPage(const QString& section) {
  const QString page = FindDataFile(AboutSettings::HelpPage);
  if (!QFileInfo(page).isFile())
    return void(MessageDlg(Texts::AboutTab::HelpPageMissing(SearchedPlaces(AboutSettings::HelpPage)),
                           TMsgDlgType::mtWarning, mbOK));
  if (!ShellOpen(page, section)) WarnCannotOpen(Texts::AboutTab::HelpPage, ResolveShellTarget(page).toLocalFile());
}

}  // namespace ventrolis
