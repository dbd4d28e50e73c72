// The controls of the windows, as the calculations see them: texts, checked
// states, hints, focus. Handlers run only for what a user does (a combo box's
// typing or picking, a button's click), except a radio button switched on
// from code, which runs its click handler as a user click would.
#pragma once

#include <QColor>
#include <QComboBox>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QString>
#include <cstdint>
#include <functional>

#include "forms/Handlers.h"

namespace ventrolis {

// Hints are shown in the status bar, never as tooltips.
void SetHint(QWidget* control, const QString& hint);
QString Hint(const QWidget* control);

// A refusal's reason, about the control that shows the refusal or was
// refused: its accessible description, which a screen reader is told of, and
// while the control shows, the status bar's text until the pointer goes over
// another control. An empty reason withdraws it.
void TellReason(QWidget* control, const QString& reason);

// Gives the focus to control when it can take it (shown and enabled);
// otherwise nothing happens and the caller goes on.
void FocusControl(QWidget* control);

// That line of the box (from 1) selected and the box focused: where a box of
// lines the user typed has its first wrong one.
void SelectLineOf(QPlainTextEdit* box, std::uint64_t line);

void SetGeometry(QWidget* control, int left, int top, int width, int height);

// Places a window, at its present size, in the middle of its screen.
void CenterOnScreen(QWidget* window);

// Places a window that another one opens: its frame 40 pixels right of and
// below the opener's, so that neither hides the other, moved back within the
// opener's screen where it would stick out. Without an opener, centred.
void PlaceBeside(QWidget* window, const QWidget* opener);
// Moves a window back within its screen where it sticks out: one that widened
// for its new contents, say.
void KeepOnScreen(QWidget* window);

// The form's fonts: a narrow sans serif that gives the captions of the fixed
// layout the room "MS Sans Serif" 8 pt had, and "Courier New", drawn with
// Linux families.
QFont SansSerifFont();
QFont CourierFont(int pixelHeight, bool bold);

class TEdit : public QLineEdit {
  Q_OBJECT
 public:
  // Read-only result fields: only the program writes them.
  explicit TEdit(QWidget* parent = nullptr);
  QString Text() const { return text(); }
  // A result longer than the field shows its beginning, and whole in the
  // field's tooltip.
  void SetText(const QString& value);
  // For a field of a row that reads as one value, as an address's four
  // octets: the row's whole text, which Ctrl+C and the first entry of the
  // field's menu copy; empty while the row shows none.
  ControlHandler<QString()> OnCopyRow;

 protected:
  bool event(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  bool Clipped() const;
  void CopyRow();
};

class TLabel : public QLabel {
  Q_OBJECT
 public:
  explicit TLabel(const QString& caption, QWidget* parent = nullptr);
  QString Caption() const { return text(); }
  void SetCaption(const QString& caption) {
    if (text() != caption) setText(caption);
  }
  QColor FontColor() const;
  void SetFontColor(const QColor& color);
  ControlHandler<void()> OnClick;

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;
};

class TRadioButton : public QRadioButton {
  Q_OBJECT
 public:
  TRadioButton(const QString& caption, QWidget* parent = nullptr);
  bool Checked() const { return isChecked(); }
  // Switching an unchecked button on runs its click handler at once.
  void SetChecked(bool checked) { setChecked(checked); }
  ControlHandler<void()> OnClick;
};

class TComboBox : public QComboBox {
  Q_OBJECT
 public:
  explicit TComboBox(QWidget* parent = nullptr);
  QString Text() const { return currentText(); }
  // Writing from code starts no handler.
  void SetText(const QString& value) { setEditText(value); }
  // Appending to the list leaves the text as it was.
  void AddItem(const QString& item);
  ControlHandler<void()> OnChange;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Leaving the text or pressing Enter in it makes the toolkit "activate" an
  // item equal to the typed text: a change the user did not make.
  bool implicitActivation_ = false;
};

class TButton : public QPushButton {
  Q_OBJECT
 public:
  TButton(const QString& caption, QWidget* parent = nullptr);
  // For a button a layout sizes: at least its caption's width and a margin
  // each side, whatever the style's own hint leaves.
  void KeepCaptionRoom();
  ControlHandler<void()> OnClick;
};

}  // namespace ventrolis
