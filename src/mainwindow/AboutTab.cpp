// The About tab, the help buttons and the help key, and the web-site link.
#include <QFile>

#include "forms/DataFiles.h"
#include "forms/Dialogs.h"
#include "forms/Shell.h"
#include "mainwindow/AboutSettings.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/Texts.h"

namespace ventrolis {

namespace {

QByteArray LogoJpeg() {
  QFile file(QStringLiteral(":/ventrolis/logo.jpg"));
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.readAll();
}

// The address as the desktop is asked to open it: the host name alone.
QString WithoutScheme(const QString& address) {
  const qsizetype schemeEnd = address.indexOf(QLatin1String("://"));
  QString host = schemeEnd < 0 ? address : address.mid(schemeEnd + 3);
  while (host.endsWith(QLatin1Char('/'))) host.chop(1);
  return host;
}

// Without a program for HTML pages or web addresses the desktop opens nothing:
// the user is told where to go by hand.
void WarnCannotOpen(const QString& what, const QString& where) {
  MessageDlg(Texts::AboutTab::CannotOpen(what, where), TMsgDlgType::mtWarning, mbOK);
}

// The help page of the working folder, or else the installed one.
void OpenHelpPage() {
  const QString page = FindDataFile(AboutSettings::HelpPage);
  if (!ShellOpen(page)) WarnCannotOpen(Texts::AboutTab::HelpPage, ResolveShellTarget(page).toLocalFile());
}

}  // namespace

void TMainForm::LoadLogo() { Ico->SetJpeg(LogoJpeg()); }

void TMainForm::ConnectAboutTab() {
  LabelSite->OnClick = {handlerContext_, [this] { LabelSiteClick(); }};
  Button1->OnClick = {handlerContext_, [this] { Button1Click(); }};
}

void TMainForm::BExplainSubnetClick() { OpenHelpPage(); }

void TMainForm::BExplainNetworkClick() { OpenHelpPage(); }

bool TMainForm::FormHelp(quint16, qint32, bool&) {
  OpenHelpPage();
  return true;
}

void TMainForm::LabelSiteClick() {
  if (!ShellOpen(WithoutScheme(AboutSettings::SiteAddress)))
    WarnCannotOpen(Texts::AboutTab::SiteAddress, AboutSettings::SiteAddress);
}

}  // namespace ventrolis
