// Reading and writing the field texts the way every tab does.
#pragma once

#include <QString>
#include <array>
#include <optional>
#include <string>

#include "address/UnitGlobal.h"
#include "forms/Controls.h"
#include "forms/MaskEdit.h"

namespace ventrolis {

using OctetFields = std::array<TMaskEdit*, 4>;

inline std::string Str(const QString& text) { return text.toStdString(); }
inline QString QStr(const std::string& text) { return QString::fromStdString(text); }

// Spaces and full stops removed, then a decimal integer in lo..hi.
std::optional<std::int32_t> ReadOctet(const TMaskEdit* field, std::int32_t lo = 0, std::int32_t hi = 255);
// The digits after the "/" of a prefix field, spaces removed.
std::optional<std::int32_t> ReadPrefix(const TMaskEdit* field);
// A count as typed, with no range.
std::optional<std::int32_t> ReadCount(const QString& text);

// The four octets as an address; on the first bad field, the warning box and
// the focus to that field.
bool ReadAddress(const OctetFields& fields, const QString& warning, ipaddr& address);
// Each octet padded to the field's three characters.
void WriteOctets(const OctetFields& fields, const ipaddr& address);
void CopyTexts(const OctetFields& from, const OctetFields& to);
std::array<std::uint8_t, 4> Octets(const ipaddr& address);
// An address (Bits and Dotted too) from its four octets.
ipaddr AddressOfOctets(const std::array<std::uint8_t, 4>& octets);

// The warning box, then the focus to the field it is about.
void Warn(const QString& text, QWidget* field);

}  // namespace ventrolis
