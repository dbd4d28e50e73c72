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
  // ME2KeyUp, ME3KeyUp; ME2KeyDown, ME3KeyDown, ME4KeyDown (ME1KeyUp and ME4KeyUp below).
  ChainRow(context, MaskAddressFields(), false);
  // MEIP1KeyUp, MEIP2KeyUp, MEIP3KeyUp; MEIP2KeyDown, MEIP3KeyDown, MEIP4KeyDown.
  ChainRow(context, SubnetAddressFields(), false);
  // MEIM1KeyUp, MEIM2KeyUp, MEIM3KeyUp; MEIM2KeyDown, MEIM3KeyDown (MEIM1KeyDown and MEIM4KeyDown below).
  ChainRow(context, SubnetMaskFields(), false);
  // MEIPC1KeyUp, MEIPC2KeyUp, MEIPC3KeyUp; MEIPC2KeyDown, MEIPC3KeyDown, MEIPC4KeyDown.
  ChainRow(context, ConverterAddressFields(), false);
  // MESMC1KeyUp, MESMC2KeyUp, MESMC3KeyUp; MESMC2KeyDown, MESMC3KeyDown, MESMC4KeyDown.
  ChainRow(context, ConverterMaskFields(), false);
  // The wildcard row moves as the mask row does.
  ChainRow(context, WildcardFields(), false);
  // EIPCB1KeyUp, EIPCB2KeyUp, EIPCB3KeyUp; EIPCB2KeyDown, EIPCB3KeyDown, EIPCB4KeyDown.
  ChainRow(context, BinaryFields(), true);

  // ME1KeyUp: while its whole content is selected, as when it has just been
  // entered, the first field keeps the focus.
  ME1->OnKeyUp = {handlerContext_, [this](int key) {
                    if (IsMoveKey(key, false) && ME1->SelLength() != 3) FocusControl(ME2);
                  }};
  OnKeyDown(context, MEIM1, MEIP4);  // MEIM1KeyDown

  // The keys that end a row run the same check and calculation as leaving it.
  CalculateOnKeyUp(context, ME4, [this] { ME1Exit(); });           // ME4KeyUp
  OnKeyDown(context, MESupernet, nullptr, [this] { ME1Exit(); });  // MESupernetKeyDown
  CalculateOnKeyUp(context, MEIP4, [this] { MEIP1Exit(); });       // MEIP4KeyUp
  // Enter is taken when it goes down, the full stops when they come up, so
  // that Enter calculates once.
  MEIM4->OnKeyUp = {handlerContext_, [this](int key) {  // MEIM4KeyUp
                      if (key == VK_DECIMAL || key == VK_OEM_PERIOD) MEIP1Exit();
                    }};
  OnKeyDown(context, MEIM4, MEIM3, [this] { MEIP1Exit(); });    // MEIM4KeyDown
  OnKeyDown(context, MEIMN, MEIM4, [this] { MEIMNExit(); });    // MEIMNKeyDown
  OnKeyDown(context, MES2, nullptr, [this] { MEIP1Exit(); });   // MES2KeyDown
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
