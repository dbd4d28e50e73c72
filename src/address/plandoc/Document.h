// The address plan as a document: blocks of either family in a tree (the
// roots, each block's children inside it), each with the values a network
// team keeps about it. Free space is never held: it is what a block's
// children leave of it. No Qt; plain values, copied and compared whole.
#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "address/value/Ip.h"
#include "address/value/Ip6.h"

namespace ventrolis::plandoc {

// A block of either family, its addresses held in 128 bits (an IPv4 address
// in the low 32), so that one routine walks, compares and splits both.
struct Net {
  bool v6 = false;
  U128 first;  // no host bits
  int length = 0;

  constexpr int Bits() const { return v6 ? MaxPrefixLength6 : MaxPrefixLength; }
  constexpr int HostBits() const { return Bits() - length; }
  // Size - 1, which holds 2^128 - 1 where the size of ::/0 would not fit.
  constexpr U128 LastOffset() const { return (U128(1) << HostBits()).SubOne(); }
  constexpr U128 Last() const { return first | LastOffset(); }
  constexpr bool Holds(U128 address) const { return first <= address && address <= Last(); }
  // Of the same family and wholly inside (itself included).
  constexpr bool Holds(const Net& n) const { return n.v6 == v6 && n.length >= length && Holds(n.first); }
  constexpr bool Overlaps(const Net& n) const { return Holds(n) || n.Holds(*this); }

  // IPv4 first, then by address, the wider first.
  constexpr auto operator<=>(const Net&) const = default;
};

// The aligned block of that length at first, host bits dropped.
Net MakeNet(bool v6, U128 first, int length);
Net NetOf(const Prefix& prefix);
Net NetOf(const Prefix6& prefix);
Prefix Prefix4Of(const Net& net);
Prefix6 Prefix6Of(const Net& net);

// `10.20.0.0/24`, `2001:db8:0:100::/64` (RFC 5952).
std::string NetText(const Net& net);
std::string AddressText(bool v6, U128 address);
// A network as the command line and a file write it, `/n` required; host
// bits are kept, for the caller to judge. Empty for anything else.
std::optional<Net> ParseNet(std::string_view text, U128* givenAddress = nullptr);
std::optional<U128> ParseAddressOf(bool v6, std::string_view text);

// first <= last, both included, of the block's family.
struct AddressRange {
  U128 first;
  U128 last;
  constexpr auto operator<=>(const AddressRange&) const = default;
};
// `a-b`.
std::string RangeText(bool v6, const AddressRange& range);
// `a-b, c-d`.
std::string RangesText(bool v6, const std::vector<AddressRange>& ranges);

enum class State : std::uint8_t { Active, Planned, Reserved, Obsolete };
// The file's word (`actif`) and the shown one (« En service »).
std::string_view StateKey(State state);
std::string_view StateLabel(State state);
std::optional<State> StateOfKey(std::string_view key);

// A key this version does not know, with its value's JSON text as read (in
// the one-line layout, numbers with their digits as written): written back
// after the known keys, so that nothing of a later version's file or of a
// script's notes is lost.
struct Extra {
  std::string key;
  std::string json;
  bool operator==(const Extra&) const = default;
};

inline constexpr std::size_t MaxNameLength = 100;    // characters
inline constexpr std::size_t MaxNoteLength = 10000;  // characters
inline constexpr int MinVlan = 1;
inline constexpr int MaxVlan = 4094;

struct Block {
  Net net;
  std::string name;
  State state = State::Active;
  int vlan = 0;  // 0: none
  std::optional<U128> gateway;
  std::vector<AddressRange> dhcp;
  std::vector<AddressRange> reserved;
  std::string note;
  bool fixed = false;           // « figé »: no operation that places blocks moves it
  std::vector<Block> children;  // in address order, none overlapping
  std::vector<Extra> extras;

  // Nothing but the prefix: no value, no child.
  bool IsBare() const;
  bool operator==(const Block&) const = default;
};

struct Document {
  std::string title;
  std::vector<Block> roots;  // IPv4 first, each family in address order; none overlapping
  std::vector<Extra> extras;
  bool operator==(const Document&) const = default;
};

inline constexpr std::string_view FormatName = "ventrolis-plan";
inline constexpr int FormatVersion = 1;
inline constexpr std::size_t MaxBlocks = 1000000;
inline constexpr std::size_t MaxFileBytes = std::size_t{256} << 20;
inline constexpr int MaxDepth = 129;  // /0 down to /128, one level a length

// Where a block stands: its index among the roots, then among each level's
// children.
using BlockPath = std::vector<std::size_t>;

const Block& BlockAt(const Document& document, std::span<const std::size_t> path);
Block& BlockAt(Document& document, std::span<const std::size_t> path);
// The children of the block at path, or the roots for an empty path.
std::vector<Block>& ChildrenAt(Document& document, std::span<const std::size_t> path);
const std::vector<Block>& ChildrenAt(const Document& document, std::span<const std::size_t> path);

// The block named by net exactly, if there is one.
std::optional<BlockPath> FindBlock(const Document& document, const Net& net);
// The deepest block holding net (net itself included), if any.
std::optional<BlockPath> FindHolder(const Document& document, const Net& net);
// The index in sorted siblings where a block at net goes.
std::size_t InsertionIndex(const std::vector<Block>& siblings, const Net& net);

// The blocks of the whole tree.
std::size_t CountBlocks(const std::vector<Block>& blocks);

}  // namespace ventrolis::plandoc
