// Typing addresses the way they are written: Enter or a full stop moves on to
// the next octet field, Backspace in an empty field moves back, and the same
// keys in the last field of a row start the tab's check and calculation. The
// handlers are bound to the context of the tab that owns the fields.
#pragma once

#include <QObject>
#include <functional>

#include "forms/MaskEdit.h"
#include "mainwindow/FieldIO.h"

namespace ventrolis {

// Enter, or a full stop unless enterOnly, once released.
bool IsMoveKey(int key, bool enterOnly);

// The key-up handler of field: the move keys give the focus to next.
void MoveOnKeyUp(QObject& context, TMaskEdit* field, TMaskEdit* next, bool enterOnly);
// The key-down handler of field: Backspace in it empty gives the focus to
// previous (if any), Enter runs onEnter (if any).
void OnKeyDown(QObject& context, TMaskEdit* field, TMaskEdit* previous, std::function<void()> onEnter = {});
// The key-up handler of field: the move keys run calculate.
void CalculateOnKeyUp(QObject& context, TMaskEdit* field, std::function<void()> calculate, bool enterOnly = false);
// The moves of a row: the key-up handlers of its first three fields and the
// key-down handlers of its last three.
void ChainRow(QObject& context, const OctetFields& row, bool enterOnly);

}  // namespace ventrolis
