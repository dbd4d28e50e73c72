// The About tab, the help buttons and the help key, and the web-site link.
#include <QFile>

#include "AboutSettings.h"
#include "DataFiles.h"
#include "Dialogs.h"
#include "FormBuilder.h"
#include "Shell.h"
#include "UnitMainForm.h"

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
  MessageDlg(QStringLiteral("Impossible d'ouvrir ") + what + QStringLiteral(" \"") + where +
                 QStringLiteral("\".\rOuvrez-la dans votre navigateur."),
             TMsgDlgType::mtWarning, mbOK);
}

// The help page of the working folder, or else the installed one.
void OpenHelpPage() {
  const QString page = FindDataFile(AboutSettings::HelpPage);
  if (!ShellOpen(page)) WarnCannotOpen(QStringLiteral("la page d'aide"), ResolveShellTarget(page).toLocalFile());
}

}  // namespace

void TMainForm::BuildAboutTab() {
  GroupBox1 = MakeGroup(TSAbout, "GroupBox1", QStringLiteral("A propos de Ventrolis"), {8, 16, 409, 361});
  Panel1 = new QFrame(GroupBox1);
  Panel1->setObjectName(QStringLiteral("Panel1"));
  Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
  Panel1->setGeometry(24, 24, 361, 185);

  Ico = new TImage(Panel1);
  Ico->setObjectName(QStringLiteral("Ico"));
  Ico->setGeometry(40, 8, 289, 105);
  Ico->SetJpeg(LogoJpeg());
  Copyright = MakeLabel(Panel1, "Copyright", AboutSettings::CopyrightLine, 114, 121);
  Version = MakeLabel(Panel1, "Version", AboutSettings::VersionLine, 48, 139);
  Label20 = MakeLabel(Panel1, "Label20", QStringLiteral("Par ") + AboutSettings::AuthorName, 58, 158);
  LabelSite = MakeLabel(Panel1, "LabelSite", AboutSettings::SiteAddress, 172, 158);
  QFont siteFont = SansSerifFont();
  siteFont.setUnderline(true);
  LabelSite->setFont(siteFont);
  LabelSite->adjustSize();
  LabelSite->SetFontColor(Qt::blue);
  LabelSite->setCursor(Qt::PointingHandCursor);
  SetHint(LabelSite, QStringLiteral("Atteindre le site Web..."));
  LabelSite->OnClick = [this] { LabelSiteClick(); };

  MemoAbout = new QPlainTextEdit(GroupBox1);
  MemoAbout->setObjectName(QStringLiteral("MemoAbout"));
  MemoAbout->setGeometry(24, 216, 361, 137);
  MemoAbout->setReadOnly(true);
  MemoAbout->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  MemoAbout->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

  Button1 = MakeButton(TSAbout, "Button1", QStringLiteral("&Exit"), QStringLiteral("Exit Ventrolis"),
                       {400, 352, 137, 25}, false);
  Button1->OnClick = [this] { Button1Click(); };
}

void TMainForm::BExplainSubnetClick() { OpenHelpPage(); }

void TMainForm::BExplainNetworkClick() { OpenHelpPage(); }

bool TMainForm::FormHelp(quint16, qint32, bool&) {
  OpenHelpPage();
  return true;
}

void TMainForm::LabelSiteClick() {
  if (!ShellOpen(WithoutScheme(AboutSettings::SiteAddress)))
    WarnCannotOpen(QStringLiteral("l'adresse"), AboutSettings::SiteAddress);
}
