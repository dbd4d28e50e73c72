// The converters tab: one address in dotted, hexadecimal and binary notation,
// one mask in dotted, prefix and wildcard notation, each rewritten from the
// one edited, and what the address and mask tell: its address space and
// reverse DNS zone.
#pragma once

#include <QGroupBox>
#include <QObject>
#include <QPlainTextEdit>
#include <QString>
#include <functional>
#include <initializer_list>
#include <optional>

#include "address/calc/Calculators.h"
#include "address/value/Ip.h"
#include "forms/Controls.h"
#include "forms/MaskEdit.h"
#include "mainwindow/FieldIO.h"
#include "mainwindow/TabFrame.h"

namespace ventrolis {

// The window's part in the converters' work: the push of a converted address,
// and of a converted mask as the user wrote it, into the other tabs.
struct ConverterHooks {
  std::function<void()> pushAddress;
  std::function<void(MaskSource)> pushMask;
  // Opens the training window, which is the main window's.
  std::function<void()> openTraining;
};

class TConvertTab {
 public:
  TConvertTab(const TabFrame& frame, ConverterHooks hooks);

  // What the pushes between the tabs may ask of it.
  void ConvertFromDecimal(bool propagate);
  void ConvertMaskFromDotted(bool propagate);
  OctetTexts AddressTexts() const;
  OctetTexts MaskTexts() const;
  QString PrefixShown() const;
  void ReceiveAddress(const OctetTexts& texts);
  void ReceiveMask(const OctetTexts& texts);

 private:
  OctetFields AddressFields() const { return {MEIPC1, MEIPC2, MEIPC3, MEIPC4}; }
  OctetFields MaskFields() const { return {MESMC1, MESMC2, MESMC3, MESMC4}; }
  OctetFields BinaryFields() const { return {EIPCB1, EIPCB2, EIPCB3, EIPCB4}; }
  OctetFields WildcardFields() const { return {MEWC1, MEWC2, MEWC3, MEWC4}; }
  void BuildLayout(QWidget* page);
  void Connect(const TabFrame& frame);
  void BuildKeyNavigation();
  void BuildWholeAddressPaste();
  void NameControlsForScreenReaders();

  bool CheckDecimalFields();
  bool CheckHexField();
  bool CheckBinaryFields();
  void ConvertFromHex();
  void ConvertFromBinary();
  bool CheckMaskOctetFields();
  bool CheckMaskBitsField();
  void ConvertMaskFromBits(bool propagate);
  void ConvertMaskFromWildcard(bool propagate);
  void ShowMaskConversion(const MaskConversion& conversion);
  void TellMaskReason(TMaskEdit* field, const QString& reason);
  void ShowAddressFacts();
  void ForgetConverterAddress();
  void ForgetConverterMask();
  void WriteAddressNotations(const AddressConversion& conversion, bool decimal, bool hex, bool binary);
  static void ClearFields(std::initializer_list<TMaskEdit*> fields);
  OctetTexts ShownWildcard() const;

  void MEIPC1Exit();
  void EIPCHExit();
  void EIPCB1Exit();
  void MESMC1Exit();
  void MESMCNExit();
  void MEWC1Exit();

  ConverterHooks hooks_;
  QGroupBox* GBIPC;
  TLabel *Label22, *Label25, *Label26, *Label30, *Label31;
  TMaskEdit *MEIPC1, *MEIPC2, *MEIPC3, *MEIPC4, *EIPCH, *EIPCB1, *EIPCB2, *EIPCB3, *EIPCB4;
  QPlainTextEdit *EASC, *EDNSC;
  TButton *BCovertIPC1, *BCovertIPC2, *BCovertIPC3;
  QGroupBox* GBSMC;
  TLabel *Label23, *Label24, *Label32;
  TMaskEdit *MESMC1, *MESMC2, *MESMC3, *MESMC4, *MESMCN, *MEWC1, *MEWC2, *MEWC3, *MEWC4;
  TButton *BConvertSMC1, *BConvertSMC2, *BTraining, *Button4, *Button5;
  // The last converted address and mask length, which the address space and
  // the reverse zone describe.
  std::optional<Address> converterAddress_;
  std::optional<int> converterLength_;
  // What every handler of the tab is bound to; see forms/Handlers.h.
  QObject handlerContext_;
};

}  // namespace ventrolis
