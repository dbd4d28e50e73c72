#include "mainwindow/WholeAddressPaste.h"

#include <optional>

#include "address/calc/Calculators.h"
#include "address/text/Chars.h"
#include "address/value/Ip.h"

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

bool IsOctetText(const QString& text) {
  const std::string typed = text.toStdString();
  const std::string_view digits = TrimBlanks(typed);
  return digits.size() <= 3 && IsAllDigits(digits);
}

}  // namespace

void FillRow(const OctetFields& row, Address address) { WriteTexts(row, FieldOctets(address)); }

void TakeWholeAddresses(QObject& context, const OctetFields& row, bool takesPrefix,
                        std::function<void(Address, std::optional<int>)> onAddress) {
  for (TMaskEdit* field : row) {
    field->OnPasteText = {context, [takesPrefix, onAddress](const QString& text) {
                            const auto pasted = ParsePasted(text);
                            if (pasted && (takesPrefix || !pasted->prefixLength)) {
                              onAddress(pasted->address, pasted->prefixLength);
                              return true;
                            }
                            return !IsOctetText(text);
                          }};
  }
}

}  // namespace ventrolis
