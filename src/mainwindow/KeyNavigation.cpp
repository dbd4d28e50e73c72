/*
 * Installs the key handlers that carry the focus along a row of entry fields or start a
 * calculation. Moves forward and calculations wait for the key's release, while moves back act on
 * the press. Moving on and calculating share a field's one key-up slot, so a field is given one or
 * the other.
 */
#include "mainwindow/KeyNavigation.h"

namespace ventrolis {

namespace {

// A prefix field holding its slash alone counts as empty: " / " lets Backspace move back, "/2"
// does not.
bool IsEmptyField(const TMaskEdit* field) {
  switch (field->Mask()) {
    case EditMask::Octet:
      return field->Text().isEmpty();
    case EditMask::Prefix:
    case EditMask::Prefix6:
      return field->Text().trimmed() == QLatin1String("/");
    case EditMask::Hex:
    case EditMask::Binary:
      return field->Text().trimmed().isEmpty();
  }
  return false;
}

}  // namespace

bool IsMoveKey(int key, bool enterOnly) {
  return key == VK_RETURN || (!enterOnly && (key == VK_DECIMAL || key == VK_OEM_PERIOD));
}

void MoveOnKeyUp(QObject& context, TMaskEdit* field, TMaskEdit* next, bool enterOnly) {
  field->OnKeyUp = {context, [next, enterOnly](int key) {
                      if (IsMoveKey(key, enterOnly)) FocusControl(next);
                    }};
}

void OnKeyDown(QObject& context, TMaskEdit* field, TMaskEdit* previous, std::function<void()> onEnter) {
  field->OnKeyDown = {context, [field, previous, onEnter](int key) {
                        // The Backspace that moves back is used up by the move: the field left
                        // keeps what its exit check wrote, the field entered keeps its text.
                        if (key == VK_BACK && previous && IsEmptyField(field)) {
                          FocusControl(previous);
                          return true;
                        }
                        // Enter is not used up, even when onEnter has run.
                        if (key == VK_RETURN && onEnter) onEnter();
                        return false;
                      }};
}

void CalculateOnKeyUp(QObject& context, TMaskEdit* field, std::function<void()> calculate, bool enterOnly) {
  field->OnKeyUp = {context, [calculate, enterOnly](int key) {
                      if (IsMoveKey(key, enterOnly)) calculate();
                    }};
}

void ChainRow(QObject& context, const OctetFields& row, bool enterOnly) {
  // With four fields, 0 to 2 lead to 1 to 3; the last gets no key-up handler here, leaving its
  // slot for CalculateOnKeyUp.
  for (std::size_t i = 0; i + 1 < row.size(); ++i) MoveOnKeyUp(context, row[i], row[i + 1], enterOnly);
  for (std::size_t i = 1; i < row.size(); ++i) OnKeyDown(context, row[i], row[i - 1]);
}

}  // namespace ventrolis
