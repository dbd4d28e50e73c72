// The controls of the main window as tables, one row a control, and the one
// builder that reads them: it creates each control, names it, places it,
// gives it its look, text and hint, and stores it in its member of the form.
#pragma once

#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QRect>
#include <QString>
#include <span>
#include <variant>

#include "forms/Controls.h"
#include "forms/MaskEdit.h"
#include "forms/Picture.h"

namespace ventrolis {

class TMainForm;

enum class ControlKind {
  Group,
  Label,  // sized to its caption: the width and height of its place are not used
  Link,   // a label drawn as a web link
  OctetEntry,
  PrefixEntry,
  HexEntry,
  BinaryEntry,
  Result,  // read-only
  Radio,
  CheckBox,
  Button,
  Combo,  // a list with a free text field, with the entry fields' look
  Bevel,
  Panel,
  Picture,
  Memo,  // read-only, several lines
  Box,   // several lines the user types
};

enum class StartState { Normal, Checked, Disabled, Hidden };

using ControlMember =
    std::variant<QGroupBox * TMainForm::*, QFrame * TMainForm::*, TLabel * TMainForm::*, TMaskEdit * TMainForm::*,
                 TEdit * TMainForm::*, TRadioButton * TMainForm::*, TButton * TMainForm::*, TComboBox * TMainForm::*,
                 TImage * TMainForm::*, QPlainTextEdit * TMainForm::*, QCheckBox * TMainForm::*>;

struct ControlRow {
  ControlMember member;
  const char* name;
  ControlKind kind;
  // A control built by an earlier row of the same table; none for the page.
  const char* parent;
  QString text;  // caption, or text at start
  QString hint;
  QRect place;  // left, top, width, height inside the parent
  StartState state = StartState::Normal;
};

// The rows in tab order: within a parent, the controls take the focus in the
// order they are built.
void BuildControls(TMainForm& form, QWidget* page, std::span<const ControlRow> rows);

// A label of the bit-role row, which its own code lays out.
TLabel* MakeBitLabel(QWidget* parent, const QByteArray& name, const QString& caption, QRect place);

}  // namespace ventrolis
