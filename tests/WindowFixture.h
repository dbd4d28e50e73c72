// A fresh main window and list window for each test, shown and active on the
// offscreen platform, with message boxes and opened documents recorded.
#pragma once

#include <QString>
#include <QStringList>
#include <QTest>
#include <QVector>
#include <memory>

#include "WindowViews.h"
#include "forms/Dialogs.h"
#include "forms/Prompts.h"

using namespace ventrolis;

struct RecordedMessage {
  QString text;
  TMsgDlgType kind;
  bool overProgress;  // a progress dialog was showing when it came
};

class WindowFixture {
 public:
  WindowFixture();
  ~WindowFixture();

  // Creates the windows (FormCreate runs) and shows the main one, active,
  // with its start-up finished.
  void Open();
  void Close();

  // The windows' controls; the windows themselves are their views' window.
  MainView* form() const { return formView_.get(); }
  ListWindowView* list() const { return listView_.get(); }

  // The user: click into a field, select its whole text, type.
  void TypeInto(TMaskEdit* field, const QString& text);
  // The user: click into a combo box's text, replace it by typing.
  void TypeInto(TComboBox* combo, const QString& text);
  // The user leaves the focused field with Tab.
  void PressTab();
  void ShowPage(QWidget* page);
  void Key(QWidget* widget, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
  void Click(QWidget* widget);

  QVector<RecordedMessage> messages;
  // The user's answer to a question (a confirmation box); others get OK.
  int confirmationAnswer = mrNo;
  // The recorded messages in one text, for failure reports.
  QString MessagesText() const;
  QStringList opened;
  // Scripted answers of the save dialog and the text input. An empty path, or
  // no answer left, is the user's "Annuler".
  TSaveChoice saveAnswer;
  QStringList suggestedNames;    // what each save dialog offered
  QStringList suggestedFolders;  // and where
  QStringList inputAnswers;      // taken one per question
  QStringList inputPrefills;     // what each question showed
  // What the desktop answers to the requests: false as when no program is set
  // for web pages.
  bool desktopOpens = true;

 private:
  std::unique_ptr<TFormList> list_;
  std::unique_ptr<TMainForm> form_;
  std::unique_ptr<ListWindowView> listView_;
  std::unique_ptr<MainView> formView_;
};

// "192", "168", "10 ", "10 " from four fields.
QStringList Texts(const OctetFields& fields);
QStringList Texts(std::initializer_list<const QLineEdit*> fields);
