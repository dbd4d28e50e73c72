/*
 * Turns each action into mouse clicks and key events on the main window and its side windows. The
 * action's kind picks a routine, which as a rule clicks into a field and then types. Characters go
 * to whichever widget has the focus at that moment, so a field that passes the focus on sends the
 * rest of the text elsewhere, as for a real user. Keys sent through `SendKey` are also reported to
 * the checks; the planner's margin, IPv6 network and needs are typed past it.
 */
#include "User.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTest>

namespace session_fuzz {

// The order matters: the key is announced before it is sent, because the handlers run inside the
// send, and a change is reported only once the text is seen to differ.
void User::SendKey(QWidget* target, Qt::Key key, const QString& text, Qt::KeyboardModifiers modifiers) {
  checks_.Typed(target);
  // A guarded pointer, as it turns null if the handlers destroy the entry, and the comparison
  // after the event is then skipped.
  const QPointer<QLineEdit> entry = qobject_cast<QLineEdit*>(target);
  const QString before = entry ? entry->text() : QString();
  QTest::sendKeyEvent(QTest::Click, target, key, text, modifiers);
  if (entry && entry->text() != before) checks_.Changed(target);
  checks_.CheckNothingTypedAfterMove();
}

void User::TypeChar(QChar ch) {
  // Looked up for each character, not once a text: after a Tab or a full stop the next character
  // may belong to another field.
  QWidget* target = QApplication::focusWidget();
  if (!target) return;
  // The key code matters for the stop, the tab and the digits ('7' gives Key_7); any other
  // character travels only in the event's text.
  const Qt::Key key = ch == QLatin1Char('.')    ? Qt::Key_Period
                      : ch == QLatin1Char('\t') ? Qt::Key_Tab
                      : ch.isDigit()            ? static_cast<Qt::Key>(Qt::Key_0 + ch.digitValue())
                                                : Qt::Key_unknown;
  SendKey(target, key, QString(ch));
}

void User::TypeText(const QString& text) {
  for (QChar ch : text) TypeChar(ch);
}

// Clicks into an entry (a combo box's text for a count list); nothing when it
// cannot take the focus now.
QWidget* User::ClickInto(const char* name) {
  // The name must exist in the main window, since the widget found is used unchecked. A field on a
  // page not shown counts as invisible, which is why callers may need `ShowPageOf` first.
  auto* widget = f()->window->findChild<QWidget*>(name);
  QWidget* input = qobject_cast<QComboBox*>(widget) ? static_cast<QComboBox*>(widget)->lineEdit() : widget;
  if (!input->isVisible() || !input->isEnabled()) return nullptr;
  QTest::mouseClick(input, Qt::LeftButton);
  return input;
}

// Changes page by a click on its tab, and only when the page is not already current. A widget
// outside the pages leaves them as they are.
void User::ShowPageOf(const char* name) {
  QWidget* widget = f()->window->findChild<QWidget*>(name);
  for (int i = 0; i < f()->PC->count(); ++i)
    if (f()->PC->widget(i)->isAncestorOf(widget) && f()->PC->currentIndex() != i) {
      QTabBar* bar = f()->PC->tabBar();
      QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(i).center());
    }
}

// 0 is Return, 1 the full stop and 2 Tab; any other value leaves the row unended. The key goes to
// the field where the typing left the focus.
void User::EndRow(int how) {
  QWidget* target = QApplication::focusWidget();
  if (!target) return;
  if (how == 0) SendKey(target, Qt::Key_Return);
  if (how == 1) SendKey(target, Qt::Key_Period, ".");
  if (how == 2) SendKey(target, Qt::Key_Tab);
}

// The input must be a line edit, as the cast is unchecked. On an already empty field the Delete is
// still sent, but no change is reported.
void User::EmptyField(QWidget* input) {
  static_cast<QLineEdit*>(input)->selectAll();
  SendKey(input, Qt::Key_Delete);
}

void User::Perform(const Action& a) {
  // Qt's focus widget is the active window's, so a side window left active would receive the keys
  // meant for this one. The events are processed for the activation to take hold before the first
  // key.
  if (!f()->window->isActiveWindow()) {
    f()->window->activateWindow();
    QCoreApplication::processEvents();
  }
  switch (a.kind) {
    case Kind::Type: {
      QWidget* input = ClickInto(EntryNames[a.target]);
      if (!input) return;
      // A nonzero key replaces the field's text; with zero the new text goes in where the click
      // left the cursor.
      if (a.key) static_cast<QLineEdit*>(input)->selectAll();
      TypeText(a.text);
      break;
    }
    case Kind::Key:
      if (QWidget* target = QApplication::focusWidget())
        SendKey(target, static_cast<Qt::Key>(Keys[a.key][0]), {}, Qt::KeyboardModifiers(Keys[a.key][1]));
      break;
    case Kind::Paste:
      // The clipboard is filled even when nothing has the focus to paste into.
      QApplication::clipboard()->setText(a.text);
      if (QWidget* target = QApplication::focusWidget()) SendKey(target, Qt::Key_V, {}, Qt::ControlModifier);
      break;
    case Kind::Radio: {
      auto* radio = f()->window->findChild<TRadioButton*>(RadioNames[a.target]);
      if (radio->isVisible()) QTest::mouseClick(radio, Qt::LeftButton, {}, QPoint(6, radio->height() / 2));
      break;
    }
    case Kind::Combo:
      ClickCombo(a);
      break;
    case Kind::Tab: {
      QTabBar* bar = f()->PC->tabBar();
      QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(a.target).center());
      break;
    }
    case Kind::Hidden:
      f()->window->findChild<TButton*>(HiddenNames[a.target])->click();
      break;
    case Kind::ListButton:
      (a.target ? f()->BListNetwork : f()->BListSubnet)->click();
      checks_.RecordListed(a.target != 0);
      break;
    case Kind::ListSelectAll:
      if (list()->window->isVisible()) checks_.SelectAll();
      break;
    case Kind::ListCopy:
      if (list()->window->isVisible()) checks_.Copy();
      break;
    case Kind::ListKey:
      if (list()->window->isVisible()) PressListKey(a.key);
      break;
    case Kind::ListFind:
      if (list()->window->isVisible()) checks_.Find(a);
      break;
    case Kind::Focus: {
      auto* widget = f()->window->findChild<QWidget*>(FocusNames[a.target]);
      if (widget->isVisible()) QTest::mouseClick(widget, Qt::LeftButton);
      break;
    }
    case Kind::Count:
      TypeCount(a);
      break;
    case Kind::BackspaceMove:
      BackspaceOutOfEmpty(a);
      break;
    case Kind::Address:
    case Kind::Mask:
      TypeRow(a);
      break;
    case Kind::Plan:
      Plan(a);
      break;
    case Kind::Ipv6:
      TypeIpv6(a);
      break;
    case Kind::Training:
      Train(a);
      break;
    case Kind::KindCount:
      break;
  }
}

void User::ClickCombo(const Action& a) {
  TComboBox* combo = a.target ? f()->CBHost : f()->CBSubnet;
  // An index past the end of the list does nothing: the entries depend on what was calculated
  // before, and a shrunk session may have fewer.
  if (!combo->isVisible() || a.key >= combo->count()) return;
  QTest::mouseClick(combo->lineEdit(), Qt::LeftButton);
  combo->setCurrentIndex(a.key);
  // Qt emits this signal only for a choice made by the user, not for `setCurrentIndex`, so it is
  // emitted by hand.
  emit combo->activated(a.key);
}

void User::PressListKey(int which) {
  // Shift+Down and Ctrl+Shift+End extend the selection; Ctrl+Home moves the
  // anchor as Home does.
  const Qt::Key keys[] = {Qt::Key_End, Qt::Key_Home, Qt::Key_PageDown, Qt::Key_Down, Qt::Key_Home, Qt::Key_End};
  // Paired with `keys` by position, so both arrays must keep the same length and order; `which`
  // runs from 0 to 5. For example, 3 is Shift+Down.
  const Qt::KeyboardModifiers modifiers[] = {Qt::NoModifier,      Qt::NoModifier,
                                             Qt::NoModifier,      Qt::ShiftModifier,
                                             Qt::ControlModifier, Qt::ControlModifier | Qt::ShiftModifier};
  QTest::keyClick(list()->LV, keys[which], modifiers[which]);
}

void User::TypeCount(const Action& a) {
  ShowPageOf("CBHost");
  QWidget* input = ClickInto(a.target ? "CBHost" : "CBSubnet");
  if (!input) return;
  EmptyField(input);
  TypeText(a.text);
}

void User::BackspaceOutOfEmpty(const Action& a) {
  ShowPageOf(BackspaceNames[a.target]);
  QWidget* input = ClickInto(BackspaceNames[a.target]);
  if (!input) return;
  // Emptied first so that the Backspace finds no character to delete.
  EmptyField(input);
  SendKey(input, Qt::Key_Backspace);
}

// An address or a mask typed as the user does, one octet a field: the full
// stop moves on.
void User::TypeRow(const Action& a) {
  // The target counts through the mask rows, then the prefix fields: with two mask rows, 3 would
  // be `PrefixNames[1]`.
  const int maskRows = static_cast<int>(std::size(MaskRows));
  const char* start = a.kind == Kind::Address ? AddressRows[a.target]
                      : a.target < maskRows   ? MaskRows[a.target]
                                              : PrefixNames[a.target - maskRows];
  ShowPageOf(start);
  QWidget* input = ClickInto(start);
  if (!input) return;
  const QStringList parts = a.text.split('.');
  for (qsizetype i = 0; i < parts.size(); ++i) {
    if (QWidget* target = QApplication::focusWidget()) static_cast<QLineEdit*>(target)->selectAll();
    TypeText(parts[i]);
    if (i + 1 < parts.size()) TypeChar('.');
  }
  EndRow(a.key);
}

}  // namespace session_fuzz

namespace session_fuzz {

// The options wanted clicked on or off (the target's bits 1, 2 and 4), the
// margin typed, the needs typed line by line, then « Planifier » clicked.
void User::Plan(const Action& a) {
  ShowPageOf("MemoNeeds");
  const bool ipv6 = (a.target & Ipv6Plan) != 0;
  auto* family = f()->window->findChild<TRadioButton*>(ipv6 ? "RBPlan6" : "RBPlan4");
  if (!family->isChecked()) QTest::mouseClick(family, Qt::LeftButton, {}, QPoint(6, family->height() / 2));
  if (ipv6) return Plan6(a);
  // Half the time a network that most plans fit, typed as the user does.
  if ((a.target & 8) != 0 && ClickInto("MEPN1")) {
    const QStringList octets{"10", "0", "0", "0"};
    for (qsizetype i = 0; i < octets.size(); ++i) {
      static_cast<QLineEdit*>(QApplication::focusWidget())->selectAll();
      TypeText(octets[i]);
      if (i + 1 < octets.size()) TypeChar('.');
    }
    if (QWidget* prefix = ClickInto("MEPNN")) {
      static_cast<QLineEdit*>(prefix)->selectAll();
      TypeText(QStringLiteral("22"));
    }
  }
  // Target 5 (binary 101) wants the first and third boxes on and the second off. A box is clicked
  // only when its state differs, as a click toggles it.
  for (int bit = 0; bit < 3; ++bit) {
    auto* box = f()->window->findChild<QCheckBox*>(PlanOptionBoxes[bit]);
    if (box->isChecked() != ((a.target >> bit & 1) != 0))
      QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
  }
  auto* spin = f()->window->findChild<QSpinBox*>("SpinMargin");
  // Read after the boxes are set, so it reflects the options of this plan. Ctrl+A then makes the
  // typed margin replace the old one.
  if (spin->isEnabled()) {
    QTest::mouseClick(spin, Qt::LeftButton);
    QTest::keyClick(spin, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(spin, QString::fromLatin1(Margins[a.key]));
  }
  TypeNeedsAndPlan(a);
}

// The network typed in the IPv6 field, the order and the nibbles as the
// target's bits 1 and 2 ask.
void User::Plan6(const Action& a) {
  if (QWidget* field = ClickInto("EPN6")) {
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(field, QString::fromLatin1(Networks6[a.key]));
  }
  // The second bit is inverted: target 0 leaves the input order off and the nibbles on, target 3
  // the reverse.
  const std::pair<const char*, bool> wanted[] = {{"CheckInputOrder", (a.target & 1) != 0},
                                                 {"CheckNibbles", (a.target & 2) == 0}};
  for (const auto& [name, on] : wanted) {
    auto* box = f()->window->findChild<QCheckBox*>(name);
    if (box->isChecked() != on) QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
  }
  TypeNeedsAndPlan(a);
}

void User::TypeNeedsAndPlan(const Action& a) {
  auto* box = f()->window->findChild<QPlainTextEdit*>("MemoNeeds");
  QTest::mouseClick(box->viewport(), Qt::LeftButton);
  QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(box, Qt::Key_Delete);
  // Return follows the last line too, so the needs always end with an empty line.
  for (const QString& line : a.text.split('\n')) {
    QTest::keyClicks(box, line);
    QTest::keyClick(box, Qt::Key_Return);
  }
  // Counted before the click, whose handler runs at once, so that the check can tell this plan's
  // messages from earlier ones.
  const qsizetype before = fx_.messages.size();
  QTest::mouseClick(f()->window->findChild<QPushButton*>("BPlan"), Qt::LeftButton);
  checks_.CheckPlan(before);
}

}  // namespace session_fuzz

namespace session_fuzz {

// The length first when the action has one, then the address typed whole and
// ended as the action says; the list button lists through the main window.
void User::TypeIpv6(const Action& a) {
  ShowPageOf("EAddress6");
  // Target 0 types no length and leaves the field as it was, so the first entry of `SplitLengths`
  // is not read here.
  if (a.target > 0 && ClickInto("MESplit6")) {
    static_cast<QLineEdit*>(QApplication::focusWidget())->selectAll();
    TypeText(QString::fromLatin1(SplitLengths[a.target]));
  }
  QWidget* input = ClickInto("EAddress6");
  if (!input) return;
  EmptyField(input);
  TypeText(a.text);
  if (a.key == 0) SendKey(input, Qt::Key_Return);
  if (a.key == 1) SendKey(input, Qt::Key_Tab);
  // The list button is clicked straight after the typing, with no Return or Tab sent first. A key
  // other than 0, 1 or 2 leaves the address typed but not ended.
  if (a.key == 2) {
    QTest::mouseClick(f()->BList6, Qt::LeftButton);
    checks_.RecordListed6();
  }
}

}  // namespace session_fuzz
