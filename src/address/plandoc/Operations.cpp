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

// Blocks sorted by address merged into sorted siblings.
void MergeIn(std::vector<Block>& siblings, std::vector<Block> added) {
  std::sort(added.begin(), added.end(), ByNet);
  std::vector<Block> merged;
  merged.reserve(siblings.size() + added.size());
  std::merge(std::make_move_iterator(siblings.begin()), std::make_move_iterator(siblings.end()),
             std::make_move_iterator(added.begin()), std::make_move_iterator(added.end()), std::back_inserter(merged),
             ByNet);
  siblings = std::move(merged);
}

std::vector<Net> NetsOf(const std::vector<Block>& blocks) {
  std::vector<Net> nets;
  nets.reserve(blocks.size());
  for (const Block& block : blocks) nets.push_back(block.net);
  return nets;
}

// Digits grouped by three with a space, as the refusals write large counts.
std::string Grouped(std::string digits) {
  for (std::size_t at = digits.size(); at > 3; at -= 3) digits.insert(at - 3, 1, ' ');
  return digits;
}

std::string Listed(std::span<const Net> nets) {
  std::string text;
  for (std::size_t i = 0; i < nets.size(); ++i) {
    if (i > 0) text += i + 1 == nets.size() ? " et " : ", ";
    text += NetText(nets[i]);
  }
  return text;
}

// What a need asks, for its refusal: « 50 machines, un /26 ».
struct Placing {
  std::string name;
  int hostBits = 0;
  std::string asked;
};

std::string NeedName(const std::string& name, std::size_t i) {
  return name.empty() ? "Segment " + std::to_string(i + 1) : name;
}

std::vector<Placing> Placings(const Needs& needs, bool v6, std::vector<std::uint32_t>& order) {
  std::vector<Placing> placings;
  std::vector<std::uint8_t> bits;
  if (!v6) {
    std::vector<std::uint32_t> asked;
    for (std::size_t i = 0; i < needs.ipv4.size(); ++i) {
      const Need& need = needs.ipv4[i];
      const std::uint64_t size = BlockSize(PlannedHosts(need.hosts, needs.options), needs.options.links31);
      const int hostBits = std::countr_zero(size);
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
    const int blockBits = BlockBits6(need, needs.options6.nibbles);
    const std::string length = "un /" + std::to_string(SubnetLength6 - blockBits);
    std::string what = length;
    if (need.kind == Need6Kind::Subnets)
      what = std::to_string(need.value) + (need.value == 1 ? " sous-réseau /64, " : " sous-réseaux /64, ") + length;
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
  if (largest < 0) return text + " : il n'y a plus de bloc libre";
  return text + " : le plus grand bloc libre est un /" + std::to_string(into.Bits() - largest);
}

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

// Each value that differs among the blocks: « nom : « A » (10.0.0.0/25),
// « B » (10.0.0.128/25) ». Empty values differ from none but state.
template <class Get>
std::optional<std::string> Difference(std::string_view label, std::span<const Block* const> blocks, Get get,
                                      bool emptyCounts = false) {
  std::vector<std::pair<std::string, const Block*>> values;
  for (const Block* block : blocks) {
    std::string value = get(*block);
    if (value.empty() && !emptyCounts) continue;
    values.emplace_back(std::move(value), block);
  }
  const bool differ =
      std::any_of(values.begin(), values.end(), [&](const auto& v) { return v.first != values.front().first; });
  if (!differ) return std::nullopt;
  std::string text = std::string(label) + " : ";
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (i > 0) text += ", ";
    text += values[i].first + " (" + NetText(values[i].second->net) + ")";
  }
  return text;
}

std::vector<std::string> Differences(std::span<const Block* const> blocks) {
  std::vector<std::string> differences;
  const auto add = [&](std::optional<std::string> difference) {
    if (difference) differences.push_back(std::move(*difference));
  };
  add(Difference("nom", blocks, [](const Block& b) { return b.name.empty() ? std::string() : QuotedInput(b.name); }));
  add(Difference(
      "état", blocks, [](const Block& b) { return StateText(b.state); }, true));
  add(Difference("VLAN", blocks, [](const Block& b) { return b.vlan == 0 ? std::string() : std::to_string(b.vlan); }));
  add(Difference("passerelle", blocks,
                 [](const Block& b) { return b.gateway ? AddressText(b.net.v6, *b.gateway) : std::string(); }));
  add(Difference("note", blocks, [](const Block& b) { return b.note.empty() ? std::string() : QuotedInput(b.note); }));
  return differences;
}

// The joined block's values: the kept block's, else the one value each field has.
Block JoinedValues(std::span<const Block* const> blocks, const Block* keep) {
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
    joined.state = blocks.front()->state;
  }
  for (const Block* block : blocks) {
    if (!keep) {
      if (joined.name.empty()) joined.name = block->name;
      if (joined.vlan == 0) joined.vlan = block->vlan;
      if (!joined.gateway) joined.gateway = block->gateway;
      if (joined.note.empty()) joined.note = block->note;
    }
    joined.dhcp.insert(joined.dhcp.end(), block->dhcp.begin(), block->dhcp.end());
    joined.reserved.insert(joined.reserved.end(), block->reserved.begin(), block->reserved.end());
    for (const Extra& extra : block->extras) {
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
    text.remove_prefix(std::min(comma + 1, text.size()));
    if (item.empty()) continue;
    const std::size_t dash = item.find('-');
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
      block.net = *net;
      return std::nullopt;
    }
    case Field::Blocks:
      break;
  }
  return "les blocs d'un bloc changent par Allouer, Découper, Fusionner et Supprimer";
}

BlockPath ParentPath(const BlockPath& path) { return BlockPath(path.begin(), path.end() - 1); }

}  // namespace

std::variant<BlockPath, Refusal> Locate(const Document& document, const Net& block) {
  if (auto path = FindBlock(document, block)) return std::move(*path);
  return Refusal{NetText(block) + " n'est pas un bloc du plan"};
}

Outcome AddRoot(Document document, const Net& root) {
  for (const Block& other : document.roots)
    if (other.net.Overlaps(root)) return Refusal{NetText(root) + " chevauche " + NetText(other.net)};
  Block block;
  block.net = root;
  document.roots.insert(document.roots.begin() + static_cast<std::ptrdiff_t>(InsertionIndex(document.roots, root)),
                        std::move(block));
  return Change{std::move(document), {root}};
}

Outcome NewDocument(std::span<const Net> roots, std::string title) {
  if (auto fault = TitleFault(title)) return Refusal{std::move(*fault)};
  Document document;
  document.title = std::move(title);
  std::vector<Net> made;
  for (const Net& root : roots) {
    Outcome added = AddRoot(std::move(document), root);
    if (auto* refusal = std::get_if<Refusal>(&added)) return std::move(*refusal);
    document = std::move(std::get<Change>(added).document);
    made.push_back(root);
  }
  std::sort(made.begin(), made.end());
  return Change{std::move(document), std::move(made)};
}

Outcome Allocate(Document document, const Net& into, const Needs& needs) {
  auto located = Locate(document, into);
  if (auto* refusal = std::get_if<Refusal>(&located)) return std::move(*refusal);
  Block& target = BlockAt(document, std::get<BlockPath>(located));
  if (target.state == State::Reserved) return Refusal{NetText(into) + " est réservé"};
  if (target.state == State::Obsolete) return Refusal{NetText(into) + " est obsolète"};
  if (into.v6)
    if (std::string fault = Plan6NetworkFault(Prefix6Of(into)); !fault.empty()) return Refusal{std::move(fault)};
  std::vector<std::uint32_t> order;
  const std::vector<Placing> placings = Placings(needs, into.v6, order);
  FreeIndex index(into.v6, FreeBlocks(target));
  std::vector<Block> made;
  made.reserve(order.size());
  for (const std::uint32_t i : order) {
    const Placing& placing = placings[i];
    const int largest = index.LargestHostBits();
    const auto placed = placing.hostBits <= into.Bits() ? index.Take(placing.hostBits) : std::nullopt;
    if (!placed) return Refusal{NoRoom(placing, into, largest)};
    if (auto fault = NameFault(placing.name)) return Refusal{std::move(*fault)};
    Block block;
    block.net = *placed;
    block.name = placing.name;
    made.push_back(std::move(block));
  }
  std::sort(made.begin(), made.end(), ByNet);
  std::vector<Net> nets = NetsOf(made);
  MergeIn(target.children, std::move(made));
  return Change{std::move(document), std::move(nets)};
}

int DefaultSplitLength(const Net& block) {
  if (!block.v6) return block.length + 1;
  return std::min(MaxPrefixLength6, (block.length / 4 + 1) * 4);
}

Outcome Split(Document document, const Net& net, std::optional<int> length) {
  if (net.HostBits() == 0) return Refusal{NetText(net) + " est une seule adresse : il ne se découpe pas"};
  const int to = length.value_or(DefaultSplitLength(net));
  if (to <= net.length || to > net.Bits())
    return Refusal{NetText(net) + " se découpe en /" + std::to_string(net.length + 1) + " à /" +
                   std::to_string(net.Bits()) + " (lu : /" + std::to_string(to) + ")"};
  const int bits = to - net.length;
  if ((std::size_t{1} << std::min(bits, 62)) > MaxSplitBlocks)
    return Refusal{"découper " + NetText(net) + " en /" + std::to_string(to) + " ferait " +
                   Grouped(PowerOfTwoText(bits)) + " blocs (" + Grouped(std::to_string(MaxSplitBlocks)) +
                   " au plus à la fois)"};
  std::vector<Block> pieces = Pieces(net, to);
  std::vector<Net> made = NetsOf(pieces);
  if (const auto path = FindBlock(document, net)) {
    Block& block = BlockAt(document, *path);
    if (!block.children.empty())
      return Refusal{NetText(net) + " contient déjà des blocs : seul un bloc sans enfants se découpe"};
    block.children = std::move(pieces);
    return Change{std::move(document), std::move(made)};
  }
  const auto holder = FindHolder(document, net);
  if (!holder) return Refusal{NetText(net) + " n'est dans aucun réseau du plan"};
  Block& parent = BlockAt(document, *holder);
  if (!IsFree(parent, net)) return Refusal{NetText(net) + " n'est ni un bloc du plan ni un bloc libre"};
  MergeIn(parent.children, std::move(pieces));
  return Change{std::move(document), std::move(made)};
}

Outcome Join(Document document, std::span<const Net> named, std::optional<Net> keep) {
  std::vector<Net> nets(named.begin(), named.end());
  std::sort(nets.begin(), nets.end());
  nets.erase(std::unique(nets.begin(), nets.end()), nets.end());
  if (nets.size() < 2) return Refusal{"fusionner demande au moins deux blocs différents"};
  std::vector<BlockPath> paths;
  for (const Net& net : nets) {
    auto located = Locate(document, net);
    if (auto* refusal = std::get_if<Refusal>(&located)) return std::move(*refusal);
    paths.push_back(std::move(std::get<BlockPath>(located)));
  }
  const BlockPath parentPath = ParentPath(paths.front());
  for (std::size_t i = 1; i < paths.size(); ++i)
    if (ParentPath(paths[i]) != parentPath)
      return Refusal{NetText(nets.front()) + " et " + NetText(nets[i]) + " ne sont pas dans le même bloc"};
  if (keep && !std::binary_search(nets.begin(), nets.end(), *keep))
    return Refusal{"le bloc gardé " + NetText(*keep) + " n'est pas un des blocs à fusionner"};
  const Net cover = Cover(nets);
  std::vector<Block>& siblings = ChildrenAt(document, parentPath);
  if (!parentPath.empty() && BlockAt(document, parentPath).net == cover)
    return Refusal{Listed(nets) + " formeraient " + NetText(cover) + ", le bloc qui les contient"};
  std::vector<const Block*> blocks;
  for (const Block& sibling : siblings) {
    if (!cover.Holds(sibling.net)) continue;
    if (!std::binary_search(nets.begin(), nets.end(), sibling.net))
      return Refusal{Listed(nets) + " ne forment " + NetText(cover) + " qu'avec " + NetText(sibling.net)};
    blocks.push_back(&sibling);
  }
  const Block* kept = nullptr;
  for (const Block* block : blocks) {
    if (keep && block->net == *keep) kept = block;
    if (block->fixed && !(keep && block->net == *keep))
      return Refusal{NetText(block->net) + " est figé : il ne se fusionne que gardé (--garder " + NetText(block->net) +
                     ")"};
  }
  if (!kept) {
    const std::vector<std::string> differences = Differences(blocks);
    if (!differences.empty()) {
      std::string text = "les blocs à fusionner diffèrent : ";
      for (std::size_t i = 0; i < differences.size(); ++i) text += (i > 0 ? " ; " : "") + differences[i];
      return Refusal{text + " ; --garder BLOC choisit le bloc dont les valeurs restent"};
    }
  }
  Block joined = JoinedValues(blocks, kept);
  joined.net = cover;
  std::vector<Block> children;
  for (const Block* block : blocks) children.insert(children.end(), block->children.begin(), block->children.end());
  std::sort(children.begin(), children.end(), ByNet);
  joined.children = std::move(children);
  if (auto faults = CheckValues(joined); !faults.empty()) return Refusal{std::move(faults.front().reason)};
  std::erase_if(siblings, [&](const Block& b) { return cover.Holds(b.net); });
  siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(InsertionIndex(siblings, cover)), std::move(joined));
  return Change{std::move(document), {cover}};
}

Outcome Remove(Document document, const Net& net) {
  auto located = Locate(document, net);
  if (auto* refusal = std::get_if<Refusal>(&located)) return std::move(*refusal);
  const BlockPath path = std::get<BlockPath>(located);
  std::vector<Block>& siblings = ChildrenAt(document, ParentPath(path));
  siblings.erase(siblings.begin() + static_cast<std::ptrdiff_t>(path.back()));
  std::vector<Net> freed;
  if (path.size() > 1) {
    for (const Net& free : FreeBlocks(BlockAt(document, ParentPath(path))))
      if (free.Overlaps(net)) freed.push_back(free);
  }
  return Change{std::move(document), std::move(freed)};
}

Outcome Edit(Document document, const Net& net, Field field, std::string_view text) {
  auto located = Locate(document, net);
  if (auto* refusal = std::get_if<Refusal>(&located)) return std::move(*refusal);
  const BlockPath path = std::get<BlockPath>(located);
  std::vector<Block>& siblings = ChildrenAt(document, ParentPath(path));
  Block& block = siblings[path.back()];
  if (auto fault = EditValue(block, field, text)) return Refusal{std::move(*fault)};
  const BlockPath parentPath = ParentPath(path);
  const Net* parent = parentPath.empty() ? nullptr : &BlockAt(document, parentPath).net;
  if (auto fault = BlockFault(block, parent, siblings, path.back())) return Refusal{std::move(*fault)};
  const Net changed = block.net;
  if (field == Field::Prefix) std::sort(siblings.begin(), siblings.end(), ByNet);
  return Change{std::move(document), {changed}};
}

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
  answer.free.clear();
  return answer;
}

}  // namespace ventrolis::plandoc
