// The user of a random session: performs each action with mouse clicks and
// key presses, and tells the checks what it typed into.
#pragma once

#include <qnamespace.h>

#include <QString>

#include "Actions.h"
#include "Checks.h"
#include "WindowFixture.h"

namespace session_fuzz {

class User {
 public:
  User(WindowFixture& fixture, Checks& checks) : fx_(fixture), checks_(checks) {}

  void Perform(const Action& a);

 private:
  MainView* f() const { return fx_.form(); }
  ListWindowView* list() const { return fx_.list(); }

  void SendKey(QWidget* target, Qt::Key key, const QString& text = {},
               Qt::KeyboardModifiers modifiers = Qt::NoModifier);
  void TypeChar(QChar ch);
  void TypeText(const QString& text);
  QWidget* ClickInto(const char* name);
  void ShowPageOf(const char* name);
  void EndRow(int how);
  void EmptyField(QWidget* input);

  void ClickCombo(const Action& a);
  void PressListKey(int which);
  void TypeCount(const Action& a);
  void BackspaceOutOfEmpty(const Action& a);
  void TypeRow(const Action& a);
  void Plan(const Action& a);
  void TypeIpv6(const Action& a);
  void Plan6(const Action& a);
  void TypeNeedsAndPlan(const Action& a);
  // TrainingUser.cpp.
  void Train(const Action& a);

  WindowFixture& fx_;
  Checks& checks_;
};

}  // namespace session_fuzz
