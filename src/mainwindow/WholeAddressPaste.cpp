/*
 * Lets a whole address be pasted on any octet field of a row. TakeWholeAddresses gives each field
 * the same handler, which tries the text as a bare address, then as a prefix, then as an address
 * with a dotted mask, and passes the result to onAddress. The handler returns true when the field
 * has nothing left to do, and false for up to three digits, which the field then pastes itself.
 */
#include "mainwindow/WholeAddressPaste.h"

#include <QRegularExpression>
#include <QStringList>
#include <algorithm>
#include <optional>

#include "address/calc/Calculators.h"
#include "address/value/Ip.h"

namespace ventrolis {

namespace {

struct PastedAddress {
  Address address;
  std::optional<PastedMask> mask;
};

// An address and its dotted mask, after a slash or blanks; a mask that is not
// contiguous makes it no address at all, as two addresses side by side are not.
std::optional<PastedAddress> ParseWithDottedMask(const QString& text) {
  static const QRegularExpression separator(QStringLiteral("\\s*/\\s*|\\s+"));
  const QStringList parts = text.split(separator);
  if (parts.size() != 2) return std::nullopt;
  const auto address = ParseAddress(Str(parts[0]));
  const auto mask = ParseAddress(Str(parts[1]));
  const auto length = mask ? LengthOfMask(mask->Value()) : std::nullopt;
  if (!address || !length) return std::nullopt;
  return PastedAddress{*address, PastedMask{*length, true}};
}

std::optional<PastedAddress> ParsePasted(const QString& text) {
  const QString trimmed = text.trimmed();
  if (const auto address = ParseAddress(Str(trimmed))) return PastedAddress{*address, std::nullopt};
  if (const auto prefix = ParsePrefix(Str(trimmed))) return PastedAddress{prefix->Addr(), PastedMask{prefix->Length()}};
  return ParseWithDottedMask(trimmed);
}

bool IsOctetText(const QString& text) {
  const QString digits = text.trimmed();
  return !digits.isEmpty() && digits.size() <= 3 &&
         std::all_of(digits.begin(), digits.end(), [](QChar c) { return c.isDigit(); });
}

}  // namespace

void FillRow(const OctetFields& row, Address address) { WriteTexts(row, FieldOctets(address)); }

void TakeWholeAddresses(QObject& context, const OctetFields& row, bool takesMask,
                        std::function<void(Address, std::optional<PastedMask>)> onAddress) {
  for (TMaskEdit* field : row) {
    field->OnPasteText = {context, [takesMask, onAddress](const QString& text) {
                            const auto pasted = ParsePasted(text);
                            if (pasted && (takesMask || !pasted->mask)) {
                              onAddress(pasted->address, pasted->mask);
                              return true;
                            }
                            return !IsOctetText(text);
                          }};
  }
}

}  // namespace ventrolis
