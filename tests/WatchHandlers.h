// Every handler of a window's controls, for the tests that watch them run.
#pragma once

#include <QWidget>

#include "forms/Controls.h"
#include "forms/MaskEdit.h"

namespace ventrolis {

enum class HandlerKind { Exit, KeyDown, KeyUp, Click, Change };

// Calls visit(control, kind, handler) for each handler slot of the window's
// controls, set or not; handler is the slot itself, so that visit may
// replace it.
template <class Visit>
void ForEachHandler(QWidget* window, Visit&& visit) {
  for (TMaskEdit* field : window->findChildren<TMaskEdit*>()) {
    visit(field, HandlerKind::Exit, field->OnExit);
    visit(field, HandlerKind::KeyDown, field->OnKeyDown);
    visit(field, HandlerKind::KeyUp, field->OnKeyUp);
  }
  for (TTextEntry* field : window->findChildren<TTextEntry*>()) {
    visit(field, HandlerKind::Exit, field->OnExit);
    visit(field, HandlerKind::KeyDown, field->OnKeyDown);
  }
  for (TRadioButton* radio : window->findChildren<TRadioButton*>()) visit(radio, HandlerKind::Click, radio->OnClick);
  for (TComboBox* combo : window->findChildren<TComboBox*>()) visit(combo, HandlerKind::Change, combo->OnChange);
  for (TButton* button : window->findChildren<TButton*>()) visit(button, HandlerKind::Click, button->OnClick);
  for (TLabel* label : window->findChildren<TLabel*>()) visit(label, HandlerKind::Click, label->OnClick);
}

}  // namespace ventrolis
