// The known mistakes a wrong answer is recognised as, in the words a teacher
// writes them in the margin.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace ventrolis::training::Diagnoses {

inline constexpr std::string_view ForgotReserved = "oubli des deux adresses réservées (réseau et broadcast)";
inline constexpr std::string_view MinusTwoRule = "règle 2^n − 2 appliquée alors que le sous-réseau zéro est permis";
inline constexpr std::string_view SubnetZeroUsed = "sous-réseau zéro utilisé alors qu'il est exclu";
inline constexpr std::string_view NextNetwork = "c'est l'adresse du réseau suivant, pas le broadcast";
inline constexpr std::string_view ClassMask = "masque de la classe au lieu du masque de sous-réseau";
inline constexpr std::string_view WildcardForMask = "masque inverse écrit à la place du masque";
inline constexpr std::string_view MaskForWildcard = "masque écrit à la place du masque inverse";
inline constexpr std::string_view UniversalLocalBit = "bit U/L non inversé";
inline constexpr std::string_view NotLongestRun = "groupe de zéros abrégé qui n'est pas le plus long";
inline constexpr std::string_view LaterEqualRun =
    "deux suites de zéros aussi longues l'une que l'autre : c'est la première qui s'abrège";
inline constexpr std::string_view SingleZeroGroup = "« :: » pour un seul groupe de zéros";
inline constexpr std::string_view RunNotShortened = "suite de groupes de zéros non abrégée par « :: »";
inline constexpr std::string_view LeadingZeros = "zéros de tête gardés dans un groupe";
inline constexpr std::string_view UpperCase =
    "chiffres hexadécimaux en majuscules : la RFC 5952 les veut en minuscules";
inline constexpr std::string_view NibblesInOrder = "quartets dans l'ordre direct au lieu de l'ordre inverse";
inline constexpr std::string_view OctetsInOrder = "octets dans l'ordre direct au lieu de l'ordre inverse";
inline constexpr std::string_view Unanswered = "sans réponse";
inline constexpr std::string_view Unreadable = "réponse illisible dans cette notation";

// « le réseau englobant n'est pas un résumé exact : il ajoute 512 adresses ».
std::string CoverIsNotExact(std::uint64_t outside);

// « ce n'est pas une frontière de bloc : les réseaux /27 commencent à un
// multiple de 32 », and for a length off the last octet, the octet where the
// block's size counts: « … à un multiple de 8 dans le troisième octet »; at
// an octet's end, the zero octets: « … un réseau /24 finit par .0 ».
std::string NotABoundary(int length);

// The octet (0 to 3) whose value the block's boundaries step through, and the
// step: /21 steps by 8 in octet 2; /16 by 1 in octet 1.
struct OctetStep {
  int octet;
  std::uint32_t size;
};
OctetStep BlockStep(int length);

// « premier », « deuxième », « troisième », « quatrième ».
std::string_view OctetName(int octet);

}  // namespace ventrolis::training::Diagnoses
