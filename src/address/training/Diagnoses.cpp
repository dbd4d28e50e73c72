/*
 * Builds the feedback sentences that carry numbers: BlockStep works out which octet a prefix
 * length falls in and how far apart its networks lie, and NotABoundary puts that into words with
 * the help of OctetName.
 */
#include "address/training/Diagnoses.h"

#include <array>

#include "address/value/Ip.h"

namespace ventrolis::training::Diagnoses {

OctetStep BlockStep(int length) {
  // /8, /16, /24 step through the octet they end; /0 and /32 have none
  // beyond the first and the last.
  const int octet = length <= 0 ? 0 : (length - 1) / 8;
  // The prefix bits that fall in this octet: /21 has 5 in octet 2, leaving 3 and a step of 8.
  const int bitsInOctet = length - 8 * octet;
  return {octet, 1u << (8 - bitsInOctet)};
}

// octet must be 0 to 3; it is used as an index without a check.
std::string_view OctetName(int octet) {
  static constexpr std::array<std::string_view, 4> Names{"premier", "deuxième", "troisième", "quatrième"};
  return Names[static_cast<std::size_t>(octet)];
}

std::string CoverIsNotExact(std::uint64_t outside) {
  return "le réseau englobant n'est pas un résumé exact : il ajoute " + AddressCount(outside);
}

std::string NotABoundary(int length) {
  const std::string head = "ce n'est pas une frontière de bloc : ";
  // Whole octets only: /16 leaves two host octets and gives ".0.0".
  if (length % 8 == 0) {
    std::string zeros;
    for (int octet = length / 8; octet < 4; ++octet) zeros += ".0";
    return head + "un réseau /" + std::to_string(length) + " finit par " + zeros;
  }
  const OctetStep step = BlockStep(length);
  std::string text =
      head + "les réseaux /" + std::to_string(length) + " commencent à un multiple de " + std::to_string(step.size);
  if (step.octet < 3) text += " dans le " + std::string(OctetName(step.octet)) + " octet";
  return text;
}

}  // namespace ventrolis::training::Diagnoses
