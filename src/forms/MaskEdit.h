// A fixed-position entry field in the manner of a masked edit: a set number
// of character positions, each blank or holding one accepted character, and a
// text given back to the program that depends on the mask kind. Handlers run
// for real user moves only: an exit when the focus goes to another control of
// the same window (never for a message box or another window), key-down before
// the field acts on the key, key-up on release.
#pragma once

#include <QLineEdit>
#include <QString>
#include <QVector>
#include <functional>

#include "forms/Handlers.h"

namespace ventrolis {

enum class EditMask {
  Octet,    // three optional characters of any kind; leading blanks dropped
  Prefix,   // fixed "/" then two optional digits; always three characters
  Prefix6,  // fixed "/" then three optional digits, for IPv6 lengths; always four characters
  Hex,      // eight optional letters or digits, capitals as typed
  Binary,   // eight optional digits
};

// Platform key codes given to the key handlers.
enum KeyCode : int {
  VK_BACK = 8,
  VK_RETURN = 13,
  VK_DECIMAL = 110,
  VK_OEM_PERIOD = 190,
};

// When an entry field's exit handler runs: the field was entered (not only
// given back the focus by a closing pop-up) and the focus goes to another
// control of the same window, never to a message box, a pop-up or another
// window.
class TExitRule {
 public:
  void Entered(Qt::FocusReason reason) {
    if (reason != Qt::PopupFocusReason) entered_ = true;
  }
  // True when the exit handler is due.
  bool Left(Qt::FocusReason reason) {
    if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason || !entered_) return false;
    entered_ = false;
    return true;
  }

 private:
  bool entered_ = false;
};

class TMaskEdit : public QLineEdit {
  Q_OBJECT
 public:
  TMaskEdit(EditMask mask, QWidget* parent = nullptr);

  EditMask Mask() const { return mask_; }
  // The text the program reads back, as the mask defines it.
  QString Text() const;
  // Writing from code starts no handler.
  void SetText(const QString& text);
  int SelLength() const;
  int MaxLength() const { return static_cast<int>(slots_.size()) + literal_.size(); }

  ControlHandler<void()> OnExit;
  // Returns true when it has used the key up, which the field then ignores.
  ControlHandler<bool(int key)> OnKeyDown;
  ControlHandler<void(int key)> OnKeyUp;
  // Given a text pasted or dropped on the field; returns true when it has
  // used it up, which the field then does not type.
  ControlHandler<bool(const QString& text)> OnPasteText;

  // True when the field accepts ch in an editable position.
  bool Accepts(QChar ch) const;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  QString DisplayText() const;
  void Render(int cursorSlot);
  int CursorSlot() const;
  int ContentEnd() const;
  bool TypeChar(QChar ch);
  void TypeText(const QString& text);
  void ClearSelectedSlots();
  void DeleteSlots(int first, int count);
  void DeleteBackward();
  void DeleteForward();
  void Paste();
  void Cut();
  bool HandleEditingKey(QKeyEvent* event);

  EditMask mask_;
  QString literal_;
  QVector<QChar> slots_;  // a null QChar is a blank position
  TExitRule exitRule_;
};

// A free entry field, for texts no fixed positions hold (an IPv6 address with
// its zone and prefix): typed and edited as any line edit, with the handlers
// of a masked field.
class TTextEntry : public QLineEdit {
  Q_OBJECT
 public:
  explicit TTextEntry(QWidget* parent = nullptr) : QLineEdit(parent) {}

  QString Text() const { return text(); }
  // Writing from code starts no handler.
  void SetText(const QString& value) { setText(value); }

  ControlHandler<void()> OnExit;
  // Returns true when it has used the key up, which the field then ignores.
  ControlHandler<bool(int key)> OnKeyDown;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  TExitRule exitRule_;
};

// Maps a key event to the platform code the handlers use, or 0. The full stop
// and the keypad decimal point are recognised whatever the layout.
int PlatformKeyCode(const QKeyEvent* event);

}  // namespace ventrolis
