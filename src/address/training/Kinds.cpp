/*
 * Looks exercise kinds up in KindNames, both ways, and puts a series' conventions into words. IdOf
 * and NameOf reach a row through Entry, which uses the kind's number as the index; InKindOrder
 * therefore makes the build fail if the rows stop following the enum. KindOfId searches by id
 * instead, and ConventionsText joins the three single texts.
 */
#include "address/training/Kinds.h"

#include <algorithm>

namespace ventrolis::training {

namespace {

constexpr bool InKindOrder() {
  for (std::size_t i = 0; i < KindNames.size(); ++i)
    if (static_cast<std::size_t>(KindNames[i].kind) != i) return false;
  return true;
}
static_assert(InKindOrder(), "KindNames is read by a kind's number");

const KindName& Entry(Kind kind) { return KindNames[static_cast<std::size_t>(kind)]; }

}  // namespace

std::string_view IdOf(Kind kind) { return Entry(kind).id; }
std::string_view NameOf(Kind kind) { return Entry(kind).name; }

// The id must match exactly, case included: « Masque » finds nothing and gives nullopt, as does an
// empty text.
std::optional<Kind> KindOfId(std::string_view id) {
  const auto found = std::find_if(KindNames.begin(), KindNames.end(), [&](const KindName& k) { return k.id == id; });
  if (found == KindNames.end()) return std::nullopt;
  return found->kind;
}

std::string_view SubnetZeroText(const Conventions& conventions) {
  return conventions.noSubnetZero ? "sous-réseau zéro exclu" : "sous-réseau zéro permis";
}

std::string_view LinksText(const Conventions& conventions) {
  return conventions.links31 ? "liaisons en /31" : "liaisons en /30";
}

std::string_view OrderText(const Conventions& conventions) {
  return conventions.inputOrder ? "dans l'ordre saisi" : "le plus grand d'abord";
}

std::string ConventionsText(const Conventions& conventions) {
  return std::string(SubnetZeroText(conventions)) + " ; " + std::string(LinksText(conventions)) + " ; " +
         std::string(OrderText(conventions));
}

}  // namespace ventrolis::training
