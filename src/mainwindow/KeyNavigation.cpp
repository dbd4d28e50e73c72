// Typing addresses the way they are written: Enter or a full stop moves on to
// the next octet field, Backspace in an empty field moves back, and the same
// keys in the last field of a row start the tab's check and calculation.
#include "mainwindow/MainForm.h"

namespace ventrolis {

namespace {

bool IsMoveKey(int key, bool enterOnly) {
  return key == VK_RETURN || (!enterOnly && (key == VK_DECIMAL || key == VK_OEM_PERIOD));
}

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

void TMainForm::MoveOnKeyUp(TMaskEdit* field, TMaskEdit* next, bool enterOnly) {
  field->OnKeyUp = {handlerContext_, [next, enterOnly](int key) {
                      if (IsMoveKey(key, enterOnly)) FocusControl(next);
                    }};
}

void TMainForm::OnKeyDown(TMaskEdit* field, TMaskEdit* previous, std::function<void()> onEnter) {
  field->OnKeyDown = {handlerContext_, [field, previous, onEnter](int key) {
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

void TMainForm::CalculateOnKeyUp(TMaskEdit* field, std::function<void()> calculate, bool enterOnly) {
  field->OnKeyUp = {handlerContext_, [calculate, enterOnly](int key) {
                      if (IsMoveKey(key, enterOnly)) calculate();
                    }};
}

void TMainForm::BuildKeyNavigation() {
  const auto rowOf = [this](const OctetFields& row, bool enterOnly) {
    for (std::size_t i = 0; i + 1 < row.size(); ++i) MoveOnKeyUp(row[i], row[i + 1], enterOnly);
    for (std::size_t i = 1; i < row.size(); ++i) OnKeyDown(row[i], row[i - 1]);
  };
  // The moves of a row: the key-up handlers of its first three fields and the
  // key-down handlers of its last three.
  // ME2KeyUp, ME3KeyUp; ME2KeyDown, ME3KeyDown, ME4KeyDown (ME1KeyUp and ME4KeyUp below).
  rowOf(MaskAddressFields(), false);
  // MEIP1KeyUp, MEIP2KeyUp, MEIP3KeyUp; MEIP2KeyDown, MEIP3KeyDown, MEIP4KeyDown.
  rowOf(SubnetAddressFields(), false);
  // MEIM1KeyUp, MEIM2KeyUp, MEIM3KeyUp; MEIM2KeyDown, MEIM3KeyDown (MEIM1KeyDown and MEIM4KeyDown below).
  rowOf(SubnetMaskFields(), false);
  // MEIPC1KeyUp, MEIPC2KeyUp, MEIPC3KeyUp; MEIPC2KeyDown, MEIPC3KeyDown, MEIPC4KeyDown.
  rowOf(ConverterAddressFields(), false);
  // MESMC1KeyUp, MESMC2KeyUp, MESMC3KeyUp; MESMC2KeyDown, MESMC3KeyDown, MESMC4KeyDown.
  rowOf(ConverterMaskFields(), false);
  // The wildcard row moves as the mask row does.
  rowOf(WildcardFields(), false);
  // EIPCB1KeyUp, EIPCB2KeyUp, EIPCB3KeyUp; EIPCB2KeyDown, EIPCB3KeyDown, EIPCB4KeyDown.
  rowOf(BinaryFields(), true);
  rowOf(PlanNetworkFields(), false);
  MoveOnKeyUp(MEPN4, MEPNN, false);
  OnKeyDown(MEPNN, MEPN4);

  // ME1KeyUp: while its whole content is selected, as when it has just been
  // entered, the first field keeps the focus.
  ME1->OnKeyUp = {handlerContext_, [this](int key) {
                    if (IsMoveKey(key, false) && ME1->SelLength() != 3) FocusControl(ME2);
                  }};
  OnKeyDown(MEIM1, MEIP4);  // MEIM1KeyDown

  // The keys that end a row run the same check and calculation as leaving it.
  CalculateOnKeyUp(ME4, [this] { ME1Exit(); });           // ME4KeyUp
  OnKeyDown(MESupernet, nullptr, [this] { ME1Exit(); });  // MESupernetKeyDown
  CalculateOnKeyUp(MEIP4, [this] { MEIP1Exit(); });       // MEIP4KeyUp
  // Enter is taken when it goes down, the full stops when they come up, so
  // that Enter calculates once.
  MEIM4->OnKeyUp = {handlerContext_, [this](int key) {  // MEIM4KeyUp
                      if (key == VK_DECIMAL || key == VK_OEM_PERIOD) MEIP1Exit();
                    }};
  OnKeyDown(MEIM4, MEIM3, [this] { MEIP1Exit(); });    // MEIM4KeyDown
  OnKeyDown(MEIMN, MEIM4, [this] { MEIMNExit(); });    // MEIMNKeyDown
  OnKeyDown(MES2, nullptr, [this] { MEIP1Exit(); });   // MES2KeyDown
  CalculateOnKeyUp(MEIPC4, [this] { MEIPC1Exit(); });  // MEIPC4KeyUp
  CalculateOnKeyUp(
      EIPCH, [this] { EIPCHExit(); }, true);  // EIPCHKeyUp
  CalculateOnKeyUp(
      EIPCB4, [this] { EIPCB1Exit(); }, true);         // EIPCB4KeyUp
  CalculateOnKeyUp(MESMC4, [this] { MESMC1Exit(); });  // MESMC4KeyUp
  CalculateOnKeyUp(MEWC4, [this] { ConvertMaskFromWildcard(true); });
  CalculateOnKeyUp(
      MESMCN, [this] { MESMCNExit(); }, true);  // MESMCNKeyUp
}

}  // namespace ventrolis
