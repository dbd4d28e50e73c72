/*
 * Holds what the makers of exercises build with: fields and their known mistakes, short texts,
 * host addresses and the AND step. A maker creates a field with its key first and adds mistakes
 * after, because AddMistake compares each one with the key.
 */
#include "address/training/Making.h"

#include <algorithm>
#include <array>

#include "address/calc/ClassTable.h"
#include "address/training/AnswerText.h"

namespace ventrolis::training::detail {

Field MakeField(std::string id, std::string label, Notation notation, std::string answer) {
  Field field;
  field.id = std::move(id);
  field.label = std::move(label);
  field.notation = notation;
  field.answer = std::move(answer);
  return field;
}

// Values are compared as Canonical reads them, so two spellings of one answer count once; a value
// the field's notation can't read is dropped. The first diagnosis given for a reading stays, so
// the order of calls matters.
void AddMistake(Field& field, const std::string& value, std::string_view diagnosis) {
  const auto read = Canonical(field, value);
  if (!read || read == Canonical(field, field.answer)) return;
  for (const Mistake& known : field.mistakes)
    if (Canonical(field, known.value) == read) return;
  field.mistakes.push_back({value, std::string(diagnosis)});
}

std::string MaskText(int length) { return ToString(Address(MaskOfLength(length))); }

std::string Ordinal(std::uint64_t n) { return std::to_string(n) + (n == 1 ? "er" : "e"); }

std::string PowerText(int exponent) { return "2^" + std::to_string(exponent); }

std::string JoinedWithAnd(const std::vector<std::string>& items) {
  std::string text;
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (i > 0) text += i + 1 == items.size() ? " et " : ", ";
    text += items[i];
  }
  return text;
}

namespace {

// A block a course draws host addresses from: its first address and length.
struct AddressPool {
  Address first;
  int length;
};

// clang-format off
constexpr std::array<AddressPool, 3> PrivatePools{{
  {Address(192, 168, 0, 0), 16}, {Address(10, 0, 0, 0), 8}, {Address(172, 16, 0, 0), 12},
}};
constexpr std::array<AddressPool, 6> PublicPools{{
  {Address(12, 0, 0, 0), 6}, {Address(80, 0, 0, 0), 4}, {Address(130, 0, 0, 0), 7},
  {Address(145, 0, 0, 0), 8}, {Address(193, 0, 0, 0), 8}, {Address(212, 0, 0, 0), 6},
}};
// clang-format on

}  // namespace

Address HostAddress(Draw& draw) {
  const bool isPrivate = draw.level == 1 ? !draw.random.OneIn(4) : draw.random.OneIn(2);
  const AddressPool& pool = isPrivate ? draw.random.Pick(std::span<const AddressPool>(PrivatePools))
                                      : draw.random.Pick(std::span<const AddressPool>(PublicPools));
  const std::uint32_t hostBits = ~MaskOfLength(pool.length);
  // Neither the pool's first nor its last address: a host of some network.
  const std::uint32_t offset = 1 + static_cast<std::uint32_t>(draw.random.Below(std::uint64_t{hostBits} - 1));
  return Address(pool.first.Value() | offset);
}

BitsStep AndStep(Address address, int length) {
  // Make's result is read unchecked: the caller must pass a length valid for IPv4.
  const Prefix network = *Prefix::Make(address, length);
  return {{{"adresse", address.Value()}, {"masque", network.Mask()}, {"ET : réseau", network.Network().Value()}},
          FillBitRoles(ClassOfBits(address), length)};
}

}  // namespace ventrolis::training::detail
