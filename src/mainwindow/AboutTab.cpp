/*
 * Builds the About tab from a table of controls, then adds what the table does not carry: the
 * logo, the licence box's spoken name and the two click handlers. The licence text arrives later
 * through ShowLicense(), and a click on the site link goes to the desktop, with a warning if that
 * fails.
 */
#include "mainwindow/AboutTab.h"

#include <QFile>

#include "forms/Shell.h"
#include "mainwindow/AboutSettings.h"
#include "mainwindow/FormBuilder.h"
#include "mainwindow/Help.h"
#include "mainwindow/Texts.h"

namespace ventrolis {

namespace {

// Gives an empty array when the resource cannot be opened.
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

}  // namespace

TAboutTab::TAboutTab(const TabFrame& frame) {
  using enum ControlKind;
  using enum StartState;
  namespace T = Texts::AboutTab;
  namespace B = Texts::Buttons;
  const char* group = "GroupBox1";
  const char* panel = "Panel1";
  const ControlRow<TAboutTab> rows[] = {
      // clang-format off
      {&TAboutTab::GroupBox1, "GroupBox1", Group,   nullptr, T::Group,                                {},          {8, 16, 409, 361}},
      {&TAboutTab::Panel1,    "Panel1",    Panel,   group,   {},                                      {},          {24, 24, 361, 185}},
      {&TAboutTab::Ico,       "Ico",       Picture, panel,   {},                                      {},          {40, 8, 289, 105}},
      {&TAboutTab::Copyright, "Copyright", Label,   panel,   AboutSettings::CopyrightLine,            {},          {114, 121, 0, 0}},
      {&TAboutTab::Version,   "Version",   Label,   panel,   AboutSettings::VersionLine,              {},          {48, 139, 0, 0}},
      {&TAboutTab::Label20,   "Label20",   Label,   panel,   T::ByLine(AboutSettings::AuthorName),    {},          {58, 158, 0, 0}},
      {&TAboutTab::LabelSite, "LabelSite", Link,    panel,   AboutSettings::SiteAddress,              T::SiteHint, {172, 158, 0, 0}},
      {&TAboutTab::MemoAbout, "MemoAbout", Memo,    group,   {},                                      {},          {24, 216, 361, 137}},
      {&TAboutTab::Button1,   "Button1",   Button,  nullptr, B::Exit,                                 B::ExitHint, {400, 352, 137, 25}, Hidden},
      // clang-format on
  };
  // Must come first: it fills the control pointers that the lines below use.
  BuildControls(*this, frame.page, rows);
  Ico->SetJpeg(LogoJpeg());
  MemoAbout->setAccessibleName(Texts::ScreenReader::License);
  LabelSite->OnClick = {handlerContext_, [this] { LabelSiteClick(); }};
  // The quit function is copied into the handler, because the frame is just a reference that may
  // not outlive the constructor.
  Button1->OnClick = {handlerContext_, [quit = frame.quit] { quit(); }};
}

void TAboutTab::ShowLicense(const QString& text) { MemoAbout->setPlainText(text); }

void TAboutTab::LabelSiteClick() {
  // The desktop gets the shortened address, while the warning shows the full one.
  if (!ShellOpen(WithoutScheme(AboutSettings::SiteAddress)))
    WarnCannotOpen(Texts::AboutTab::SiteAddress, AboutSettings::SiteAddress);
}

}  // namespace ventrolis
