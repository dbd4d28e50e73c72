// Addresses are copied in one piece ("172.20.30.40", "10.1.0.0/16"): pasted
// or dropped on any octet field of a row, such a text fills the row, and its
// prefix the tab's prefix where the tab has one; then the tab calculates as
// when the row is left. A text with a full stop or a slash that is neither
// changes nothing, rather than leaving its first digits in one field.
#include <optional>

#include "address/Ip.h"
#include "mainwindow/UnitMainForm.h"

namespace ventrolis {

namespace {

struct PastedAddress {
  Address address;
  std::optional<int> prefixLength;
};

std::optional<PastedAddress> ParsePasted(const QString& text) {
  const std::string trimmed = text.trimmed().toStdString();
  if (const auto address = ParseAddress(trimmed)) return PastedAddress{*address, std::nullopt};
  if (const auto prefix = ParsePrefix(trimmed)) return PastedAddress{prefix->Addr(), prefix->Length()};
  return std::nullopt;
}

bool LooksLikeAnAddress(const QString& text) { return text.contains(QLatin1Char('.')) || text.contains('/'); }

void FillRow(const OctetFields& row, Address address) {
  WriteOctets(row, AddressOfOctets({address.Octet(0), address.Octet(1), address.Octet(2), address.Octet(3)}));
}

QString PrefixText(int length) { return QStringLiteral("/") + QString::number(length); }

// onAddress(address, prefix length if one was given) fills and calculates;
// takesPrefix false refuses a prefix, for the rows that hold a mask.
void TakeWholeAddresses(const OctetFields& row, bool takesPrefix,
                        std::function<void(Address, std::optional<int>)> onAddress) {
  for (TMaskEdit* field : row) {
    field->OnPasteText = [takesPrefix, onAddress](const QString& text) {
      const auto pasted = ParsePasted(text);
      if (pasted && (takesPrefix || !pasted->prefixLength)) {
        onAddress(pasted->address, pasted->prefixLength);
        return true;
      }
      return LooksLikeAnAddress(text);
    };
  }
}

}  // namespace

void TMainForm::BuildWholeAddressPaste() {
  // The mask calculator has no prefix of the address: the address part is taken.
  TakeWholeAddresses(MaskAddressFields(), true, [this](Address address, std::optional<int>) {
    FillRow(MaskAddressFields(), address);
    ME1Exit();
  });
  TakeWholeAddresses(SubnetAddressFields(), true, [this](Address address, std::optional<int> length) {
    FillRow(SubnetAddressFields(), address);
    if (!length) return MEIP1Exit();
    MEIMN->SetText(PrefixText(*length));
    MEIMNExit();
  });
  TakeWholeAddresses(SubnetMaskFields(), false, [this](Address mask, std::optional<int>) {
    FillRow(SubnetMaskFields(), mask);
    MEIP1Exit();
  });
  TakeWholeAddresses(ConverterAddressFields(), true, [this](Address address, std::optional<int> length) {
    FillRow(ConverterAddressFields(), address);
    MEIPC1Exit();
    if (!length) return;
    MESMCN->SetText(PrefixText(*length));
    MESMCNExit();
  });
  TakeWholeAddresses(PlanNetworkFields(), true, [this](Address address, std::optional<int> length) {
    FillRow(PlanNetworkFields(), address);
    if (length) MEPNN->SetText(PrefixText(*length));
  });
  TakeWholeAddresses(ConverterMaskFields(), false, [this](Address mask, std::optional<int>) {
    FillRow(ConverterMaskFields(), mask);
    MESMC1Exit();
  });
}

}  // namespace ventrolis
