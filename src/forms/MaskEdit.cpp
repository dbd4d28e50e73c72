/*
 * Implements a line edit with a fixed number of positions, whose content lives in slots_; the line
 * edit's own text is only a rendering of it. A null QChar is an empty position, shown as a blank.
 * For the two prefix masks literal_ puts a "/" in front that is no position, so cursor and
 * selection offsets are shifted by its length. Typing, pasting and deleting change slots_ and then
 * call Render, which rewrites the text and places the cursor. Key presses go first to KeyDownTakes
 * and focus changes to exitRule_, both of which TTextEntry uses too, around ordinary editing.
 */
#include "forms/MaskEdit.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>

#include "forms/ErrorHandler.h"

namespace ventrolis {

namespace {

int SlotCount(EditMask mask) {
  switch (mask) {
    case EditMask::Octet:
      return 3;
    case EditMask::Prefix:
      return 2;
    case EditMask::Prefix6:
      return 3;
    case EditMask::Hex:
    case EditMask::Binary:
      return 8;
  }
  return 0;
}

bool IsAsciiDigit(QChar ch) { return ch >= QLatin1Char('0') && ch <= QLatin1Char('9'); }

// Tells the keys that may go to QLineEdit because they type nothing: arrows have an empty text,
// and Ctrl or Alt combinations are shortcuts. HandleEditingKey must test paste, cut and the
// deletions first, since Ctrl+V would also pass here.
bool IsNavigationOnly(const QKeyEvent* event) {
  return event->matches(QKeySequence::Copy) || event->matches(QKeySequence::SelectAll) || event->text().isEmpty() ||
         (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
}

// The key-down handler's turn, before the field acts on the key: true when the
// key is done with, used up by the handler or Enter, which goes on to the
// window.
bool KeyDownTakes(QKeyEvent* event, const ControlHandler<bool(int key)>& onKeyDown) {
  const int code = PlatformKeyCode(event);
  // Stays false if the handler throws, and the key then goes on as if unhandled.
  bool used = false;
  if (code != 0 && onKeyDown) RunHandler([&] { used = onKeyDown(code); });
  if (used) {
    event->accept();
    return true;
  }
  if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter) return false;
  // An ignored key event is offered by Qt to the parent widget, which is how Enter leaves the
  // field.
  event->ignore();
  return true;
}

}  // namespace

// Gives 0 for a key the handlers are not told about; both callers test for it, so a plain digit
// calls neither OnKeyDown nor OnKeyUp. A full stop is told apart by the keypad modifier, and a
// comma counts only on the keypad.
int PlatformKeyCode(const QKeyEvent* event) {
  const bool keypad = event->modifiers() & Qt::KeypadModifier;
  switch (event->key()) {
    case Qt::Key_Backspace:
      return VK_BACK;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return VK_RETURN;
    case Qt::Key_Period:
      return keypad ? VK_DECIMAL : VK_OEM_PERIOD;
    case Qt::Key_Comma:  // the keypad decimal key of comma-decimal layouts
      return keypad ? VK_DECIMAL : 0;
    default:
      return 0;
  }
}

TMaskEdit::TMaskEdit(EditMask mask, QWidget* parent)
    : QLineEdit(parent),
      mask_(mask),
      literal_(mask == EditMask::Prefix || mask == EditMask::Prefix6 ? QStringLiteral("/") : QString()),
      slots_(SlotCount(mask)) {
  setAcceptDrops(true);
  setDragEnabled(false);
  setMaxLength(MaxLength());
  Render(0);
}

bool TMaskEdit::Accepts(QChar ch) const {
  if (ch == QLatin1Char(' ')) return true;  // a typed blank clears its position
  // A position holds one QChar, so half of a surrogate pair cannot be let in.
  if (ch.isSurrogate() || !ch.isPrint()) return false;
  switch (mask_) {
    case EditMask::Octet:
      // Only the kind of character is checked, not the value: an octet field takes "999" or
      // letters, and a hex field takes any letter, so whoever reads Text() has to validate it.
      return true;
    case EditMask::Prefix:
    case EditMask::Prefix6:
    case EditMask::Binary:
      return IsAsciiDigit(ch);
    case EditMask::Hex:
      return ch.isLetterOrNumber();
  }
  return false;
}

QString TMaskEdit::DisplayText() const {
  QString text = literal_;
  for (QChar ch : slots_) text += ch.isNull() ? QLatin1Char(' ') : ch;
  return text;
}

// Only an octet loses its leading blanks: positions empty, 1, 0 read "10", while 1, 0, empty read
// "10 " with the trailing blank. The other masks return every position and the literal, so a
// prefix holding just 2 reads "/2 ".
QString TMaskEdit::Text() const {
  QString text = DisplayText();
  if (mask_ == EditMask::Octet) {
    int start = 0;
    while (start < text.size() && text[start] == QLatin1Char(' ')) ++start;
    text = text.mid(start);
  }
  return text;
}

// Fills by position: the literal is optional, a refused character leaves its own position empty
// instead of shifting the rest, and what exceeds the positions is dropped. In a two-position
// prefix field "/24" and "24" both give 2, 4, while "x4" gives empty, 4. An empty text clears the
// field.
void TMaskEdit::SetText(const QString& text) {
  QString rest = text;
  if (!literal_.isEmpty() && rest.startsWith(literal_)) rest = rest.mid(literal_.size());
  for (int i = 0; i < slots_.size(); ++i) {
    const QChar ch = i < rest.size() ? rest[i] : QChar();
    const bool filled = !ch.isNull() && ch != QLatin1Char(' ') && Accepts(ch);
    slots_[i] = filled ? (mask_ == EditMask::Hex ? ch.toUpper() : ch) : QChar();
  }
  Render(ContentEnd());
}

int TMaskEdit::SelLength() const { return static_cast<int>(selectedText().size()); }

void TMaskEdit::Render(int cursorSlot) {
  const QString display = DisplayText();
  if (QLineEdit::text() != display) QLineEdit::setText(display);
  // Comes after setText, which moves the cursor to the end; it also drops any selection.
  setCursorPosition(static_cast<int>(literal_.size()) + cursorSlot);
}

int TMaskEdit::CursorSlot() const {
  const int slot = cursorPosition() - static_cast<int>(literal_.size());
  // A cursor in front of the "/" would give -1, and counts as the first position.
  return std::clamp(slot, 0, static_cast<int>(slots_.size()));
}

// One past the last filled position, so blanks in between count: 1, empty, 0 ends at 3, and an
// empty field at 0.
int TMaskEdit::ContentEnd() const {
  int end = static_cast<int>(slots_.size());
  while (end > 0 && slots_[end - 1].isNull()) --end;
  return end;
}

// A click past the last character puts the cursor just after it, so that a
// click at the end of "10 " still lets a third character in.
void TMaskEdit::mouseReleaseEvent(QMouseEvent* event) {
  QLineEdit::mouseReleaseEvent(event);
  if (!hasSelectedText() && CursorSlot() > ContentEnd()) Render(ContentEnd());
}

// Blanks the selected positions where they stand, unlike DeleteSlots, which closes the gap. With
// "/24" wholly selected the offsets 0 to 3 become -1 to 2, and the start is raised to 0.
void TMaskEdit::ClearSelectedSlots() {
  if (!hasSelectedText()) return;
  const int first = std::max(0, selectionStart() - static_cast<int>(literal_.size()));
  const int last = selectionEnd() - static_cast<int>(literal_.size());
  for (int i = first; i < last && i < slots_.size(); ++i) slots_[i] = QChar();
  Render(first);
}

// Overwrites instead of inserting: in "192" with the cursor after the 1, typing 0 gives "102" and
// steps past the 0. A blank empties the position and steps on as well. Both refusals come before
// ClearSelectedSlots, so a refused character leaves the selection and the content untouched.
bool TMaskEdit::TypeChar(QChar ch) {
  if (!Accepts(ch)) return false;
  const int slot = hasSelectedText() ? std::max(0, selectionStart() - static_cast<int>(literal_.size())) : CursorSlot();
  if (slot >= slots_.size()) return false;
  ClearSelectedSlots();
  slots_[slot] = ch == QLatin1Char(' ') ? QChar() : (mask_ == EditMask::Hex ? ch.toUpper() : ch);
  Render(slot + 1);
  return true;
}

// Refused characters use up no position here, unlike in SetText: "/24" typed into a prefix field
// skips the "/" and enters 2 and 4.
void TMaskEdit::TypeText(const QString& text) {
  for (QChar ch : text) {
    // A full field that is wholly selected has its cursor at the end too, yet must still take
    // text, hence the second test.
    if (CursorSlot() >= slots_.size() && !hasSelectedText()) break;
    TypeChar(ch);
  }
}

// Later positions move left and resize adds empty ones at the end, keeping the count fixed:
// deleting the first of 1, 9, 2 leaves 9, 2, empty. The range must lie within the positions, as
// the callers ensure.
void TMaskEdit::DeleteSlots(int first, int count) {
  slots_.remove(first, count);
  slots_.resize(SlotCount(mask_));
  Render(first);
}

void TMaskEdit::DeleteBackward() {
  if (hasSelectedText()) return DeleteForward();
  const int slot = CursorSlot();
  if (slot > 0) DeleteSlots(slot - 1, 1);
}

void TMaskEdit::DeleteForward() {
  if (hasSelectedText()) {
    const int first = std::max(0, selectionStart() - static_cast<int>(literal_.size()));
    const int last = std::min<int>(static_cast<int>(slots_.size()), selectionEnd() - static_cast<int>(literal_.size()));
    if (last > first) return DeleteSlots(first, last - first);
    // Reached when only the "/" is selected: nothing is deleted, and the selection is dropped.
    return Render(first);
  }
  const int slot = CursorSlot();
  if (slot < slots_.size()) DeleteSlots(slot, 1);
}

void TMaskEdit::Paste() {
  const QString text = QApplication::clipboard()->text();
  // The handler sees the whole text first, before the field's length cuts it; true means it has
  // dealt with the text and nothing is typed here.
  if (OnPasteText && OnPasteText(text)) return;
  TypeText(text);
}

// Only a field that takes whole pasted texts takes drops, and only of what it
// takes; nothing is typed from a drop.
void TMaskEdit::dragEnterEvent(QDragEnterEvent* event) {
  if (OnPasteText && event->mimeData()->hasText()) event->acceptProposedAction();
}

void TMaskEdit::dragMoveEvent(QDragMoveEvent* event) {
  if (OnPasteText && event->mimeData()->hasText()) event->acceptProposedAction();
}

void TMaskEdit::dropEvent(QDropEvent* event) {
  // The drop is accepted only if the handler takes the text, so a refused one is reported to its
  // source as not done.
  if (OnPasteText && OnPasteText(event->mimeData()->text())) event->acceptProposedAction();
}

void TMaskEdit::Cut() {
  if (!hasSelectedText()) return;
  // Must precede DeleteForward, which ends the selection that copy() reads.
  copy();
  DeleteForward();
}

// Every change of the positions goes through this field's own rules; the
// line edit's built-in editing only moves the cursor and selection.
bool TMaskEdit::HandleEditingKey(QKeyEvent* event) {
  if (event->matches(QKeySequence::Paste)) return Paste(), true;
  if (event->matches(QKeySequence::Cut)) return Cut(), true;
  // Returning true swallows these keys: the line edit would carry them out on its own text, and
  // slots_ would not follow.
  if (event->matches(QKeySequence::Undo) || event->matches(QKeySequence::Redo) ||
      event->matches(QKeySequence::DeleteEndOfWord) || event->matches(QKeySequence::DeleteStartOfWord) ||
      event->matches(QKeySequence::DeleteEndOfLine) || event->matches(QKeySequence::DeleteCompleteLine))
    return true;
  if (event->key() == Qt::Key_Backspace) return DeleteBackward(), true;
  if (event->key() == Qt::Key_Delete) return DeleteForward(), true;
  if (IsNavigationOnly(event)) return false;
  // The keypad decimal key writes a full stop whatever the layout's decimal sign.
  if (PlatformKeyCode(event) == VK_DECIMAL) return TypeChar(QLatin1Char('.')), true;
  for (QChar ch : event->text()) TypeChar(ch);
  return true;
}

void TMaskEdit::keyPressEvent(QKeyEvent* event) {
  if (KeyDownTakes(event, OnKeyDown)) return;
  if (HandleEditingKey(event)) return event->accept();
  QLineEdit::keyPressEvent(event);
  // Should the line edit have altered its text all the same, it is restored from slots_ with the
  // cursor kept at its position.
  if (QLineEdit::text() != DisplayText()) Render(CursorSlot());
}

void TMaskEdit::keyReleaseEvent(QKeyEvent* event) {
  QLineEdit::keyReleaseEvent(event);
  // A held key sends a release for each repeat; only the real one reaches OnKeyUp.
  if (event->isAutoRepeat()) return;
  const int code = PlatformKeyCode(event);
  if (code != 0 && OnKeyUp) RunHandler([&] { OnKeyUp(code); });
}

void TMaskEdit::focusInEvent(QFocusEvent* event) {
  QLineEdit::focusInEvent(event);
  const Qt::FocusReason reason = event->reason();
  // Told before the early return below, so that the rule learns of every entry, the return from a
  // popup included.
  exitRule_.Entered(reason);
  if (reason == Qt::PopupFocusReason) return;
  // Focus gained by Tab selects everything, so the first character typed replaces the content;
  // after a click or the window's activation the cursor stays where it is.
  if (reason != Qt::MouseFocusReason && reason != Qt::ActiveWindowFocusReason) selectAll();
}

void TMaskEdit::focusOutEvent(QFocusEvent* event) {
  QLineEdit::focusOutEvent(event);
  if (exitRule_.Left(event->reason()) && OnExit) RunHandler(OnExit);
}

void TMaskEdit::inputMethodEvent(QInputMethodEvent* event) {
  // The base class is not called, so text still being composed is not shown, and only committed
  // text enters, under the same rules as typing.
  TypeText(event->commitString());
  event->accept();
}

void TMaskEdit::contextMenuEvent(QContextMenuEvent* event) {
  // The words of the other fields' menus, which Qt's translations make French.
  const auto word = [](const char* text) { return QLineEdit::tr(text); };
  QMenu menu(this);
  menu.addAction(word("Cu&t"), this, &TMaskEdit::Cut)->setEnabled(hasSelectedText());
  menu.addAction(word("&Copy"), this, &QLineEdit::copy)->setEnabled(hasSelectedText());
  menu.addAction(word("&Paste"), this, &TMaskEdit::Paste);
  // Enabled only with a selection, so DeleteForward removes that and not the character after the
  // cursor.
  menu.addAction(word("Delete"), this, &TMaskEdit::DeleteForward)->setEnabled(hasSelectedText());
  menu.addSeparator();
  menu.addAction(word("Select All"), this, &QLineEdit::selectAll);
  menu.exec(event->globalPos());
}

// Enter goes to the key-down handler, then on to the window as in a masked
// field; every other key edits as in any line edit.
void TTextEntry::keyPressEvent(QKeyEvent* event) {
  if (KeyDownTakes(event, OnKeyDown)) return;
  QLineEdit::keyPressEvent(event);
}

void TTextEntry::focusInEvent(QFocusEvent* event) {
  QLineEdit::focusInEvent(event);
  exitRule_.Entered(event->reason());
}

void TTextEntry::focusOutEvent(QFocusEvent* event) {
  QLineEdit::focusOutEvent(event);
  // Left is asked at each loss of focus, even without an OnExit, so that it stays paired with
  // Entered.
  if (exitRule_.Left(event->reason()) && OnExit) RunHandler(OnExit);
}

}  // namespace ventrolis
