// The operations on a document, as pure functions: each takes a document and
// gives the changed one with the blocks it made, or refuses with its reason
// and changes nothing. A block is named by its prefix.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "address/plan/Plan.h"
#include "address/plan/Plan6.h"
#include "address/plandoc/Checks.h"
#include "address/plandoc/Document.h"
#include "address/plandoc/FreeSpace.h"

namespace ventrolis::plandoc {

struct Refusal {
  std::string reason;
};

struct Change {
  Document document;
  std::vector<Net> made;  // the blocks made, in address order
};

using Outcome = std::variant<Change, Refusal>;

// A document with these roots, in address order; refused when two overlap.
Outcome NewDocument(std::span<const Net> roots, std::string title = {});
// « Ajouter un réseau »: one more root.
Outcome AddRoot(Document document, const Net& root);

// Needs of either family, with the plan's options.
struct Needs {
  std::vector<Need> ipv4;
  PlanOptions options;
  std::vector<Need6> ipv6;
  PlanOptions6 options6;
};

// Each need, largest first (the plan's order), into the smallest free block
// of into that holds it, at that block's lowest address; no block moves. All
// or nothing: « pas de place pour LAN (50 machines, un /26) dans
// 10.20.0.0/16 : le plus grand bloc libre est un /27 ».
Outcome Allocate(Document document, const Net& into, const Needs& needs);

// The block (or a free block) into 2^(length - its length) children, none
// named; length defaults to the next one in IPv4 and the next nibble boundary
// in IPv6. At most MaxSplitBlocks at once.
inline constexpr std::size_t MaxSplitBlocks = 65536;
Outcome Split(Document document, const Net& block, std::optional<int> length = std::nullopt);
int DefaultSplitLength(const Net& block);

// Blocks of one parent whose union, with free space, is one aligned block.
// Differing values are refused, naming each, unless keep names the block
// whose values win; a fixed block is joined only as keep.
Outcome Join(Document document, std::span<const Net> blocks, std::optional<Net> keep = std::nullopt);

// The block and its children; their space becomes free. made holds the free
// blocks that space is part of.
Outcome Remove(Document document, const Net& block);

// One value of a block, as typed: the file's word for a state, `oui` or `non`
// for fixed, ranges `a-b, c-d`, an empty text for none; checked as a file is.
Outcome Edit(Document document, const Net& block, Field field, std::string_view text);

// The free blocks of a block, maximal; with a length, counted in blocks of it
// (the first MaxListedFree of them listed).
inline constexpr std::size_t MaxListedFree = 10000;
struct FreeAnswer {
  Net block;
  std::vector<Net> free;             // without a length
  std::optional<FreeCount> counted;  // with one
};
std::variant<FreeAnswer, Refusal> Free(const Document& document, const Net& block, std::optional<int> length);

// The block named, or the refusal « 10.9.0.0/16 n'est pas un bloc du plan ».
std::variant<BlockPath, Refusal> Locate(const Document& document, const Net& block);

}  // namespace ventrolis::plandoc
