#include "mainwindow/KeyNavigation.h"

#include "mainwindow/MainForm.h"

namespace ventrolis {

namespace {

bool IsEmptyField(const TMaskEdit* field) {
  switch (field->Mask()) {
    case EditMask::Octet:
      return field->Text().isEmpty();
    case EditMask::Prefix:
      return field->Text() == QLatin1String("/  ");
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
  for (std::size_t i = 0; i + 1 < row.size(); ++i) MoveOnKeyUp(context, row[i], row[i + 1], enterOnly);
  for (std::size_t i = 1; i < row.size(); ++i) OnKeyDown(context, row[i], row[i - 1]);
}

void TMainForm::BuildKeyNavigation() {
  QObject& context = handlerContext_;
  // MEIPC1KeyUp, MEIPC2KeyUp, MEIPC3KeyUp; MEIPC2KeyDown, MEIPC3KeyDown, MEIPC4KeyDown.
  ChainRow(context, ConverterAddressFields(), false);
  // MESMC1KeyUp, MESMC2KeyUp, MESMC3KeyUp; MESMC2KeyDown, MESMC3KeyDown, MESMC4KeyDown.
  ChainRow(context, ConverterMaskFields(), false);
  // The wildcard row moves as the mask row does.
  ChainRow(context, WildcardFields(), false);
  // EIPCB1KeyUp, EIPCB2KeyUp, EIPCB3KeyUp; EIPCB2KeyDown, EIPCB3KeyDown, EIPCB4KeyDown.
  ChainRow(context, BinaryFields(), true);

  // The keys that end a row run the same check and calculation as leaving it.
  CalculateOnKeyUp(context, MEIPC4, [this] { MEIPC1Exit(); });  // MEIPC4KeyUp
  CalculateOnKeyUp(
      context, EIPCH, [this] { EIPCHExit(); }, true);  // EIPCHKeyUp
  CalculateOnKeyUp(
      context, EIPCB4, [this] { EIPCB1Exit(); }, true);         // EIPCB4KeyUp
  CalculateOnKeyUp(context, MESMC4, [this] { MESMC1Exit(); });  // MESMC4KeyUp
  CalculateOnKeyUp(context, MEWC4, [this] { ConvertMaskFromWildcard(true); });
  CalculateOnKeyUp(
      context, MESMCN, [this] { MESMCNExit(); }, true);  // MESMCNKeyUp
}

}  // namespace ventrolis
