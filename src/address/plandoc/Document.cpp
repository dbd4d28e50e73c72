/*
 * Converts networks and addresses between text, the IP value types and the 128-bit Net, and finds
 * blocks in the document's tree. A block is named by its path of indexes: FindHolder builds one
 * with a binary search at each level, and BlockAt and ChildrenAt follow one back down. The
 * searches rely on siblings being sorted and disjoint, which nothing here verifies. Inserting or
 * removing a sibling can leave an earlier path pointing at another block.
 */
#include "address/plandoc/Document.h"

#include <algorithm>
#include <array>

#include "address/value/Ip6.h"

namespace ventrolis::plandoc {

Net MakeNet(bool v6, U128 first, int length) {
  Net net{v6, first, length};
  net.first = first & ~net.LastOffset();
  return net;
}

Net NetOf(const Prefix& prefix) { return MakeNet(false, U128(prefix.Addr().Value()), prefix.Length()); }
Net NetOf(const Prefix6& prefix) { return MakeNet(true, prefix.Addr().Value(), prefix.Length()); }

// Takes the low 32 bits and dereferences Make's result unchecked, so net must be IPv4 with a
// length valid for it. Prefix6Of likewise needs an IPv6 net.
Prefix Prefix4Of(const Net& net) {
  return *Prefix::Make(Address(static_cast<std::uint32_t>(net.first.Low())), net.length);
}
Prefix6 Prefix6Of(const Net& net) { return *Prefix6::Make(Address6(net.first), net.length); }

std::string NetText(const Net& net) { return net.v6 ? ToString(Prefix6Of(net)) : ToString(Prefix4Of(net)); }

std::string AddressText(bool v6, U128 address) {
  return v6 ? ToString(Address6(address)) : ToString(Address(static_cast<std::uint32_t>(address.Low())));
}

// A colon selects the IPv6 parser. The returned Net has its host bits dropped, so givenAddress is
// what lets HostBitsFault see them; it is left untouched on failure.
std::optional<Net> ParseNet(std::string_view text, U128* givenAddress) {
  if (text.find('/') == std::string_view::npos) return std::nullopt;
  if (text.find(':') != std::string_view::npos) {
    const auto prefix = ParsePrefix6(text);
    if (!prefix) return std::nullopt;
    if (givenAddress) *givenAddress = prefix->Addr().Value();
    return NetOf(*prefix);
  }
  const auto prefix = ParsePrefix(text);
  if (!prefix) return std::nullopt;
  if (givenAddress) *givenAddress = U128(prefix->Addr().Value());
  return NetOf(*prefix);
}

// The family comes from the caller, not from the text, so an address is read as one of its block's
// family.
std::optional<U128> ParseAddressOf(bool v6, std::string_view text) {
  if (v6) {
    const auto address = ParseAddress6(text);
    if (!address) return std::nullopt;
    return address->Value();
  }
  const auto address = ParseAddress(text);
  if (!address) return std::nullopt;
  return U128(address->Value());
}

std::string RangeText(bool v6, const AddressRange& range) {
  return AddressText(v6, range.first) + "-" + AddressText(v6, range.last);
}

std::string RangesText(bool v6, const std::vector<AddressRange>& ranges) {
  std::string text;
  for (const AddressRange& range : ranges) {
    if (!text.empty()) text += ", ";
    text += RangeText(v6, range);
  }
  return text;
}

namespace {

struct StateNames {
  std::string_view key;
  std::string_view label;
};
// In the order of State: StateKey and StateLabel index by its value, and StateOfKey casts the
// index back.
constexpr std::array<StateNames, 4> States{{
    {"actif", "En service"},
    {"prevu", "Prévu"},
    {"reserve", "Réservé"},
    {"obsolete", "Obsolète"},
}};

// One body for const and mutable trees, auto& keeping the constness of roots. Indexes are not
// checked, so the path must come from this tree as it stands.
template <class Blocks>
auto& ChildrenOf(Blocks& roots, std::span<const std::size_t> path) {
  auto* level = &roots;
  for (const std::size_t i : path) level = &(*level)[i].children;
  return *level;
}

// The sibling whose block may hold net: the last one starting at or before it.
std::optional<std::size_t> CandidateIndex(const std::vector<Block>& siblings, const Net& net) {
  const auto after = std::upper_bound(siblings.begin(), siblings.end(), net, [](const Net& n, const Block& b) {
    return std::pair(n.v6, n.first) < std::pair(b.net.v6, b.net.first);
  });
  // Siblings are disjoint, so if the last one starting at or before net does not hold it, no other
  // does. An IPv6 net may land on the last IPv4 block, which Holds refuses by family.
  if (after == siblings.begin()) return std::nullopt;
  const auto index = static_cast<std::size_t>(after - siblings.begin() - 1);
  if (!siblings[index].net.Holds(net)) return std::nullopt;
  return index;
}

}  // namespace

std::string_view StateKey(State state) { return States[static_cast<std::size_t>(state)].key; }
std::string_view StateLabel(State state) { return States[static_cast<std::size_t>(state)].label; }

std::optional<State> StateOfKey(std::string_view key) {
  for (std::size_t i = 0; i < States.size(); ++i)
    if (States[i].key == key) return static_cast<State>(i);
  return std::nullopt;
}

// A field added to Block must be tested here too, or a block carrying it would still count as
// bare.
bool Block::IsBare() const {
  return name.empty() && state == State::Active && vlan == 0 && !gateway && dhcp.empty() && reserved.empty() &&
         note.empty() && !fixed && children.empty() && extras.empty();
}

// Walks to the list holding the block, then takes the last index in it. The path must not be
// empty: size() - 1 would wrap and back() would have nothing to read.
const Block& BlockAt(const Document& document, std::span<const std::size_t> path) {
  return ChildrenOf(document.roots, path.first(path.size() - 1))[path.back()];
}
Block& BlockAt(Document& document, std::span<const std::size_t> path) {
  return ChildrenOf(document.roots, path.first(path.size() - 1))[path.back()];
}
std::vector<Block>& ChildrenAt(Document& document, std::span<const std::size_t> path) {
  return ChildrenOf(document.roots, path);
}
const std::vector<Block>& ChildrenAt(const Document& document, std::span<const std::size_t> path) {
  return ChildrenOf(document.roots, path);
}

std::optional<BlockPath> FindHolder(const Document& document, const Net& net) {
  BlockPath path;
  const std::vector<Block>* level = &document.roots;
  while (const auto index = CandidateIndex(*level, net)) {
    path.push_back(*index);
    level = &(*level)[*index].children;
  }
  if (path.empty()) return std::nullopt;
  return path;
}

// Children are smaller than their parent, so a block equal to net is the deepest that holds it,
// and comparing that one is enough.
std::optional<BlockPath> FindBlock(const Document& document, const Net& net) {
  auto path = FindHolder(document, net);
  if (!path || BlockAt(document, *path).net != net) return std::nullopt;
  return path;
}

// Compares whole nets, length included, so a wider block goes before a narrower one at the same
// start. If net is already there, its own index is returned.
std::size_t InsertionIndex(const std::vector<Block>& siblings, const Net& net) {
  return static_cast<std::size_t>(
      std::lower_bound(siblings.begin(), siblings.end(), net, [](const Block& b, const Net& n) { return b.net < n; }) -
      siblings.begin());
}

// Recurses one call deep for each level of nesting, which the rule of smaller children bounds at
// MaxDepth.
std::size_t CountBlocks(const std::vector<Block>& blocks) {
  std::size_t count = blocks.size();
  for (const Block& block : blocks) count += CountBlocks(block.children);
  return count;
}

}  // namespace ventrolis::plandoc
