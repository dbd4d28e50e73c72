// The controls of the main window's tabs as tables, one row a control, and
// the one builder that reads them: it creates each control, names it, places
// it, gives it its look, text and hint, and stores it in its member of the
// class that holds it.
#pragma once

#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRect>
#include <QString>
#include <span>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "forms/Controls.h"
#include "forms/MaskEdit.h"
#include "forms/Picture.h"

namespace ventrolis {

enum class ControlKind {
  Group,
  Label,  // sized to its caption: the width and height of its place are not used
  Link,   // a label drawn as a web link
  OctetEntry,
  PrefixEntry,
  HexEntry,
  BinaryEntry,
  Line,         // one free line the user types, with the entry fields' look
  Result,       // read-only
  ResultLines,  // read-only, wrapped at its spaces over the lines its place holds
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

// Where a row's control is stored: a member of the form class that holds it.
template <class Form>
using ControlMember =
    std::variant<QGroupBox * Form::*, QFrame * Form::*, TLabel * Form::*, TMaskEdit * Form::*, TEdit * Form::*,
                 QLineEdit * Form::*, TRadioButton * Form::*, TButton * Form::*, TComboBox * Form::*, TImage * Form::*,
                 QPlainTextEdit * Form::*, QCheckBox * Form::*>;

template <class Form>
struct ControlRow {
  ControlMember<Form> member;
  const char* name;
  ControlKind kind;
  // A control built by an earlier row of the same table; none for the page.
  const char* parent;
  QString text;  // caption, or text at start
  QString hint;
  QRect place;  // left, top, width, height inside the parent
  StartState state = StartState::Normal;
};

// One control of a row, named, placed, with its look, text, hint and start
// state, under its parent.
QWidget* MakeControl(const char* name, ControlKind kind, QWidget* parent, const QString& text, const QString& hint,
                     QRect place, StartState state);

// The rows in tab order: within a parent, the controls take the focus in the
// order they are built. A row whose kind builds another class than its member
// holds is a mistake of the table, caught at the first start.
template <class Form>
void BuildControls(Form& form, QWidget* page, std::span<const ControlRow<std::type_identity_t<Form>>> rows) {
  std::vector<std::pair<std::string_view, QWidget*>> built;
  const auto parentOf = [&](const ControlRow<Form>& row) -> QWidget* {
    if (!row.parent) return page;
    for (const auto& [name, control] : built)
      if (name == row.parent) return control;
    qFatal("Control %s comes before its parent %s", row.name, row.parent);
  };
  for (const ControlRow<Form>& row : rows) {
    QWidget* control = MakeControl(row.name, row.kind, parentOf(row), row.text, row.hint, row.place, row.state);
    std::visit(
        [&](auto member) {
          using Control = std::remove_pointer_t<std::remove_reference_t<decltype(form.*member)>>;
          auto* typed = dynamic_cast<Control*>(control);
          if (!typed) qFatal("Control %s does not fit its member", row.name);
          form.*member = typed;
        },
        row.member);
    built.emplace_back(row.name, control);
  }
}

// A label of the bit-role row, which its own code lays out.
TLabel* MakeBitLabel(QWidget* parent, const QByteArray& name, const QString& caption, QRect place);

}  // namespace ventrolis
