// The main window frame: start-up, count lists, the status bar, the About
// tab, help and the web link, quitting.
#include <sys/stat.h>

#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

#include "TestFiles.h"
#include "WatchHandlers.h"
#include "WindowFixture.h"
#include "forms/HintMonitor.h"
#include "forms/Settings.h"
#include "mainwindow/AboutSettings.h"

class MainFormTest : public QObject {
  Q_OBJECT

 private slots:
  void startsOnTheMaskTabWithSixTabs();
  void countListsHoldPowersOfTwo();
  void fieldsAreDrawnInTheInstalledFormFonts();
  void everyTabDescribesTheStartAddress();
  void startupFinishesOnItsOwnAfterTheFirstPaint();
  void inputBeforeTheFirstPaintFinishesTheStartupFirst();
  void listWindowIsAskedForWhenAListIsFirstShown();
  void licenseIsShownAndItsAbsenceWarned();
  void licenseThatIsNotUtf8ReadsAsLatin1();
  void licenseThatIsNoRegularFileIsWarnedWithoutWaiting_data();
  void licenseThatIsNoRegularFileIsWarnedWithoutWaiting();
  void hugeLicenseIsShownUpToOneMebibyte_data();
  void hugeLicenseIsShownUpToOneMebibyte();
  void statusBarShowsTheHintUnderThePointer();
  void hintsOutliveAnotherMainWindow();
  void helpButtonsAndHelpKeyOpenTheHelpPage();
  void helpKeyOpensTheSectionOfWhatItIsPressedIn();
  void helpPageFoundNowhereIsWarnedWithWhereItWasLooked();
  void siteLinkOpensTheSiteByHostName();
  void helpAndSiteTheDesktopCannotOpenAreNamedInAWarning();
  void aboutTabShowsLogoAndLines();
  void quitButtonsCloseTheWindow();
  void ctrlQQuitsFromEveryWindow();
  void windowComesBackWhereItWasOnItsLastTab();
  void activationFocusesTheFirstAddressField();
  void switchingTabsRunsTheExitHandlerFirst();
  void pageKeysSwitchTabsFromAField_data();
  void pageKeysSwitchTabsFromAField();
  void screenReadersReadNamesAndRows();
  void teardownRunsNoHandler_data();
  void teardownRunsNoHandler();

 private:
  WindowFixture fixture;
};

namespace {

// Every handler of the window's controls counts its runs before running.
void CountHandlerRuns(QWidget* window, int& runs) {
  ForEachHandler(window, [&runs](QWidget*, HandlerKind, auto& handler) {
    if (handler)
      handler = handler.Rebound([&runs, original = handler](auto... key) { return ++runs, original(key...); });
  });
}

// The warning of a file that came with the program and is found neither in
// the working folder nor in the data folder beside this test program.
QString Missing(const QString& start, const QString& workingFolder, const QString& file) {
  return start + "\rCherché\u00A0:\r" + QDir(workingFolder).filePath(file) + "\r" +
         QDir::cleanPath(QCoreApplication::applicationDirPath() + "/../share/ventrolis/" + file);
}

QString MissingLicense(const QString& workingFolder) {
  return Missing("Fichier manquant: ne peut ouvrir \"license.txt\"", workingFolder, "license.txt");
}

}  // namespace

void MainFormTest::startsOnTheMaskTabWithSixTabs() {
  fixture.Open();
  MainView* form = fixture.form();
  QCOMPARE(form->window->windowTitle(), QString("Ventrolis"));
  QCOMPARE(form->window->size(), QSize(460, 430));
  QCOMPARE(form->PC->count(), 6);
  const QStringList captions{
      "Calculateur de Masque", "Calculateur de Sous-réseaux", "Convertisseurs", "Plan", "IPv6", "A Propos..."};
  for (int i = 0; i < 6; ++i) QCOMPARE(form->PC->tabText(i), captions[i]);
  QCOMPARE(form->PC->currentWidget(), form->TSSubnet);
  QVERIFY(form->window->Kept().countKind == RequestKind::Hosts);
  QVERIFY2(fixture.messages.isEmpty(), qPrintable(fixture.MessagesText()));
  for (const char* name : {"ME1", "MEIM4", "EHost", "CBSubnet", "RBS2", "LB22", "EIPCB4", "MESMCN", "MemoAbout"})
    QVERIFY2(form->window->findChild<QWidget*>(name), name);
  QVERIFY(!form->BCalculateSubnet->isVisible());
  QVERIFY(!form->MESupernet->isEnabled());
  QVERIFY(!form->MES2->isEnabled());
}

void MainFormTest::countListsHoldPowersOfTwo() {
  fixture.Open();
  MainView* form = fixture.form();
  QCOMPARE(form->CBSubnet->count(), 24);
  QCOMPARE(form->CBHost->count(), 23);
  for (int i = 0; i < 24; ++i) QCOMPARE(form->CBSubnet->itemText(i), QString::number(1 << i));
  for (int i = 0; i < 23; ++i) QCOMPARE(form->CBHost->itemText(i), QString::number((4 << i) - 2));
  QCOMPARE(form->CBHost->itemText(22), QString("16777214"));
  QCOMPARE(form->CBHost->Text(), QString("14"));
  QCOMPARE(form->CBSubnet->Text(), QString(""));
}

// The octets line up only in a fixed-pitch font; the font must be the one the
// layout was set with, not whatever the font system falls back to.
void MainFormTest::fieldsAreDrawnInTheInstalledFormFonts() {
  fixture.Open();
  MainView* form = fixture.form();
  for (QWidget* field : std::initializer_list<QWidget*>{form->ME1, form->Emb1, form->CBHost, form->MEIPC1}) {
    const QFontInfo font(field->font());
    QCOMPARE(font.family(), QString("Liberation Mono"));
    QVERIFY(font.fixedPitch());
    QVERIFY(font.bold());
    QCOMPARE(font.pixelSize(), 13);
  }
  QCOMPARE(form->ME1->palette().color(QPalette::Text), QColor(0, 0, 128));
  QCOMPARE(form->Emb1->palette().color(QPalette::Text), QColor(128, 0, 0));
  const QFontInfo caption(form->PC->font());
  QCOMPARE(caption.family(), QString("Liberation Sans Narrow"));
  QCOMPARE(caption.pixelSize(), 12);
  QCOMPARE(QFontInfo(fixture.list()->window->font()).family(), QString("Liberation Sans Narrow"));
}

void MainFormTest::everyTabDescribesTheStartAddress() {
  fixture.Open();
  MainView* f = fixture.form();
  QCOMPARE(Texts({f->EDefaultSC, f->ESC, f->Emb1, f->Emb2, f->Emb3, f->Emb4, f->Emnb, f->ESubnet, f->EHost}),
           (QStringList{"Classe C", "Classe C", "255", "255", "255", "240", "/28", "16", "14"}));
  QCOMPARE(Texts({f->ENA1, f->ENA2, f->ENA3, f->ENA4, f->EBA1, f->EBA2, f->EBA3, f->EBA4, f->ENS, f->ENU, f->EHO}),
           (QStringList{"192", "168", "10", "0", "192", "168", "10", "15", "16", "14", "10"}));
  QCOMPARE(f->MEIMN->Text(), QString("/28"));
  QCOMPARE(f->EIPCH->Text(), QString("C0A80A0A"));
  QCOMPARE(Texts({f->EIPCB1, f->EIPCB2, f->EIPCB3, f->EIPCB4}),
           (QStringList{"11000000", "10101000", "00001010", "00001010"}));
  QCOMPARE(f->MESMCN->Text(), QString("/28"));
  QString roles;
  for (int n = 1; n <= 32; ++n) roles += f->LB[static_cast<std::size_t>(n)]->Caption();
  QCOMPARE(roles, QString(24, 'r') + "ssss" + "mmmm");
  QCOMPARE(f->LB[1]->FontColor(), QColor::fromRgb(clGreen));
  QCOMPARE(f->LB[25]->FontColor(), QColor::fromRgb(clBlue));
  QCOMPARE(f->LB[32]->FontColor(), QColor::fromRgb(clRed));
  QVERIFY(f->window->Kept().maskCalc.listReady);
  QVERIFY(f->window->Kept().subnetCalc.listReady);
}

// Before it appears the window holds its first tab only; the other tabs come
// on their own once it has painted, with the start calculation pushed in and
// the program's icon.
void MainFormTest::startupFinishesOnItsOwnAfterTheFirstPaint() {
  QApplication::setWindowIcon({});
  TMainForm form;
  QCOMPARE(form.findChild<TEdit*>("EHost")->Text(), QString("14"));
  QVERIFY(!form.findChild<QWidget*>("MEIP1"));
  QVERIFY(!form.findChild<QWidget*>("MemoAbout"));
  QVERIFY(form.windowIcon().isNull());
  form.show();
  QTRY_VERIFY(form.findChild<QWidget*>("MemoAbout"));
  QCOMPARE(form.windowIcon().availableSizes(), QList<QSize>{QSize(128, 128)});
  QVERIFY(form.findChild<QPlainTextEdit*>("MemoAbout")->toPlainText().contains("Licence MIT"));
  QCOMPARE(form.findChild<TEdit*>("ENS")->Text(), QString("16"));
  QCOMPARE(form.findChild<TMaskEdit*>("EIPCH")->Text(), QString("C0A80A0A"));
  QCOMPARE(form.findChild<TMaskEdit*>("MESMCN")->Text(), QString("/28"));
  QVERIFY2(fixture.messages.isEmpty(), qPrintable(fixture.MessagesText()));
}

// A key or a click reaches a window whose start-up has finished.
void MainFormTest::inputBeforeTheFirstPaintFinishesTheStartupFirst() {
  TMainForm form;
  QTest::keyClick(form.findChild<TMaskEdit*>("ME4"), Qt::Key_Shift);
  QVERIFY(form.findChild<QWidget*>("MemoAbout"));
  QCOMPARE(form.findChild<TEdit*>("ENS")->Text(), QString("16"));
}

// The program creates the list window when it is first needed.
void MainFormTest::listWindowIsAskedForWhenAListIsFirstShown() {
  TFormList list;
  int asked = 0;
  TMainForm form([&] { return ++asked, &list; });
  form.show();
  form.FinishStartup();
  QCOMPARE(asked, 0);
  fixture.Click(FindControl<TButton>(form, "BListSubnet"));
  QCOMPARE(asked, 1);
  QVERIFY(list.isVisible());
  QCOMPARE(list.Rows().Count(), 16u);
}

void MainFormTest::licenseIsShownAndItsAbsenceWarned() {
  fixture.Open();
  QVERIFY(fixture.form()->MemoAbout->toPlainText().contains("Licence MIT"));
  QVERIFY(fixture.form()->MemoAbout->isReadOnly());

  QTemporaryDir empty;
  const QString home = QDir::currentPath();
  QDir::setCurrent(empty.path());
  fixture.Open();
  QDir::setCurrent(home);
  QCOMPARE(fixture.messages.size(), 1);
  QCOMPARE(fixture.messages[0].text, MissingLicense(empty.path()));
  QCOMPARE(fixture.messages[0].kind, TMsgDlgType::mtWarning);
  QVERIFY(fixture.form()->MemoAbout->toPlainText().isEmpty());
  QCOMPARE(fixture.form()->EHost->Text(), QString("14"));  // calculated all the same
  fixture.messages.clear();
}

void MainFormTest::licenseThatIsNotUtf8ReadsAsLatin1() {
  QTemporaryDir dir;
  QFile file(dir.filePath("license.txt"));
  QVERIFY(file.open(QIODevice::WriteOnly));
  file.write("Licence \xe9t\xe9");  // Latin-1 bytes, not valid UTF-8
  file.close();
  const QString home = QDir::currentPath();
  QDir::setCurrent(dir.path());
  fixture.Open();
  QDir::setCurrent(home);
  QCOMPARE(fixture.form()->MemoAbout->toPlainText(), QString("Licence été"));
  QVERIFY2(fixture.messages.isEmpty(), qPrintable(fixture.MessagesText()));
}

// A pipe would block the start until something writes to it; a folder cannot
// be read as text.
void MainFormTest::licenseThatIsNoRegularFileIsWarnedWithoutWaiting_data() {
  QTest::addColumn<bool>("pipe");
  // clang-format off
  QTest::newRow("named pipe") << true;
  QTest::newRow("folder")     << false;
  // clang-format on
}

void MainFormTest::licenseThatIsNoRegularFileIsWarnedWithoutWaiting() {
  QFETCH(bool, pipe);
  QTemporaryDir dir;
  const QString path = dir.filePath("license.txt");
  QVERIFY(pipe ? mkfifo(QFile::encodeName(path).constData(), 0600) == 0 : QDir().mkdir(path));
  const QString home = QDir::currentPath();
  QDir::setCurrent(dir.path());
  fixture.Open();
  QDir::setCurrent(home);
  QCOMPARE(fixture.messages.size(), 1);
  QCOMPARE(fixture.messages[0].text, MissingLicense(dir.path()));
  QVERIFY(fixture.form()->MemoAbout->toPlainText().isEmpty());
  QCOMPARE(fixture.form()->EHost->Text(), QString("14"));
  fixture.messages.clear();
}

void MainFormTest::hugeLicenseIsShownUpToOneMebibyte_data() {
  QTest::addColumn<QByteArray>("content");
  QTest::addColumn<int>("shownCharacters");
  const int limit = 1 << 20;
  QTest::newRow("text lines") << "Licence\n" + (QByteArray(99, 'x') + '\n').repeated(15000) << limit;
  // The limit falls inside an "é": it is left out, the rest stays UTF-8.
  QTest::newRow("character cut by the limit") << "L" + QByteArray("\xc3\xa9").repeated(750000) << 1 + (limit - 1) / 2;
}

void MainFormTest::hugeLicenseIsShownUpToOneMebibyte() {
  QFETCH(QByteArray, content);
  QFETCH(int, shownCharacters);
  QTemporaryDir dir;
  QFile file(dir.filePath("license.txt"));
  QVERIFY(file.open(QIODevice::WriteOnly));
  file.write(content);
  file.close();
  const QString home = QDir::currentPath();
  QDir::setCurrent(dir.path());
  fixture.Open();
  QDir::setCurrent(home);
  QVERIFY2(fixture.messages.isEmpty(), qPrintable(fixture.MessagesText()));
  const QString shown = fixture.form()->MemoAbout->toPlainText();
  QCOMPARE(shown.size(), shownCharacters);
  QVERIFY(shown == QString::fromUtf8(content).left(shownCharacters));
}

void MainFormTest::statusBarShowsTheHintUnderThePointer() {
  fixture.Open();
  MainView* form = fixture.form();
  QWindow* window = form->window->windowHandle();
  const auto pointAt = [&](QWidget* w) { QTest::mouseMove(window, w->mapTo(form->window, QPoint(3, 3))); };
  pointAt(form->BExplainSubnet);
  QTRY_COMPARE(form->StatusPanel->text(), QString("Explications sur Ventrolis"));
  pointAt(form->MESupernet);  // disabled controls show their hints too
  QTRY_COMPARE(form->StatusPanel->text(),
               QString("Entrer le nombre de bits du Supernet. Valeure comprise entre 8 et 31."));
  pointAt(form->EHost);
  QTRY_COMPARE(form->StatusPanel->text(), QString(""));
  fixture.TypeInto(form->CBHost, "abc");  // the calculation writes an explanation into the hint
  pointAt(form->EHost);
  QTRY_COMPARE(form->StatusPanel->text(),
               QString("Nombre de machines incorrect. Sélectionner à partir de la liste ou entrer un nombre "
                       "entier valide."));
  pointAt(form->Label1);
  QTRY_COMPARE(form->StatusPanel->text(), QString(""));
  QVERIFY(form->EHost->toolTip().isEmpty());
}

// Each window follows the hints on its own: a second window, and its
// closing, leave the first one's status bar informed.
void MainFormTest::hintsOutliveAnotherMainWindow() {
  fixture.Open();
  MainView* form = fixture.form();
  const auto pointAt = [&](QWidget* w) {
    QTest::mouseMove(form->window->windowHandle(), w->mapTo(form->window, QPoint(3, 3)));
  };
  auto other = std::make_unique<TMainForm>();
  other->move(form->window->frameGeometry().topRight() + QPoint(10, 0));  // not over the first one
  other->show();
  QVERIFY(QTest::qWaitForWindowExposed(other.get()));
  pointAt(form->BExplainSubnet);
  QTRY_COMPARE(form->StatusPanel->text(), QString("Explications sur Ventrolis"));
  other.reset();
  pointAt(form->MESupernet);
  QTRY_COMPARE(form->StatusPanel->text(),
               QString("Entrer le nombre de bits du Supernet. Valeure comprise entre 8 et 31."));
  pointAt(form->Label1);
  QTRY_COMPARE(form->StatusPanel->text(), QString(""));
}

void MainFormTest::helpButtonsAndHelpKeyOpenTheHelpPage() {
  fixture.Open();
  MainView* form = fixture.form();
  fixture.Click(form->BExplainSubnet);
  fixture.ShowPage(form->TSNetwork);
  fixture.Click(form->BExplainNetwork);
  fixture.ShowPage(form->TSConvert);
  fixture.Click(form->Button4);
  fixture.ShowPage(form->TSIPv6);
  fixture.Click(form->BExplain6);
  QCOMPARE(fixture.opened, QStringList(4, "./help/index.html"));
  QVERIFY(QFile::exists("help/index.html"));
  fixture.opened.clear();
}

// F1 opens the section of the tab shown, or of the window it is pressed in;
// the About tab's is the page's top, which presents the program. Every
// section is one the page has.
void MainFormTest::helpKeyOpensTheSectionOfWhatItIsPressedIn() {
  fixture.Open();
  MainView* form = fixture.form();
  for (int page = 0; page < form->PC->count(); ++page) {
    QTest::keyClick(form->PC->tabBar(), page == 0 ? Qt::Key_Home : Qt::Key_Right);
    QCOMPARE(form->PC->currentIndex(), page);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
  }
  fixture.ShowPage(form->TSSubnet);
  fixture.Click(form->BListSubnet);
  QVERIFY(QTest::qWaitForWindowActive(fixture.list()->window));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
  const QStringList sections{"masque", "sousreseaux", "convertisseurs", "plan", "ipv6-onglet", "", "liste"};
  QStringList expected;
  for (const QString& section : sections) expected << "./help/index.html" + (section.isEmpty() ? "" : "#" + section);
  QCOMPARE(fixture.opened, expected);
  const QByteArray page = Contents("help/index.html");
  for (const QString& section : sections)
    QVERIFY2(section.isEmpty() || page.contains(("id=\"" + section + "\"").toUtf8()), qPrintable(section));
  QVERIFY2(fixture.messages.isEmpty(), qPrintable(fixture.MessagesText()));
  fixture.opened.clear();
}

// Started from another folder, with no help page beside the program either:
// the desktop is handed nothing, and the user learns where the page was
// looked for.
void MainFormTest::helpPageFoundNowhereIsWarnedWithWhereItWasLooked() {
  fixture.Open();
  QTemporaryDir empty;
  const QString home = QDir::currentPath();
  const auto restore = qScopeGuard([&] { QDir::setCurrent(home); });
  QDir::setCurrent(empty.path());
  QTest::keyClick(fixture.form()->window, Qt::Key_F1);
  fixture.Click(fixture.form()->BExplainSubnet);
  QVERIFY(fixture.opened.isEmpty());
  const QString warning =
      Missing("Impossible d'ouvrir la page d'aide\u00A0: elle est introuvable.", empty.path(), "help/index.html");
  QCOMPARE(fixture.messages.size(), 2);
  QCOMPARE(fixture.messages[0].text, warning);
  QCOMPARE(fixture.messages[0].kind, TMsgDlgType::mtWarning);
  QCOMPARE(fixture.messages[1].text, warning);
  fixture.messages.clear();
}

void MainFormTest::siteLinkOpensTheSiteByHostName() {
  fixture.Open();
  MainView* form = fixture.form();
  fixture.ShowPage(form->TSAbout);
  QCOMPARE(form->LabelSite->Caption(), AboutSettings::SiteAddress);
  QVERIFY(form->LabelSite->Caption().startsWith("https://"));
  fixture.Click(form->LabelSite);
  QCOMPARE(fixture.opened, QStringList{"ventrolis.org"});
  QCOMPARE(Hint(form->LabelSite), QString("Atteindre le site Web..."));
  fixture.opened.clear();
}

// Without a program for web pages the desktop opens nothing: the user learns
// what to open by hand, and the window stays as it was.
void MainFormTest::helpAndSiteTheDesktopCannotOpenAreNamedInAWarning() {
  fixture.Open();
  MainView* form = fixture.form();
  fixture.desktopOpens = false;
  const QString helpWarning = "Impossible d'ouvrir la page d'aide «\u00A0" +
                              QDir::current().absoluteFilePath("help/index.html") +
                              "\u00A0».\rOuvrez-la dans votre navigateur.";
  fixture.Click(form->BExplainSubnet);
  QTest::keyClick(form->window, Qt::Key_F1);
  fixture.ShowPage(form->TSAbout);
  fixture.Click(form->LabelSite);
  QCOMPARE(fixture.opened, (QStringList{"./help/index.html", "./help/index.html#masque", "ventrolis.org"}));
  QCOMPARE(fixture.messages.size(), 3);
  QCOMPARE(fixture.messages[0].text, helpWarning);
  QCOMPARE(fixture.messages[1].text, helpWarning);
  QCOMPARE(
      fixture.messages[2].text,
      QString("Impossible d'ouvrir l'adresse «\u00A0https://ventrolis.org\u00A0».\rOuvrez-la dans votre navigateur."));
  QCOMPARE(fixture.messages[2].kind, TMsgDlgType::mtWarning);
  QCOMPARE(form->PC->currentWidget(), form->TSAbout);
  fixture.messages.clear();
  fixture.opened.clear();
}

void MainFormTest::aboutTabShowsLogoAndLines() {
  fixture.Open();
  MainView* form = fixture.form();
  QCOMPARE(form->Ico->Picture().size(), QSize(283, 106));
  QCOMPARE(form->Ico->size(), QSize(289, 105));
  QVERIFY(form->Label20->Caption().startsWith("Par "));
  QCOMPARE(form->Version->Caption(), QString("Version " VENTROLIS_VERSION " – Édition française – Linux"));
  QVERIFY(QString(VENTROLIS_VERSION).contains(QRegularExpression("^[0-9]+\\.[0-9]+\\.[0-9]+$")));
  QVERIFY(form->Copyright->Caption().contains("2026"));
  QCOMPARE(form->LabelSite->FontColor(), QColor(0, 0, 255));
}

void MainFormTest::quitButtonsCloseTheWindow() {
  for (const char* name : {"Button2", "Button3", "Button5", "Button7", "Button1"}) {
    fixture.Open();
    auto* button = fixture.form()->window->findChild<TButton*>(name);
    QVERIFY(button);
    button->click();
    QVERIFY2(!fixture.form()->window->isVisible(), name);
  }
}

// The program's key for quitting, in the main window as in the list window.
void MainFormTest::ctrlQQuitsFromEveryWindow() {
  for (const bool fromList : {false, true}) {
    fixture.Open();
    MainView* form = fixture.form();
    if (fromList) {
      fixture.Click(form->BListSubnet);
      QVERIFY(QTest::qWaitForWindowActive(fixture.list()->window));
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Q, Qt::ControlModifier);
    QVERIFY2(!form->window->isVisible(), fromList ? "from the list" : "from the main window");
    QVERIFY(!fixture.list()->window->isVisible());
  }
  ProgramSettings().remove("fenetre");
}

// Closed on the IPv6 tab at a place of the user's, the window opens there
// again, its tab built before it appears; with nothing kept, in the middle of
// the screen on the first tab. It has no maximise button: its size is fixed.
void MainFormTest::windowComesBackWhereItWasOnItsLastTab() {
  ProgramSettings().remove("fenetre");
  const auto forget = qScopeGuard([] { ProgramSettings().remove("fenetre"); });
  fixture.Open();
  MainView* form = fixture.form();
  const QRect screen = form->window->screen()->availableGeometry();
  // Centred before its frame is known: off by the frame's width at most.
  QVERIFY((form->window->geometry().center() - screen.center()).manhattanLength() <= 4);
  QVERIFY(!(form->window->windowFlags() & Qt::WindowMaximizeButtonHint));
  QCOMPARE(form->window->minimumSize(), form->window->maximumSize());
  const QPoint place = screen.topLeft() + QPoint(37, 21);
  form->window->move(place);
  for (int i = 0; i < 4; ++i) QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageDown, Qt::ControlModifier);
  QCOMPARE(form->PC->currentWidget(), form->TSIPv6);
  fixture.Click(form->window->findChild<TButton*>("Button7"));
  QVERIFY(!form->window->isVisible());

  TMainForm again;
  QCOMPARE(again.pos(), place);
  const auto* pages = again.findChild<QTabWidget*>("PC");
  QCOMPARE(pages->currentWidget()->objectName(), QString("TSIPv6"));
  QCOMPARE(FindControl<TEdit>(again, "ENetwork6")->Text(), QString("2001:db8::/48"));
  QCOMPARE(FindControl<TEdit>(again, "ENS")->Text(), QString("16"));  // the pushes of the start all the same
  again.show();
  QVERIFY(QTest::qWaitForWindowExposed(&again));
  QCOMPARE(again.pos(), place);
  again.close();

  // A place no screen shows any more: the middle of the screen.
  ProgramSettings().setValue("fenetre/place", screen.bottomRight() + QPoint(500, 500));
  TMainForm moved;
  QVERIFY(screen.contains(moved.geometry()));
}

void MainFormTest::activationFocusesTheFirstAddressField() {
  fixture.Open();
  MainView* form = fixture.form();
  QTRY_VERIFY(form->ME1->hasFocus());
  QCOMPARE(form->ME1->SelLength(), 3);
}

void MainFormTest::switchingTabsRunsTheExitHandlerFirst() {
  fixture.Open();
  MainView* form = fixture.form();
  fixture.TypeInto(form->ME4, "300");
  QWidget* pageShownAtExit = nullptr;
  const auto exit = form->ME4->OnExit;
  form->ME4->OnExit = exit.Rebound([&] {
    pageShownAtExit = form->PC->currentWidget();
    exit();
  });
  QTest::mouseClick(form->PC->tabBar(), Qt::LeftButton, {}, form->PC->tabBar()->tabRect(1).center());
  QCOMPARE(form->PC->currentWidget(), form->TSNetwork);
  QCOMPARE(pageShownAtExit, form->TSSubnet);
  QCOMPARE(form->ME4->Text(), QString("0  "));  // the check repaired it on leaving
}

void MainFormTest::pageKeysSwitchTabsFromAField_data() {
  QTest::addColumn<QString>("page");
  QTest::addColumn<QString>("field");
  QTest::addColumn<QString>("typed");
  QTest::addColumn<int>("key");
  QTest::addColumn<QString>("shown");
  QTest::addColumn<QString>("changed");
  QTest::addColumn<QString>("text");
  // clang-format off
  QTest::newRow("repaired on leaving") << "TSSubnet" << "ME4" << "300" << int(Qt::Key_PageDown) << "TSNetwork" << "ME4" << "0  ";
  QTest::newRow("pushed on leaving") << "TSNetwork" << "MEIP3" << "7" << int(Qt::Key_PageUp) << "TSSubnet" << "ME3" << "7  ";
  QTest::newRow("converters to Plan") << "TSConvert" << "MEIPC3" << "7" << int(Qt::Key_PageDown) << "TSPlan" << "MEIP3" << "7  ";
  QTest::newRow("first to About") << "TSSubnet" << "ME1" << "10" << int(Qt::Key_PageUp) << "TSAbout" << "ESC" << "Classe A";
  QTest::newRow("Ctrl+Tab as before") << "TSSubnet" << "ME4" << "300" << int(Qt::Key_Tab) << "TSNetwork" << "ME4" << "0  ";
  QTest::newRow("count list keeps its count") << "TSSubnet" << "CBHost" << "6" << int(Qt::Key_PageDown) << "TSNetwork" << "ENU" << "6";
  // clang-format on
}

// Ctrl+Page Down and Ctrl+Page Up turn the pages from inside a field; the
// field is left first, so its exit handler runs on the page it belongs to.
void MainFormTest::pageKeysSwitchTabsFromAField() {
  QFETCH(QString, page);
  QFETCH(QString, field);
  QFETCH(QString, typed);
  QFETCH(int, key);
  QFETCH(QString, shown);
  QFETCH(QString, changed);
  QFETCH(QString, text);
  fixture.Open();
  MainView* form = fixture.form();
  fixture.ShowPage(form->window->findChild<QWidget*>(page));
  QWidget* pageShownAtExit = nullptr;
  auto* edit = form->window->findChild<TMaskEdit*>(field);
  if (edit) {
    fixture.TypeInto(edit, typed);
    const auto exit = edit->OnExit;
    edit->OnExit = exit.Rebound([&, exit] {
      pageShownAtExit = form->PC->currentWidget();
      exit();
    });
  } else {
    fixture.TypeInto(form->window->findChild<TComboBox*>(field), typed);
  }
  fixture.Key(QApplication::focusWidget(), Qt::Key(key), Qt::ControlModifier);
  QCOMPARE(form->PC->currentWidget()->objectName(), shown);
  if (edit) QCOMPARE(pageShownAtExit, form->window->findChild<QWidget*>(page));
  QCOMPARE(form->window->findChild<QLineEdit*>(changed)->text(), text);
  if (!edit) QCOMPARE(form->CBHost->Text(), typed);
  QVERIFY2(fixture.messages.isEmpty(), qPrintable(fixture.MessagesText()));
}

void MainFormTest::screenReadersReadNamesAndRows() {
  fixture.Open();
  MainView* form = fixture.form();
  const auto name = [](QWidget* w) { return QAccessible::queryAccessibleInterface(w)->text(QAccessible::Name); };
  QCOMPARE(name(form->ME1), QString("Adresse IP, octet 1"));
  QCOMPARE(name(form->MEIM4), QString("Masque de sous-réseau, octet 4"));
  QCOMPARE(name(form->ENA2), QString("Adresse du sous-réseau, octet 2"));
  QCOMPARE(name(form->EHO), QString("Numéro de machine dans ce sous-réseau"));
  QCOMPARE(name(form->EIPCH), QString("Notation hexadécimale"));
  QCOMPARE(name(form->CBHost->lineEdit()), QString("Nombre de machines requises par sous-réseau"));
  int named = 0;
  for (int page = 0; page < form->PC->count(); ++page) {
    form->PC->setCurrentIndex(page);
    for (QWidget* field : form->PC->currentWidget()->findChildren<QWidget*>()) {
      if (!qobject_cast<QLineEdit*>(field) && !qobject_cast<QPlainTextEdit*>(field)) continue;
      QVERIFY2(!name(field).isEmpty(), qPrintable(field->objectName()));
      ++named;
    }
  }
  // Every entry and result field of the four IPv4 working tabs (the plan's
  // IPv6 network too, hidden at start), the needs' box, the IPv6 tab's
  // address, ten results and length, and the licence.
  QCOMPARE(named, 16 + 21 + 20 + 7 + 12 + 2);
  QCOMPARE(form->Bevel1->accessibleDescription(),
           QString("octet 1\u00A0: 8 bits réseau\u202F; octet 2\u00A0: 8 bits réseau\u202F; "
                   "octet 3\u00A0: 8 bits réseau\u202F; octet 4\u00A0: 4 bits sous-réseau, 4 bits machine"));

  form->BListSubnet->OnClick();
  TListView* lv = fixture.list()->LV;
  QCOMPARE(lv->accessibleDescription(),
           QString("# 1, Adresse du sous-réseau 192.168.10.0, Adresses IP des machines 192.168.10.1 - 192.168.10.14, "
                   "Adresse de broacast 192.168.10.15"));
  QTest::keyClick(lv, Qt::Key_End);
  QVERIFY(lv->accessibleDescription().startsWith("# 16, Adresse du sous-réseau 192.168.10.240"));
}

void MainFormTest::teardownRunsNoHandler_data() {
  QTest::addColumn<QString>("field");
  QTest::addColumn<QString>("typed");
  QTest::addColumn<bool>("listShown");
  // clang-format off
  QTest::newRow("count list")          << "CBSubnet" << "128" << false;
  QTest::newRow("count list, list up") << "CBHost"   << "30"  << true;
  QTest::newRow("octet field")         << "ME2"      << "7"   << false;
  QTest::newRow("converter field")     << "MEIPC1"   << "9"   << true;
  QTest::newRow("IPv6 address field")  << "EAddress6" << "fe80::1::" << false;
  // clang-format on
}

// Destroying the windows with a field focused and text typed into it: the
// focus leaves the field as the window goes, and no handler may run on a
// window half torn down (the sanitizer build runs this test too).
void MainFormTest::teardownRunsNoHandler() {
  QFETCH(QString, field);
  QFETCH(QString, typed);
  QFETCH(bool, listShown);
  fixture.Open();
  MainView* form = fixture.form();
  if (listShown) fixture.Click(form->BListSubnet);
  QWidget* target = form->window->findChild<QWidget*>(field);
  for (int i = 0; i < form->PC->count(); ++i)
    if (form->PC->widget(i)->isAncestorOf(target)) fixture.ShowPage(form->PC->widget(i));
  form->window->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(form->window));
  if (auto* combo = qobject_cast<TComboBox*>(target)) {
    fixture.TypeInto(combo, typed);
  } else if (qobject_cast<TTextEntry*>(target)) {
    QTest::mouseClick(target, Qt::LeftButton);
    QTest::keyClicks(target, typed);
  } else {
    fixture.TypeInto(static_cast<TMaskEdit*>(target), typed);
  }
  QVERIFY(target->hasFocus());
  int runs = 0;
  CountHandlerRuns(form->window, runs);
  CountHandlerRuns(fixture.list()->window, runs);
  fixture.Close();
  QCOMPARE(runs, 0);
}

QTEST_MAIN(MainFormTest)
#include "main_form_tests.moc"
