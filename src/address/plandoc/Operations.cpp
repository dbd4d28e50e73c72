/*
 * Plans and applies the changes to an address plan: adding a root, allocating, splitting, joining,
 * removing and editing blocks. The functions ending in Patch read a const document and return
 * either a Patch, which is a set of splices on one list of siblings, or a Refusal whose French
 * text is meant for the user. Their wrappers hand that result to Applied, which changes the
 * document it was given, so a refused operation changes nothing. Siblings have to stay sorted by
 * net, since InsertionIndex, Gather and the free space computation depend on that order.
 */
#include "address/plandoc/Operations.h"

#include <algorithm>
#include <bit>
#include <iterator>

#include "address/plan/PlanPlacement.h"
#include "address/text/Chars.h"
#include "address/text/InputText.h"
#include "address/value/Ip6.h"

namespace ventrolis::plandoc {

namespace {

bool ByNet(const Block& a, const Block& b) { return a.net < b.net; }

std::vector<Net> NetsOf(const std::vector<Block>& blocks) {
  std::vector<Net> nets;
  nets.reserve(blocks.size());
  for (const Block& block : blocks) nets.push_back(block.net);
  return nets;
}

// Digits grouped by three with a space, as the refusals write large counts.
std::string Grouped(std::string digits) {
  // Goes from right to left, so an insertion does not shift the places still to come: 1048576
  // becomes 1048 576, then 1 048 576.
  for (std::size_t at = digits.size(); at > 3; at -= 3) digits.insert(at - 3, 1, ' ');
  return digits;
}

std::string Listed(std::span<const Net> nets) {
  std::string text;
  for (std::size_t i = 0; i < nets.size(); ++i) {
    // The last net is joined with « et », the others with a comma: « A, B et C ».
    if (i > 0) text += i + 1 == nets.size() ? " et " : ", ";
    text += NetText(nets[i]);
  }
  return text;
}

// What a need asks, for its refusal: « 50 machines, un /26 ».
struct Placing {
  std::string name;
  // Counted in addresses for both families. For an IPv4 need it can exceed 32, which AllocatePatch
  // tests before it asks the index.
  int hostBits = 0;
  std::string asked;
};

// i is the place in the list of needs, counted from 0, not the order of placing: the third unnamed
// need is « Segment 3 » wherever it lands.
std::string NeedName(const std::string& name, std::size_t i) {
  return name.empty() ? "Segment " + std::to_string(i + 1) : name;
}

// Turns the needs into sizes and refusal texts, kept in the order given, and fills order with the
// indexes in which to place them. placings, bits and asked stay parallel, so that one index means
// the same need in all three.
std::vector<Placing> Placings(const Needs& needs, bool v6, std::vector<std::uint32_t>& order) {
  std::vector<Placing> placings;
  std::vector<std::uint8_t> bits;
  if (!v6) {
    std::vector<std::uint32_t> asked;
    for (std::size_t i = 0; i < needs.ipv4.size(); ++i) {
      const Need& need = needs.ipv4[i];
      const std::uint64_t size = BlockSize(PlannedHosts(need.hosts, needs.options), needs.options.links31);
      // The trailing zeros of a power of two are its exponent: a size of 64 gives 6 host bits,
      // hence « un /26 ».
      const int hostBits = std::countr_zero(size);
      // Beyond 32 host bits the subtraction would give a negative length, so the text says it in
      // words.
      const std::string length = hostBits <= MaxPrefixLength ? "un /" + std::to_string(MaxPrefixLength - hostBits)
                                                             : "plus que tout l'espace IPv4";
      placings.push_back({NeedName(need.name, i), hostBits,
                          std::to_string(need.hosts) + (need.hosts == 1 ? " machine, " : " machines, ") + length});
      bits.push_back(static_cast<std::uint8_t>(hostBits));
      asked.push_back(need.hosts);
    }
    constexpr int MaxBlockBits = 36;  // the most hosts with the largest margin
    order = placement::PlacingOrder<std::uint32_t>(asked, bits, MaxBlockBits, false);
    return placings;
  }
  std::vector<std::uint64_t> asked;
  for (std::size_t i = 0; i < needs.ipv6.size(); ++i) {
    const Need6& need = needs.ipv6[i];
    // Counted in /64 subnets, not in addresses: 2 bits are four subnets, a /62, and so 66 host
    // bits in the placing below.
    const int blockBits = BlockBits6(need, needs.options6.nibbles);
    const std::string length = "un /" + std::to_string(SubnetLength6 - blockBits);
    std::string what = length;
    if (need.kind == Need6Kind::Subnets)
      what = std::to_string(need.value) + (need.value == 1 ? " sous-réseau /64, " : " sous-réseaux /64, ") + length;
    // A link is described by its /127, but the length added is that of the block set aside for it.
    if (need.kind == Need6Kind::Link) what = "une liaison /127, " + length;
    placings.push_back({NeedName(need.name, i), SubnetLength6 + blockBits, what});
    bits.push_back(static_cast<std::uint8_t>(blockBits));
    asked.push_back(AskedSubnets(need));
  }
  order = placement::PlacingOrder<std::uint64_t>(asked, bits, SubnetLength6, false);
  return placings;
}

std::string NoRoom(const Placing& placing, const Net& into, int largest) {
  std::string text = "pas de place pour " + SafeInput(placing.name) + " (" + placing.asked + ") dans " + NetText(into);
  // -1 from LargestHostBits means that the index is empty. Otherwise the host bits are turned back
  // into a length: 7 of them in IPv4 make a /25.
  if (largest < 0) return text + " : il n'y a plus de bloc libre";
  return text + " : le plus grand bloc libre est un /" + std::to_string(into.Bits() - largest);
}

// Cuts net into all its blocks of the given length, in address order: a /24 cut to /26 gives 4
// pieces, 64 addresses apart. They are all allocated at once, so the caller has to bound length -
// net.length first, as SplitPatch does.
std::vector<Block> Pieces(const Net& net, int length) {
  std::vector<Block> pieces(std::size_t{1} << (length - net.length));
  const U128 step = U128(1) << (net.Bits() - length);
  U128 at = net.first;
  for (Block& piece : pieces) {
    piece.net = Net{net.v6, at, length};
    at = at + step;
  }
  return pieces;
}

// The smallest aligned block holding all of nets.
Net Cover(std::span<const Net> nets) {
  // nets must not be empty and must be of one family, as the result takes its family from the
  // first.
  U128 low = nets.front().first;
  U128 high = nets.front().Last();
  for (const Net& net : nets) {
    low = std::min(low, net.first);
    high = std::max(high, net.Last());
  }
  const Net& any = nets.front();
  return MakeNet(any.v6, low, any.Bits() - (low ^ high).BitWidth());
}

std::string StateText(State state) { return std::string(StateLabel(state)); }

// Each value that differs among the blocks, with the blocks that have it.
// Empty values differ from none but state.
template <class Get>
std::optional<DifferingField> Difference(Field field, std::span<const Block* const> blocks, Get get,
                                         bool emptyCounts = false) {
  DifferingField differing{field, {}};
  for (const Block* block : blocks) {
    std::string value = get(*block);
    // A block without a value does not stand against the others: « A », nothing, « A » is no
    // difference, while « A », nothing, « B » lists the two blocks that have a name.
    if (value.empty() && !emptyCounts) continue;
    differing.values.emplace_back(block->net, std::move(value));
  }
  const auto& values = differing.values;
  // Comparing with the first value is enough: if all equal it, they equal one another. With no
  // values the test is false and front is not called.
  const bool differ =
      std::any_of(values.begin(), values.end(), [&](const auto& v) { return v.second != values.front().second; });
  if (!differ) return std::nullopt;
  return differing;
}

// Lists the fields on which a join without a kept block needs a decision. DHCP and reserved ranges
// are left out because JoinedValues gathers them from all the blocks, and the fixed mark because
// JoinPatch refuses a fixed block that is not the one kept.
std::vector<DifferingField> Differences(std::span<const Block* const> blocks) {
  std::vector<DifferingField> differences;
  const auto add = [&](std::optional<DifferingField> difference) {
    if (difference) differences.push_back(std::move(*difference));
  };
  add(Difference(Field::Name, blocks,
                 [](const Block& b) { return b.name.empty() ? std::string() : QuotedInput(b.name); }));
  add(Difference(
      Field::State, blocks, [](const Block& b) { return StateText(b.state); }, true));
  add(Difference(Field::Vlan, blocks,
                 [](const Block& b) { return b.vlan == 0 ? std::string() : std::to_string(b.vlan); }));
  add(Difference(Field::Gateway, blocks,
                 [](const Block& b) { return b.gateway ? AddressText(b.net.v6, *b.gateway) : std::string(); }));
  add(Difference(Field::Note, blocks,
                 [](const Block& b) { return b.note.empty() ? std::string() : QuotedInput(b.note); }));
  return differences;
}

// « nom : « A » (10.0.0.0/25), « B » (10.0.0.128/25) ».
std::string DifferenceText(const DifferingField& differing) {
  // Indexed by the number of the Field, so the table has to follow the order of that enumeration.
  // Changing one without the other would put the wrong label on a value.
  constexpr std::string_view Labels[] = {"préfixe", "nom", "état", "VLAN", "passerelle", "DHCP", "réservées", "note"};
  std::string text = std::string(Labels[static_cast<std::size_t>(differing.field)]) + " : ";
  for (std::size_t i = 0; i < differing.values.size(); ++i) {
    if (i > 0) text += ", ";
    text += differing.values[i].second + " (" + NetText(differing.values[i].first) + ")";
  }
  return text;
}

void TakeValue(Block& joined, const Block& from, Field field) {
  switch (field) {
    case Field::Name:
      joined.name = from.name;
      break;
    case Field::State:
      joined.state = from.state;
      break;
    case Field::Vlan:
      joined.vlan = from.vlan;
      break;
    case Field::Gateway:
      joined.gateway = from.gateway;
      break;
    case Field::Note:
      joined.note = from.note;
      break;
    // The other fields are not picked from one block; asking for one leaves joined as it was.
    default:
      break;
  }
}

// The notes of the blocks, each once, in address order, a blank line between.
std::string JoinedNotes(std::span<const Block* const> blocks) {
  // Views into the blocks' own notes, so the blocks must outlive this function's work. Two notes
  // count as the same only when their whole text is equal.
  std::vector<std::string_view> notes;
  for (const Block* block : blocks)
    if (!block->note.empty() && std::find(notes.begin(), notes.end(), block->note) == notes.end())
      notes.push_back(block->note);
  std::string text;
  for (const std::string_view note : notes) {
    if (!text.empty()) text += "\n\n";
    text += note;
  }
  return text;
}

// The joined block's values: the kept block's, else the one value each field has.
Block JoinedValues(std::span<const Block* const> blocks, const Block* keep) {
  // The net and the children are left for JoinPatch to fill in. Without a kept block this relies
  // on the differences having been settled before: the first value found is then either the one
  // value there is or one that a pick or the joined notes will replace.
  Block joined;
  if (keep) {
    joined.name = keep->name;
    joined.state = keep->state;
    joined.vlan = keep->vlan;
    joined.gateway = keep->gateway;
    joined.note = keep->note;
    joined.fixed = keep->fixed;
    joined.extras = keep->extras;
  } else {
    // Taken from the first block because a state has no empty value to wait for. blocks must
    // therefore not be empty, which Gather ensures by asking for at least two.
    joined.state = blocks.front()->state;
  }
  for (const Block* block : blocks) {
    if (!keep) {
      if (joined.name.empty()) joined.name = block->name;
      if (joined.vlan == 0) joined.vlan = block->vlan;
      if (!joined.gateway) joined.gateway = block->gateway;
      if (joined.note.empty()) joined.note = block->note;
    }
    // Ranges come from all the blocks even when one is kept, since they describe addresses that
    // the joined block still holds.
    joined.dhcp.insert(joined.dhcp.end(), block->dhcp.begin(), block->dhcp.end());
    joined.reserved.insert(joined.reserved.end(), block->reserved.begin(), block->reserved.end());
    for (const Extra& extra : block->extras) {
      // The first extra with a given key stays. Those of a kept block are already in the list, so
      // they win over the others; without one, the lowest address wins.
      const bool known =
          std::any_of(joined.extras.begin(), joined.extras.end(), [&](const Extra& e) { return e.key == extra.key; });
      if (!known) joined.extras.push_back(extra);
    }
  }
  std::sort(joined.dhcp.begin(), joined.dhcp.end());
  std::sort(joined.reserved.begin(), joined.reserved.end());
  return joined;
}

std::optional<std::string> ParseRanges(bool v6, std::string_view text, std::vector<AddressRange>& ranges) {
  ranges.clear();
  while (!text.empty()) {
    const std::size_t comma = std::min(text.find(','), text.size());
    std::string_view item = TrimBlanks(text.substr(0, comma));
    // Without a comma, comma is text.size(), and one more would go past the end; the clamp leaves
    // text empty and ends the loop.
    text.remove_prefix(std::min(comma + 1, text.size()));
    if (item.empty()) continue;
    const std::size_t dash = item.find('-');
    // Without a dash, dash is npos and substr takes the whole item.
    const std::string_view first = TrimBlanks(item.substr(0, dash));
    const std::string_view last = dash == std::string_view::npos ? first : TrimBlanks(item.substr(dash + 1));
    const auto a = ParseAddressOf(v6, first);
    const auto b = ParseAddressOf(v6, last);
    if (!a || !b) return QuotedInput(item) + " n'est pas une plage d'adresses " + (v6 ? "IPv6" : "IPv4");
    ranges.push_back({*a, *b});
  }
  std::sort(ranges.begin(), ranges.end());
  return std::nullopt;
}

// Reads text into one field and returns the reason when it can't. Apart from the checks made here,
// the value is not compared with the blocks around it: EditPatch does that through BlockFault. The
// block is EditPatch's copy, so a half-done change is lost with the refusal.
std::optional<std::string> EditValue(Block& block, Field field, std::string_view text) {
  const bool v6 = block.net.v6;
  switch (field) {
    case Field::Name:
      block.name = text;
      return std::nullopt;
    case Field::Note:
      block.note = text;
      return std::nullopt;
    case Field::State:
      if (const auto state = StateOfKey(text)) {
        block.state = *state;
        return std::nullopt;
      }
      return "état inconnu " + QuotedInput(text) + " (états : actif, prevu, reserve, obsolete)";
    case Field::Vlan: {
      if (text.empty()) {
        block.vlan = 0;
        return std::nullopt;
      }
      // Nine digits at most keep stoll from throwing and the value within an int, as 999999999 is
      // below 2^31. Any other text goes to VlanFault as 0, with the text itself.
      const bool digits =
          text.size() <= 9 && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
      const std::int64_t value = digits ? std::stoll(std::string(text)) : 0;
      if (auto fault = VlanFault(value, text)) return fault;
      block.vlan = static_cast<int>(value);
      return std::nullopt;
    }
    case Field::Gateway:
      if (text.empty()) {
        block.gateway.reset();
        return std::nullopt;
      }
      if (const auto address = ParseAddressOf(v6, text)) {
        block.gateway = address;
        return std::nullopt;
      }
      // An address of the other family is well formed, so the refusal says that it lies outside
      // the block and not that it is no address.
      if (ParseAddressOf(!v6, text))
        return "la passerelle " + SafeInput(text) + " n'est pas dans le bloc " + NetText(block.net);
      return QuotedInput(text) + " n'est pas une adresse " + (v6 ? "IPv6" : "IPv4");
    case Field::Dhcp:
      return ParseRanges(v6, text, block.dhcp);
    case Field::Reserved:
      return ParseRanges(v6, text, block.reserved);
    case Field::Fixed:
      if (text != "oui" && text != "non") return "figé s'écrit « oui » ou « non » (lu : " + QuotedInput(text) + ")";
      block.fixed = text == "oui";
      return std::nullopt;
    case Field::Prefix: {
      U128 given;
      const auto net = ParseNet(text, &given);
      if (!net) return QuotedInput(text) + " n'est pas un réseau (adresse/longueur)";
      if (auto fault = HostBitsFault(*net, given)) return fault;
      // Changes the net alone. The children, the parent and the siblings are held against it
      // afterwards in EditPatch, which also moves the block if its place changes.
      block.net = *net;
      return std::nullopt;
    }
    case Field::Blocks:
      break;
  }
  return "les blocs d'un bloc changent par Allouer, Découper, Fusionner et Supprimer";
}

// path must not be empty. The parent of a root is the empty path, which stands for the list of
// roots.
BlockPath ParentPath(const BlockPath& path) { return BlockPath(path.begin(), path.end() - 1); }

// Blocks of one parent to join, found and checked up to their values.
struct Gathered {
  BlockPath parent;
  Net cover;
  std::size_t first = 0;  // the index among the siblings of the first one
  // Consecutive siblings in address order, starting at first, which lets JoinPatch replace them
  // with one splice. They point into the document, which must not change while they are in use.
  std::vector<const Block*> blocks;
};

// Finds the named blocks and checks that they can become one: at least two different ones, of one
// family, under one parent, with no unnamed sibling inside the block that covers them.
std::variant<Gathered, Refusal> Gather(const Document& document, std::span<const Net> named) {
  std::vector<Net> nets(named.begin(), named.end());
  // The order is needed three times: unique drops a block named twice only if the two are
  // adjacent, the family test looks at the first and last alone, and binary_search below needs a
  // sorted list.
  std::sort(nets.begin(), nets.end());
  nets.erase(std::unique(nets.begin(), nets.end()), nets.end());
  if (nets.size() < 2) return Refusal{"fusionner demande au moins deux blocs différents"};
  if (nets.front().v6 != nets.back().v6)
    return Refusal{NetText(nets.front()) + " et " + NetText(nets.back()) + " ne sont pas de la même famille"};
  std::vector<BlockPath> paths;
  for (const Net& net : nets) {
    auto located = Locate(document, net);
    if (auto* refusal = std::get_if<Refusal>(&located)) return std::move(*refusal);
    paths.push_back(std::move(std::get<BlockPath>(located)));
  }
  Gathered gathered{ParentPath(paths.front()), Cover(nets), 0, {}};
  for (std::size_t i = 1; i < paths.size(); ++i)
    if (ParentPath(paths[i]) != gathered.parent)
      return Refusal{NetText(nets.front()) + " et " + NetText(nets[i]) + " ne sont pas dans le même bloc"};
  const Net& cover = gathered.cover;
  if (!gathered.parent.empty() && BlockAt(document, gathered.parent).net == cover)
    return Refusal{Listed(nets) + " formeraient " + NetText(cover) + ", le bloc qui les contient"};
  const std::vector<Block>& siblings = ChildrenAt(document, gathered.parent);
  for (std::size_t i = 0; i < siblings.size(); ++i) {
    const Block& sibling = siblings[i];
    if (!cover.Holds(sibling.net)) continue;
    if (!std::binary_search(nets.begin(), nets.end(), sibling.net))
      return Refusal{Listed(nets) + " ne forment " + NetText(cover) + " qu'avec " + NetText(sibling.net)};
    if (gathered.blocks.empty()) gathered.first = i;
    gathered.blocks.push_back(&sibling);
  }
  return gathered;
}

// Gives nullptr when net is not one of the blocks to join, which JoinPatch turns into a refusal.
const Block* BlockNamed(std::span<const Block* const> blocks, const Net& net) {
  const auto found = std::find_if(blocks.begin(), blocks.end(), [&](const Block* b) { return b->net == net; });
  return found == blocks.end() ? nullptr : *found;
}

// Looks only at the field of a pick. Whether its net is one of the blocks is checked when
// JoinPatch takes the value.
bool Resolved(const DifferingField& differing, const JoinChoice& choice) {
  if (differing.field == Field::Note && choice.joinNotes) return true;
  return std::any_of(choice.picks.begin(), choice.picks.end(),
                     [&](const auto& pick) { return pick.first == differing.field; });
}

// The one place where a patch meets the document. It owns both, so a refusal is returned before
// anything is touched, and the nets made are moved out once the patch has been applied.
Outcome Applied(Document document, Planned planned) {
  if (auto* refusal = std::get_if<Refusal>(&planned)) return std::move(*refusal);
  Patch& patch = std::get<Patch>(planned);
  Apply(document, patch);
  return Change{std::move(document), std::move(patch.made)};
}

Patch Insertion(BlockPath parent, std::size_t at, std::vector<Block> blocks) {
  // Copied before blocks is moved into the splice, which would leave nothing to read.
  std::vector<Net> made = NetsOf(blocks);
  Patch patch{std::move(parent), {}, std::move(made)};
  patch.splices.push_back(Splice{at, 0, std::move(blocks), false});
  return patch;
}

// Builds a document with one root, the plan's network, and one child for each planned block. The
// children keep the order of plan.blocks, so the layout has to give them by address. Both address
// families share it, as NetOf takes either kind of prefix.
template <class Layout>
std::variant<Document, Refusal> DocumentOfLayout(const Layout& plan) {
  Document document;
  Block root;
  root.net = NetOf(plan.network);
  for (const auto& planned : plan.blocks) {
    Block block;
    block.net = NetOf(planned.block);
    block.name = planned.name;
    if (auto fault = NameFault(block.name)) return Refusal{std::move(*fault)};
    root.children.push_back(std::move(block));
  }
  document.roots.push_back(std::move(root));
  return document;
}

// The free space a block's new children may take: its free blocks, but a
// child is smaller than its parent, so an empty block offers its halves.
std::vector<Net> RoomForChildren(const Block& block) {
  if (!block.children.empty()) return FreeBlocks(block);
  // A single address has no halves, so nothing can go under it.
  if (block.net.HostBits() == 0) return {};
  const Net low = MakeNet(block.net.v6, block.net.first, block.net.length + 1);
  return {low, MakeNet(block.net.v6, low.Last().AddOne(), low.length)};
}

// A copy of the block's own values, without its children.
Block ValuesOf(const Block& block) {
  // Lets EditPatch work on a block without copying the tree below it. A field added to Block has
  // to be copied here too, or an edit of any other field would lose it.
  Block values;
  values.net = block.net;
  values.name = block.name;
  values.state = block.state;
  values.vlan = block.vlan;
  values.gateway = block.gateway;
  values.dhcp = block.dhcp;
  values.reserved = block.reserved;
  values.note = block.note;
  values.fixed = block.fixed;
  values.extras = block.extras;
  return values;
}

}  // namespace

std::variant<Document, Refusal> PlanDocument(const PlanLayout& plan) { return DocumentOfLayout(plan); }
std::variant<Document, Refusal> PlanDocument(const PlanLayout6& plan) { return DocumentOfLayout(plan); }

// Matches the exact net, so a free block is refused here even when it lies in the plan.
// SplitPatch, which accepts free blocks, calls FindBlock itself for that reason.
std::variant<BlockPath, Refusal> Locate(const Document& document, const Net& block) {
  if (auto path = FindBlock(document, block)) return std::move(*path);
  return Refusal{NetText(block) + " n'est pas un bloc du plan"};
}

Planned AddRootPatch(const Document& document, const Net& root) {
  // Roots must be disjoint: a root that contains, equals or lies in another is refused.
  for (const Block& other : document.roots)
    if (other.net.Overlaps(root)) return Refusal{NetText(root) + " chevauche " + NetText(other.net)};
  std::vector<Block> blocks(1);
  blocks.front().net = root;
  // The empty path makes the splice act on the list of roots.
  return Insertion({}, InsertionIndex(document.roots, root), std::move(blocks));
}

Outcome AddRoot(Document document, const Net& root) {
  // Planned in a statement of its own, because the patch reads the document that the next line
  // moves away. The other wrappers follow the same order.
  Planned planned = AddRootPatch(document, root);
  return Applied(std::move(document), std::move(planned));
}

Outcome NewDocument(std::span<const Net> roots, std::string title) {
  if (auto fault = TitleFault(title)) return Refusal{std::move(*fault)};
  Document document;
  document.title = std::move(title);
  std::vector<Net> made;
  for (const Net& root : roots) {
    // Going through AddRoot checks each root against those before it, so the same root given twice
    // is refused as overlapping itself.
    Outcome added = AddRoot(std::move(document), root);
    if (auto* refusal = std::get_if<Refusal>(&added)) return std::move(*refusal);
    document = std::move(std::get<Change>(added).document);
    made.push_back(root);
  }
  // The roots come in the order given, while the nets made are reported by address.
  std::sort(made.begin(), made.end());
  return Change{std::move(document), std::move(made)};
}

// Places the needs one after the other in the free space of into and gathers the new blocks into
// splices. It is all or nothing: the first need without room, or with a faulty name, refuses the
// whole allocation.
Planned AllocatePatch(const Document& document, const Net& into, const Needs& needs) {
  auto located = Locate(document, into);
  if (auto* refusal = std::get_if<Refusal>(&located)) return std::move(*refusal);
  BlockPath path = std::get<BlockPath>(std::move(located));
  const Block& target = BlockAt(document, path);
  if (target.state == State::Reserved) return Refusal{NetText(into) + " est réservé"};
  if (target.state == State::Obsolete) return Refusal{NetText(into) + " est obsolète"};
  if (into.v6)
    if (std::string fault = Plan6NetworkFault(Prefix6Of(into)); !fault.empty()) return Refusal{std::move(fault)};
  std::vector<std::uint32_t> order;
  const std::vector<Placing> placings = Placings(needs, into.v6, order);
  FreeIndex index(into.v6, RoomForChildren(target));
  std::vector<Block> made;
  made.reserve(order.size());
  for (const std::uint32_t i : order) {
    const Placing& placing = placings[i];
    // Read before Take, so that the refusal can name the largest block that was still free for
    // this need.
    const int largest = index.LargestHostBits();
    const auto placed = placing.hostBits <= into.Bits() ? index.Take(placing.hostBits) : std::nullopt;
    if (!placed) return Refusal{NoRoom(placing, into, largest)};
    if (auto fault = NameFault(placing.name)) return Refusal{std::move(*fault)};
    Block block;
    block.net = *placed;
    block.name = placing.name;
    made.push_back(std::move(block));
  }
  // They were made in placing order; the grouping below and the list of children both need address
  // order.
  std::sort(made.begin(), made.end(), ByNet);
  // Each run of new blocks between the same two children, one splice.
  Patch patch{std::move(path), {}, NetsOf(made)};
  for (Block& block : made) {
    const std::size_t at = InsertionIndex(target.children, block.net);
    if (patch.splices.empty() || patch.splices.back().at != at) patch.splices.push_back(Splice{at, 0, {}, false});
    patch.splices.back().inserted.push_back(std::move(block));
  }
  return patch;
}

Outcome Allocate(Document document, const Net& into, const Needs& needs) {
  Planned planned = AllocatePatch(document, into, needs);
  return Applied(std::move(document), std::move(planned));
}

// IPv4 is cut in halves. IPv6 goes to the next multiple of four, the end of a hexadecimal digit:
// /48 and /49 both give /52, and /126 gives /128.
int DefaultSplitLength(const Net& block) {
  if (!block.v6) return block.length + 1;
  return std::min(MaxPrefixLength6, (block.length / 4 + 1) * 4);
}

Planned SplitPatch(const Document& document, const Net& net, std::optional<int> length) {
  if (net.HostBits() == 0) return Refusal{NetText(net) + " est une seule adresse : il ne se découpe pas"};
  const int to = length.value_or(DefaultSplitLength(net));
  if (to <= net.length || to > net.Bits())
    return Refusal{NetText(net) + " se découpe en /" + std::to_string(net.length + 1) + " à /" +
                   std::to_string(net.Bits()) + " (lu : /" + std::to_string(to) + ")"};
  const int bits = to - net.length;
  // bits can reach 128, and a shift that long is undefined, so it is capped at 62, while the
  // refusal writes the real number of blocks. The test comes before Pieces, which allocates them
  // all.
  if ((std::size_t{1} << std::min(bits, 62)) > MaxSplitBlocks)
    return Refusal{"découper " + NetText(net) + " en /" + std::to_string(to) + " ferait " +
                   Grouped(PowerOfTwoText(bits)) + " blocs (" + Grouped(std::to_string(MaxSplitBlocks)) +
                   " au plus à la fois)"};
  if (auto path = FindBlock(document, net)) {
    if (!BlockAt(document, *path).children.empty())
      return Refusal{NetText(net) + " contient déjà des blocs : seul un bloc sans enfants se découpe"};
    // The pieces become the children of the block, which stays and keeps its values.
    return Insertion(std::move(*path), 0, Pieces(net, to));
  }
  auto holder = FindHolder(document, net);
  if (!holder) return Refusal{NetText(net) + " n'est dans aucun réseau du plan"};
  const Block& parent = BlockAt(document, *holder);
  // Any net wholly in free space will do, not just the largest free blocks: a /26 inside a free
  // /25 can be split too.
  if (!IsFree(parent, net)) return Refusal{NetText(net) + " n'est ni un bloc du plan ni un bloc libre"};
  const std::size_t at = InsertionIndex(parent.children, net);
  // The pieces go straight among the parent's children, and net itself does not become a block.
  // One place serves them all, because they fill a single gap between two children.
  return Insertion(std::move(*holder), at, Pieces(net, to));
}

Outcome Split(Document document, const Net& net, std::optional<int> length) {
  Planned planned = SplitPatch(document, net, length);
  return Applied(std::move(document), std::move(planned));
}

// Shows what a join would give without planning it. It shares Gather with JoinPatch, so both
// refuse the same sets of blocks; fixed blocks are looked at in JoinPatch alone.
std::variant<JoinPreview, Refusal> JoinDifferences(const Document& document, std::span<const Net> named) {
  auto found = Gather(document, named);
  if (auto* refusal = std::get_if<Refusal>(&found)) return std::move(*refusal);
  const Gathered& gathered = std::get<Gathered>(found);
  return JoinPreview{gathered.cover, Differences(gathered.blocks)};
}

Planned JoinPatch(const Document& document, std::span<const Net> named, const JoinChoice& choice) {
  auto found = Gather(document, named);
  if (auto* refusal = std::get_if<Refusal>(&found)) return std::move(*refusal);
  Gathered& gathered = std::get<Gathered>(found);
  const std::vector<const Block*>& blocks = gathered.blocks;
  const Block* kept = choice.keep ? BlockNamed(blocks, *choice.keep) : nullptr;
  if (choice.keep && !kept)
    return Refusal{"le bloc gardé " + NetText(*choice.keep) + " n'est pas un des blocs à fusionner"};
  for (const Block* block : blocks)
    if (block->fixed && block != kept)
      return Refusal{NetText(block->net) + " est figé : il ne se fusionne que gardé (--garder " + NetText(block->net) +
                     ")"};
  // A kept block settles all the differences at once, so they are looked for only without one.
  if (!kept) {
    std::vector<DifferingField> differences = Differences(blocks);
    // Drops the fields that a pick or the joined notes decide; whatever is left has no answer and
    // refuses the join.
    std::erase_if(differences, [&](const DifferingField& d) { return Resolved(d, choice); });
    if (!differences.empty()) {
      std::string text = "les blocs à fusionner diffèrent : ";
      for (std::size_t i = 0; i < differences.size(); ++i)
        text += (i > 0 ? " ; " : "") + DifferenceText(differences[i]);
      return Refusal{text + " ; --garder BLOC choisit le bloc dont les valeurs restent"};
    }
  }
  Block joined = JoinedValues(blocks, kept);
  // Picks go over the values of the kept block, and a later pick of the same field replaces an
  // earlier one.
  for (const auto& [field, net] : choice.picks) {
    const Block* from = BlockNamed(blocks, net);
    if (!from) return Refusal{NetText(net) + " n'est pas un des blocs à fusionner"};
    TakeValue(joined, *from, field);
  }
  // Comes after the picks, so joined notes win over a picked note and over the kept block's.
  if (choice.joinNotes) joined.note = JoinedNotes(blocks);
  joined.net = gathered.cover;
  for (const Block* block : blocks)
    joined.children.insert(joined.children.end(), block->children.begin(), block->children.end());
  std::sort(joined.children.begin(), joined.children.end(), ByNet);
  // Checked once the net, the values and the children are all in place, as ranges gathered from
  // several blocks meet here for the first time. The first fault alone is told.
  if (auto faults = CheckValues(joined); !faults.empty()) return Refusal{std::move(faults.front().reason)};
  Patch patch{std::move(gathered.parent), {}, {gathered.cover}};
  std::vector<Block> inserted;
  inserted.push_back(std::move(joined));
  // Puts the joined block in place of the whole run of siblings that Gather found.
  patch.splices.push_back(Splice{gathered.first, blocks.size(), std::move(inserted), false});
  return patch;
}

Outcome Join(Document document, std::span<const Net> named, std::optional<Net> keep) {
  // With no picks and no joined notes, blocks that differ are refused unless keep names one of
  // them.
  Planned planned = JoinPatch(document, named, JoinChoice{keep, {}, false});
  return Applied(std::move(document), std::move(planned));
}

Planned RemovePatch(const Document& document, const Net& net) {
  auto located = Locate(document, net);
  if (auto* refusal = std::get_if<Refusal>(&located)) return std::move(*refusal);
  const BlockPath path = std::get<BlockPath>(located);
  // Takes out the block with all that is below it.
  Patch patch{ParentPath(path), {Splice{path.back(), 1, {}, false}}, {}};
  // A root has no parent whose free space could grow, so made stays empty.
  if (patch.parent.empty()) return patch;
  // The space freed joins the free space on either side, up to the neighbours.
  const Block& parent = BlockAt(document, patch.parent);
  const std::vector<Block>& siblings = parent.children;
  const std::size_t i = path.back();
  const U128 from = i > 0 ? siblings[i - 1].net.Last().AddOne() : parent.net.first;
  const U128 to = i + 1 < siblings.size() ? siblings[i + 1].net.first.SubOne() : parent.net.Last();
  for (const Net& free : RangeBlocks(net.v6, from, to))
    if (free.Overlaps(net)) patch.made.push_back(free);
  return patch;
}

Outcome Remove(Document document, const Net& net) {
  Planned planned = RemovePatch(document, net);
  return Applied(std::move(document), std::move(planned));
}

// Changes one field on a copy, checks the copy against its children, parent and siblings, then
// replaces the block where it is or moves it if a new prefix changes its rank.
Planned EditPatch(const Document& document, const Net& net, Field field, std::string_view text) {
  auto located = Locate(document, net);
  if (auto* refusal = std::get_if<Refusal>(&located)) return std::move(*refusal);
  const BlockPath path = std::get<BlockPath>(located);
  const BlockPath parentPath = ParentPath(path);
  const std::vector<Block>& siblings = ChildrenAt(document, parentPath);
  const std::size_t i = path.back();
  const Block& old = siblings[i];
  Block edited = ValuesOf(old);
  if (auto fault = EditValue(edited, field, text)) return Refusal{std::move(*fault)};
  // nullptr for a root, which no block has to contain.
  const Net* parent = parentPath.empty() ? nullptr : &BlockAt(document, parentPath).net;
  if (auto fault = BlockFault(edited, old.children, parent, siblings, i)) return Refusal{std::move(*fault)};
  Patch patch{parentPath, {}, {edited.net}};
  // Where the block goes among the others once its prefix changed.
  const std::size_t before = InsertionIndex(siblings, edited.net) - (old.net < edited.net ? 1 : 0);
  if (before == i) {
    std::vector<Block> inserted;
    inserted.push_back(std::move(edited));
    // The copy has no children, and this is the one splice here with its last value set to true. A
    // move, below, leaves it false and carries the children itself.
    patch.splices.push_back(Splice{i, 1, std::move(inserted), true});
    return patch;
  }
  edited.children = old.children;
  Splice removal{i, 1, {}, false};
  // Back to a place in the list that still holds the old block: one more when moving right, so 1
  // becomes 2 in the example of A, B, C.
  Splice insertion{before < i ? before : before + 1, 0, {}, false};
  insertion.inserted.push_back(std::move(edited));
  // The splices are listed by rising place in the original list, so the insertion comes first when
  // the block moves left and the removal first when it moves right.
  if (before < i) {
    patch.splices.push_back(std::move(insertion));
    patch.splices.push_back(std::move(removal));
  } else {
    patch.splices.push_back(std::move(removal));
    patch.splices.push_back(std::move(insertion));
  }
  return patch;
}

Outcome Edit(Document document, const Net& net, Field field, std::string_view text) {
  Planned planned = EditPatch(document, net, field, text);
  return Applied(std::move(document), std::move(planned));
}

// Gives a field as text for editing, in the forms EditValue reads: the key of the state and not
// its label, « oui » or « non », and an empty text for no VLAN or no gateway.
std::string EditText(const Block& block, Field field) {
  const bool v6 = block.net.v6;
  switch (field) {
    case Field::Prefix:
      return NetText(block.net);
    case Field::Name:
      return block.name;
    case Field::State:
      return std::string(StateKey(block.state));
    case Field::Vlan:
      return block.vlan == 0 ? std::string() : std::to_string(block.vlan);
    case Field::Gateway:
      return block.gateway ? AddressText(v6, *block.gateway) : std::string();
    case Field::Dhcp:
      return RangesText(v6, block.dhcp);
    case Field::Reserved:
      return RangesText(v6, block.reserved);
    case Field::Note:
      return block.note;
    case Field::Fixed:
      return block.fixed ? "oui" : "non";
    case Field::Blocks:
      break;
  }
  return {};
}

// Answers with the free blocks of one block of the plan, or, when a length is given, with their
// count in blocks of that length.
std::variant<FreeAnswer, Refusal> Free(const Document& document, const Net& net, std::optional<int> length) {
  auto located = Locate(document, net);
  if (auto* refusal = std::get_if<Refusal>(&located)) return std::move(*refusal);
  const Block& block = BlockAt(document, std::get<BlockPath>(located));
  FreeAnswer answer{net, FreeBlocks(block), std::nullopt};
  if (!length) return answer;
  if (*length < net.length || *length > net.Bits())
    return Refusal{"les blocs libres de " + NetText(net) + " se comptent en /" + std::to_string(net.length) + " à /" +
                   std::to_string(net.Bits()) + " (lu : /" + std::to_string(*length) + ")"};
  answer.counted = CountFree(answer.free, *length, MaxListedFree);
  // Cleared after the count that reads it: an answer carries either the free blocks or their
  // count.
  answer.free.clear();
  return answer;
}

}  // namespace ventrolis::plandoc
