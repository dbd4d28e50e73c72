/*
 * Opens the help page through the desktop and, if that fails, shows a warning with the page's
 * local path so that the user can open it by hand.
 */
#include "mainwindow/Help.h"

#include "forms/DataFiles.h"
#include "forms/Dialogs.h"
#include "forms/Shell.h"
#include "mainwindow/AboutSettings.h"
#include "mainwindow/Texts.h"

namespace ventrolis {

void WarnCannotOpen(const QString& what, const QString& where) {
  MessageDlg(Texts::AboutTab::CannotOpen(what, where), TMsgDlgType::mtWarning, mbOK);
}

void OpenHelpPage() {
  const QString page = FindDataFile(AboutSettings::HelpPage);
  if (!ShellOpen(page)) WarnCannotOpen(Texts::AboutTab::HelpPage, ResolveShellTarget(page).toLocalFile());
}

}  // namespace ventrolis
