/*
 * Runs the program's real windows for a test, with recording handlers in place of the message,
 * desktop, save and input dialogs, so that none of them waits for a person. Open puts the records
 * and scripted answers back to their defaults and builds new windows, so a test sets its answers
 * after Open and before the action that asks for them. The input helpers send Qt test events to
 * the widgets, PressTab to the one that has the focus.
 */
#include "WindowFixture.h"

#include <QApplication>
#include <QFileInfo>
#include <QProgressDialog>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <algorithm>

#include "forms/Controls.h"
#include "forms/Shell.h"

WindowFixture::WindowFixture() {
  // Settings the program keeps (the last export folder, the plan's options)
  // go to a test folder, not the user's, and one of this process's own: test
  // programs run side by side must not read what another one just ticked.
  QStandardPaths::setTestModeEnabled(true);
  // Static, so that one folder serves every fixture of the process and is removed when the program
  // ends.
  static const QTemporaryDir settingsFolder;
  for (const auto format : {QSettings::NativeFormat, QSettings::IniFormat})
    QSettings::setPath(format, QSettings::UserScope, settingsFolder.path());
  SetMessageDlgHandler([this](const QString& text, TMsgDlgType kind, TMsgDlgButtons) {
    const QWidgetList windows = QApplication::topLevelWidgets();
    // Looked up while the message is being handled: the progress dialog may be gone when the test
    // reads the record.
    const bool overProgress = std::any_of(windows.begin(), windows.end(), [](const QWidget* window) {
      return qobject_cast<const QProgressDialog*>(window) && window->isVisible();
    });
    messages.push_back({text, kind, overProgress});
    return kind == TMsgDlgType::mtConfirmation ? confirmationAnswer : static_cast<int>(mrOk);
  });
  SetShellOpenHandler([this](const QString& target) {
    opened << target;
    return desktopOpens;
  });
  SetSaveFileHandler([this](const QString&, const QString& suggestedPath, const QStringList&) {
    // The offered path is recorded in two parts: "/a/plan.csv" gives the name "plan.csv" and the
    // folder "/a".
    suggestedNames << QFileInfo(suggestedPath).fileName();
    suggestedFolders << QFileInfo(suggestedPath).path();
    return saveAnswer;
  });
  SetInputQueryHandler([this](const QString&, const QString&, QString& value) {
    // value arrives with the text the question shows, so it is recorded before the answer
    // overwrites it. With two answers scripted, a third question returns false and leaves value as
    // it was.
    inputPrefills << value;
    if (inputAnswers.isEmpty()) return false;
    value = inputAnswers.takeFirst();
    return true;
  });
}

WindowFixture::~WindowFixture() {
  Close();
  // Cleared because the handlers captured this, and only after Close, so that a message raised
  // while the windows go still finds its handler.
  SetMessageDlgHandler({});
  SetShellOpenHandler({});
  SetSaveFileHandler({});
  SetInputQueryHandler({});
}

void WindowFixture::Open() {
  Close();
  messages.clear();
  confirmationAnswer = mrNo;
  opened.clear();
  saveAnswer = {};
  suggestedNames.clear();
  suggestedFolders.clear();
  inputAnswers.clear();
  inputPrefills.clear();
  desktopOpens = true;
  // The list comes first, as the main form receives a plain pointer to it. The views come after
  // FinishStartup, since looking up a control that is not built yet ends the program.
  list_ = std::make_unique<TFormList>();
  form_ = std::make_unique<TMainForm>(list_.get());
  form_->show();
  form_->FinishStartup();
  listView_ = std::make_unique<ListWindowView>(*list_);
  formView_ = std::make_unique<MainView>(*form_);
  form_->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(form_.get()));
}

void WindowFixture::Close() {
  // The reverse of the order in Open: the views point into the windows, and the form was given the
  // list. Resetting an empty pointer does nothing, so Close may run twice.
  formView_.reset();
  listView_.reset();
  form_.reset();
  list_.reset();
  QCoreApplication::processEvents();
}

void WindowFixture::TypeInto(TMaskEdit* field, const QString& text) {
  QTest::mouseClick(field, Qt::LeftButton);
  QVERIFY(field->hasFocus());
  field->selectAll();
  // An empty text sends no keys, so the selected text has to be deleted by a key of its own.
  if (text.isEmpty()) QTest::keyClick(field, Qt::Key_Delete);
  QTest::keyClicks(field, text);
}

void WindowFixture::TypeInto(TComboBox* combo, const QString& text) {
  QTest::mouseClick(combo->lineEdit(), Qt::LeftButton);
  combo->lineEdit()->selectAll();
  if (text.isEmpty()) QTest::keyClick(combo->lineEdit(), Qt::Key_Delete);
  QTest::keyClicks(combo->lineEdit(), text);
}

void WindowFixture::PressTab() { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab); }

void WindowFixture::ShowPage(QWidget* page) {
  formView_->PC->setCurrentWidget(page);
  QCoreApplication::processEvents();
}

void WindowFixture::Key(QWidget* widget, Qt::Key key, Qt::KeyboardModifiers modifiers) {
  QTest::keyClick(widget, key, modifiers);
}

void WindowFixture::Click(QWidget* widget) { QTest::mouseClick(widget, Qt::LeftButton); }

QStringList Texts(const OctetFields& fields) {
  QStringList texts;
  for (const TMaskEdit* field : fields) texts << field->Text();
  return texts;
}

QStringList Texts(std::initializer_list<const QLineEdit*> fields) {
  QStringList texts;
  for (const QLineEdit* field : fields) texts << field->text();
  return texts;
}

QString WindowFixture::MessagesText() const {
  QStringList texts;
  for (const RecordedMessage& message : messages) texts << message.text;
  return texts.join(" | ");
}
