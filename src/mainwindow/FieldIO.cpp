#include "mainwindow/FieldIO.h"

#include "forms/Dialogs.h"

namespace ventrolis {

std::optional<std::int32_t> ReadOctet(const TMaskEdit* field, std::int32_t lo, std::int32_t hi) {
  try {
    return StrToIntRange(RemoveDots(RemoveSpaces(Str(field->Text()))), lo, hi);
  } catch (const Exception&) {
    return std::nullopt;
  }
}

std::optional<std::int32_t> ReadPrefix(const TMaskEdit* field) {
  return ReadCount(QStr(RemoveSpaces(Str(field->Text().mid(1, 2)))));
}

std::optional<std::int32_t> ReadCount(const QString& text) {
  try {
    return StrToInt(Str(text));
  } catch (const Exception&) {
    return std::nullopt;
  }
}

bool ReadAddress(const OctetFields& fields, const QString& warning, ipaddr& address) {
  std::array<std::uint8_t, 4> octets{};
  for (std::size_t i = 0; i < fields.size(); ++i) {
    const auto value = ReadOctet(fields[i]);
    if (!value) {
      Warn(warning, fields[i]);
      return false;
    }
    octets[i] = static_cast<std::uint8_t>(*value);
  }
  address = AddressOfOctets(octets);
  return true;
}

ipaddr AddressOfOctets(const std::array<std::uint8_t, 4>& octets) {
  ipaddr address;
  address.Octet1 = octets[0];
  address.Octet2 = octets[1];
  address.Octet3 = octets[2];
  address.Octet4 = octets[3];
  OctetsToAddress(address);
  return address;
}

std::array<std::uint8_t, 4> Octets(const ipaddr& address) {
  return {address.Octet1, address.Octet2, address.Octet3, address.Octet4};
}

void WriteOctets(const OctetFields& fields, const ipaddr& address) {
  const auto octets = Octets(address);
  for (std::size_t i = 0; i < fields.size(); ++i) fields[i]->SetText(QStr(PadTo3(std::to_string(octets[i]))));
}

void CopyTexts(const OctetFields& from, const OctetFields& to) {
  for (std::size_t i = 0; i < from.size(); ++i) to[i]->SetText(from[i]->Text());
}

void Warn(const QString& text, QWidget* field) {
  MessageDlg(text, TMsgDlgType::mtWarning, mbOK);
  FocusControl(field);
}

}  // namespace ventrolis
