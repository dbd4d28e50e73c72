// The operations on a document, as pure functions: each takes a document and
// gives the changed one with the blocks it made, or refuses with its reason
// and changes nothing. A block is named by its prefix. Each is also given as
// the patch it would apply, which a window keeps to undo it.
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
#include "address/plandoc/Patch.h"

namespace ventrolis::plandoc {

struct Refusal {
  std::string reason;
};

struct Change {
  Document document;
  std::vector<Net> made;  // the blocks made, in address order
};

using Outcome = std::variant<Change, Refusal>;
// The change as a patch of the document it was planned on.
using Planned = std::variant<Patch, Refusal>;

// A document with these roots, in address order; refused when two overlap.
Outcome NewDocument(std::span<const Net> roots, std::string title = {});
// « Ajouter un réseau »: one more root.
Outcome AddRoot(Document document, const Net& root);
Planned AddRootPatch(const Document& document, const Net& root);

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
Planned AllocatePatch(const Document& document, const Net& into, const Needs& needs);

// The block (or a free block) into 2^(length - its length) children, none
// named; length defaults to the next one in IPv4 and the next nibble boundary
// in IPv6. At most MaxSplitBlocks at once.
inline constexpr std::size_t MaxSplitBlocks = 65536;
Outcome Split(Document document, const Net& block, std::optional<int> length = std::nullopt);
Planned SplitPatch(const Document& document, const Net& block, std::optional<int> length = std::nullopt);
int DefaultSplitLength(const Net& block);

// Blocks of one parent whose union, with free space, is one aligned block.
// Differing values are refused, naming each, unless keep names the block
// whose values win; a fixed block is joined only as keep.
Outcome Join(Document document, std::span<const Net> blocks, std::optional<Net> keep = std::nullopt);

// A value that differs among the blocks to join, with each block's value as
// a refusal quotes it (« « A » », « 10 »); blocks without the value are left
// out, but for the state, which every block has.
struct DifferingField {
  Field field;
  std::vector<std::pair<Net, std::string>> values;
};
// The block a join makes and the fields that differ, or the refusal the join
// would meet before them.
struct JoinPreview {
  Net cover;
  std::vector<DifferingField> differences;
};
std::variant<JoinPreview, Refusal> JoinDifferences(const Document& document, std::span<const Net> blocks);

// What a user chose for a join: the block whose values win, where a field
// takes another block's, and whether the notes are joined.
struct JoinChoice {
  std::optional<Net> keep;                   // as --garder; the only way a fixed block joins
  std::vector<std::pair<Field, Net>> picks;  // name, state, VLAN, gateway or note
  bool joinNotes = false;                    // every note, in address order, a blank line between
};
Planned JoinPatch(const Document& document, std::span<const Net> blocks, const JoinChoice& choice);

// The block and its children; their space becomes free. made holds the free
// blocks that space is part of.
Outcome Remove(Document document, const Net& block);
Planned RemovePatch(const Document& document, const Net& block);

// One value of a block, as typed: the file's word for a state, `oui` or `non`
// for fixed, ranges `a-b, c-d`, an empty text for none; checked as a file is.
Outcome Edit(Document document, const Net& block, Field field, std::string_view text);
Planned EditPatch(const Document& document, const Net& block, Field field, std::string_view text);
// A value as Edit reads it back: `10.0.0.10-10.0.0.20, 10.0.0.30-10.0.0.30`,
// `actif`, `oui`; empty for none.
std::string EditText(const Block& block, Field field);

// The free blocks of a block, maximal; with a length, counted in blocks of it
// (the first MaxListedFree of them listed).
inline constexpr std::size_t MaxListedFree = 10000;
struct FreeAnswer {
  Net block;
  std::vector<Net> free;             // without a length
  std::optional<FreeCount> counted;  // with one
};
std::variant<FreeAnswer, Refusal> Free(const Document& document, const Net& block, std::optional<int> length);

// The plan's result as a document: the network a root, each need a block
// with its name.
std::variant<Document, Refusal> PlanDocument(const PlanLayout& plan);
std::variant<Document, Refusal> PlanDocument(const PlanLayout6& plan);

// The block named, or the refusal « 10.9.0.0/16 n'est pas un bloc du plan ».
std::variant<BlockPath, Refusal> Locate(const Document& document, const Net& block);

}  // namespace ventrolis::plandoc
