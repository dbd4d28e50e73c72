/*
 * Builds the tabs' controls from a description: kind, text, hint, place and start state.
 * MakeControl packs these in a RowSpec, Make picks the builder for the kind, and the object name
 * and start state are applied to whatever comes back. Each control is created with its parent,
 * which owns it as Qt parents do. Fonts and colours are set here too, so that fields of one kind
 * look alike on every tab that uses them.
 */
#include "mainwindow/FormBuilder.h"

#include <QPalette>

#include "forms/Accessible.h"

namespace ventrolis {

namespace {

// What the builders read of a row.
struct RowSpec {
  const char* name;
  ControlKind kind;
  // The text and hint are references, so a RowSpec must not outlive the strings it was made from.
  // MakeControl uses it as a temporary within a single call.
  const QString& text;
  const QString& hint;
  QRect place;
};

const QColor Navy(0, 0, 128);
const QColor Maroon(128, 0, 0);

void SetTextColor(QWidget* control, QColor color) {
  QPalette pal = control->palette();
  // Qt widgets draw their text with different roles: entry fields with Text, labels with
  // WindowText, buttons with ButtonText. Setting all three lets one function serve any of them.
  pal.setColor(QPalette::Text, color);
  pal.setColor(QPalette::WindowText, color);
  pal.setColor(QPalette::ButtonText, color);
  control->setPalette(pal);
}

// The fields' look: Courier New bold, navy for entries, maroon for results.
void SetFieldLook(QWidget* field, QColor color) {
  field->setFont(CourierFont(13, true));
  SetTextColor(field, color);
}

// Only the corner of the place is used, which is why tables may give labels a width and height of
// 0; the size comes from the caption.
TLabel* MakeLabel(const RowSpec& row, QWidget* parent) {
  auto* label = new TLabel(row.text, parent);
  label->move(row.place.topLeft());
  label->adjustSize();
  return label;
}

TLabel* MakeLink(const RowSpec& row, QWidget* parent) {
  TLabel* link = MakeLabel(row, parent);
  QFont font = SansSerifFont();
  font.setUnderline(true);
  link->setFont(font);
  // MakeLabel measured the caption in the label's first font, so the size is taken again now that
  // the font has changed.
  link->adjustSize();
  link->SetFontColor(Qt::blue);
  link->setCursor(Qt::PointingHandCursor);
  SetHint(link, row.hint);
  return link;
}

// The entry fields' look, start text and hint, masked or free.
template <class Field>
Field* PlaceEntry(Field* field, const RowSpec& row) {
  field->setGeometry(row.place);
  SetFieldLook(field, Navy);
  field->SetText(row.text);
  SetHint(field, row.hint);
  return field;
}

// The row's text is not used: a result starts empty and waits for a calculation.
TEdit* MakeResult(const RowSpec& row, QWidget* parent) {
  auto* field = new TEdit(parent);
  field->setGeometry(row.place);
  SetFieldLook(field, Maroon);
  SetHint(field, row.hint);
  return field;
}

// A box of lines whose frame shows whole at every scale. At a fractional
// scale the text area, placed inside the frame at a fractional device pixel,
// is drawn over the frame's left or bottom line: one pixel more between them,
// filled as the text area is, keeps the line.
class TFramedLines : public QPlainTextEdit {
 public:
  explicit TFramedLines(QWidget* parent) : QPlainTextEdit(parent) {
    setViewportMargins(1, 1, 1, 1);
    // The added margin lies outside the text area and is painted by the box itself, so it needs
    // the Base colour and automatic filling to look like part of it.
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);
  }
};

// Without scroll bars: its place is made to hold the longest result whole.
// The text keeps the room it had before the frame's pixel was added.
QPlainTextEdit* MakeResultLines(const RowSpec& row, QWidget* parent) {
  auto* field = new TFramedLines(parent);
  field->setGeometry(row.place);
  field->setReadOnly(true);
  // Tab moves on to the next control, so the box does not trap keyboard users.
  field->setTabChangesFocus(true);
  field->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  field->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Qt's default margin is 4 pixels. With 1 here and 1 from TFramedLines, the text starts 2 pixels
  // inside the frame.
  field->document()->setDocumentMargin(1);
  SetFieldLook(field, Maroon);
  SetHint(field, row.hint);
  return field;
}

TComboBox* MakeCombo(const RowSpec& row, QWidget* parent) {
  auto* combo = new TComboBox(parent);
  combo->setGeometry(row.place);
  combo->SetText(row.text);
  SetHint(combo, row.hint);
  SetFieldLook(combo, Navy);
  return combo;
}

// Buttons, radio buttons and check boxes: a caption, a place and a hint.
template <class Control>
Control* MakeCaptioned(const RowSpec& row, QWidget* parent) {
  auto* control = new Control(row.text, parent);
  control->setGeometry(row.place);
  SetHint(control, row.hint);
  return control;
}

QFrame* MakeFrame(const RowSpec& row, QWidget* parent) {
  auto* frame = new QFrame(parent);
  if (row.kind == ControlKind::Bevel) {
    frame->setFrameShape(QFrame::Box);
    frame->setFrameShadow(QFrame::Sunken);
  } else {
    frame->setFrameStyle(QFrame::Panel | QFrame::Raised);
  }
  frame->setGeometry(row.place);
  SetHint(frame, row.hint);
  return frame;
}

// Serves two kinds: a Memo is read-only, while a Box can be typed in. Neither takes its text from
// the row.
QPlainTextEdit* MakeMemo(const RowSpec& row, QWidget* parent) {
  auto* memo = new TFramedLines(parent);
  memo->setGeometry(row.place);
  memo->setReadOnly(row.kind == ControlKind::Memo);
  SetHint(memo, row.hint);
  memo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  // A bar that is always there keeps the wrapping width the same as the text grows.
  memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  return memo;
}

// The switch has no default, so the compiler can point out a kind that was added without a
// builder.
QWidget* Make(const RowSpec& row, QWidget* parent) {
  switch (row.kind) {
    case ControlKind::Group: {
      auto* group = new QGroupBox(row.text, parent);
      group->setGeometry(row.place);
      return group;
    }
    case ControlKind::Label:
      return MakeLabel(row, parent);
    case ControlKind::Link:
      return MakeLink(row, parent);
    case ControlKind::OctetEntry:
      return PlaceEntry(new TMaskEdit(EditMask::Octet, parent), row);
    case ControlKind::PrefixEntry:
      return PlaceEntry(new TMaskEdit(EditMask::Prefix, parent), row);
    case ControlKind::Prefix6Entry:
      return PlaceEntry(new TMaskEdit(EditMask::Prefix6, parent), row);
    case ControlKind::TextEntry:
      return PlaceEntry(new TTextEntry(parent), row);
    case ControlKind::HexEntry:
      return PlaceEntry(new TMaskEdit(EditMask::Hex, parent), row);
    case ControlKind::BinaryEntry:
      return PlaceEntry(new TMaskEdit(EditMask::Binary, parent), row);
    case ControlKind::Result:
      return MakeResult(row, parent);
    case ControlKind::ResultLines:
      return MakeResultLines(row, parent);
    case ControlKind::Radio:
      return MakeCaptioned<TRadioButton>(row, parent);
    case ControlKind::CheckBox:
      return MakeCaptioned<QCheckBox>(row, parent);
    case ControlKind::Button:
      return MakeCaptioned<TButton>(row, parent);
    case ControlKind::Combo:
      return MakeCombo(row, parent);
    case ControlKind::Bevel:
    case ControlKind::Panel:
      return MakeFrame(row, parent);
    // A picture takes only its place from the row; the text and hint are ignored.
    case ControlKind::Picture: {
      auto* picture = new TImage(parent);
      picture->setGeometry(row.place);
      return picture;
    }
    case ControlKind::Memo:
    case ControlKind::Box:
      return MakeMemo(row, parent);
  }
  // Reached only by a value that matches no case; qFatal ends the program and names the row at
  // fault.
  qFatal("Unknown kind of control %s", row.name);
}

void ApplyStartState(QWidget* control, StartState state) {
  switch (state) {
    case StartState::Normal:
      break;
    case StartState::Checked:
      // The cast is unchecked, so Checked may be given only to buttons, radio buttons and check
      // boxes.
      static_cast<QAbstractButton*>(control)->setChecked(true);
      break;
    case StartState::Disabled:
      control->setEnabled(false);
      break;
    case StartState::Hidden:
      HideForGood(control);
      break;
  }
}

}  // namespace

QWidget* MakeControl(const char* name, ControlKind kind, QWidget* parent, const QString& text, const QString& hint,
                     QRect place, StartState state) {
  QWidget* control = Make({name, kind, text, hint, place}, parent);
  control->setObjectName(QString::fromLatin1(name));
  // Applied last, when the control is fully built and named.
  ApplyStartState(control, state);
  return control;
}

TLabel* MakeBitLabel(QWidget* parent, const QByteArray& name, const QString& caption, QRect place) {
  auto* label = new TLabel(caption, parent);
  label->setObjectName(QString::fromLatin1(name));
  // Unlike MakeLabel, it keeps the full place it is given, so a change of caption does not change
  // its size.
  label->setGeometry(place);
  label->setFont(CourierFont(11, true));
  return label;
}

}  // namespace ventrolis
