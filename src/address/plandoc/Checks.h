// The checks a block's values pass, in a file as in an edit: each fault is its
// French reason, values quoted as the harmless-text rule shows them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "address/plandoc/Document.h"

namespace ventrolis::plandoc {

// The values of a block, as a fault names where it stands.
enum class Field { Prefix, Name, State, Vlan, Gateway, Dhcp, Reserved, Note, Fixed, Blocks };
// The file's key of a field (`passerelle`).
std::string_view FieldKey(Field field);

struct ValueFault {
  Field field;
  std::size_t index = 0;  // the range's, for Dhcp and Reserved
  std::string reason;
};

// « le nom dépasse 100 caractères », « caractère de contrôle U+001B dans le
// nom »; a line feed is allowed in a note, a tab in both.
std::optional<std::string> NameFault(std::string_view name);
std::optional<std::string> NoteFault(std::string_view note);
// A document's title: any length, no control character but a tab.
std::optional<std::string> TitleFault(std::string_view title);
// « le VLAN doit être un entier de 1 à 4094 (lu : 5000) »; read is the value
// as written.
std::optional<std::string> VlanFault(std::int64_t vlan, std::string_view read);
// « 10.0.1.0/23 a des bits d'hôte (le bloc est 10.0.0.0/23) ».
std::optional<std::string> HostBitsFault(const Net& net, U128 givenAddress);

// The gateway and the ranges against the block and one another.
std::vector<ValueFault> CheckValues(const Block& block);

// « 10.1.0.0/24 n'est pas dans le bloc parent 10.0.0.0/16 », or the one for
// a child as large as its parent; empty when child fits.
std::optional<std::string> ParentFault(const Net& child, const Net& parent);
// « 10.0.0.128/25 chevauche 10.0.0.0/24 (PATH) ».
std::string OverlapFault(const Net& block, const Net& other, std::string_view otherPath);

// For each block of sorted siblings, the index of an earlier one it overlaps
// (the widest reaching it), or none; siblings in any order.
std::vector<std::optional<std::size_t>> Overlaps(const std::vector<Net>& siblings);

// Each block of one family with a VLAN already used by another of the family,
// in the order visited: « le VLAN 10 sert aussi à 10.20.1.0/24 ».
class VlanUse {
 public:
  std::optional<std::string> Use(const Net& net, int vlan);

 private:
  std::vector<std::optional<Net>> first_[2] = {std::vector<std::optional<Net>>(MaxVlan + 1),
                                               std::vector<std::optional<Net>>(MaxVlan + 1)};
};

// Every check of a block that its place needs: its values, within its parent
// (or none for a root), beside its siblings (every other child of the parent,
// in address order), around its children (given apart, as an edit keeps them
// where they are). The first reason, or empty.
std::optional<std::string> BlockFault(const Block& block, std::span<const Block> children, const Net* parent,
                                      const std::vector<Block>& siblings, std::size_t self);

// The JSON type names of the wrong-type reason: « un texte est attendu (lu :
// un nombre) ».
enum class JsonType { Text, Number, Boolean, Array, Object, Null };
std::string TypeFault(JsonType expected, JsonType read);

// Counts code points of well-formed UTF-8; the caller's text is.
std::size_t CharacterCount(std::string_view text);

}  // namespace ventrolis::plandoc
