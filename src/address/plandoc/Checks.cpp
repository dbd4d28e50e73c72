/*
 * Judges a block's texts, VLAN, gateway and address ranges, then its place among parent, siblings
 * and children, giving each fault as a French reason and a sound value as an empty result.
 * CheckValues gathers the value faults with their field and index, while BlockFault stops at the
 * first reason and tests the place before the values. Ranges and sibling blocks are both checked
 * for overlap by sorting on the start and sweeping once with the farthest end reached. No block is
 * changed here, and the one state kept between calls is VlanUse's table of first users.
 */
#include "address/plandoc/Checks.h"

#include <algorithm>
#include <array>
#include <numeric>

#include "address/text/Chars.h"
#include "address/text/InputText.h"

namespace ventrolis::plandoc {

namespace {

// In the order of Field, whose value FieldKey uses as the index: a field added or moved there must
// be added or moved here.
constexpr std::array<std::string_view, 10> FieldKeys{"prefixe", "nom",       "etat", "vlan", "passerelle",
                                                     "dhcp",    "reservees", "note", "fige", "blocs"};

// The code point at the front of text and its length in bytes, or length 0
// for a byte that starts no well-formed sequence.
struct CodePoint {
  std::uint32_t value = 0;
  std::size_t length = 0;
};

// Masks the length marker off the lead byte, then takes six bits from each byte after it. For é,
// bytes C3 A9, the mask is 0x7F >> 2 = 0x1F, and 0x03 << 6 | 0x29 gives 0xE9. A caller must stop
// on length 0, or it would never advance.
CodePoint FrontCodePoint(std::string_view text) {
  const std::size_t length = Utf8SequenceLength(text);
  if (length == 0) return {};
  const auto lead = static_cast<unsigned char>(text[0]);
  std::uint32_t value = length == 1 ? lead : lead & (0x7Fu >> length);
  for (std::size_t i = 1; i < length; ++i) value = value << 6 | (static_cast<unsigned char>(text[i]) & 0x3Fu);
  return {value, length};
}

// 0x80 to 0x9F take two bytes in UTF-8, and the same byte values also occur inside ordinary
// letters, so the test needs decoded code points.
bool IsControl(std::uint32_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F); }

// Four hex digits, highest first: 0x1B gives U+001B. That is enough for control characters, none
// above 0x9F; beyond 0xFFFF the top digits would be lost.
std::string CodePointName(std::uint32_t c) {
  constexpr std::string_view Hex = "0123456789ABCDEF";
  std::string name = "U+";
  for (int shift = 12; shift >= 0; shift -= 4) name += Hex[(c >> shift) & 0xF];
  return name;
}

// « du nom », « de la note ».
std::optional<std::string> TextFault(std::string_view text, std::size_t limit, bool lineFeeds, std::string_view what,
                                     std::string_view tooLong) {
  std::size_t characters = 0;
  for (std::string_view rest = text; !rest.empty(); ++characters) {
    const CodePoint c = FrontCodePoint(rest);
    if (c.length == 0) return std::string(what) + " n'est pas un texte UTF-8 valide";
    // A carriage return is refused even in a note, so text with CRLF line ends must be converted
    // before it gets here.
    if (IsControl(c.value) && c.value != '\t' && !(lineFeeds && c.value == '\n'))
      return "caractère de contrôle " + CodePointName(c.value) + " dans " + std::string(what);
    rest.remove_prefix(c.length);
  }
  // Compared after the whole scan, so a malformed byte or a control character is reported ahead of
  // an excess length.
  if (characters > limit) return std::string(tooLong);
  return std::nullopt;
}

std::string Quote(std::string_view text) { return SafeInput(text); }

// IPv4 blocks up to /30 give up their first and last addresses, to the network and to broadcast;
// IPv6 has no broadcast.
bool HasReservedEnds(const Net& net) { return !net.v6 && net.length <= 30; }

// The first address is the subnet-router anycast in IPv6 and the network's in
// IPv4; a /31 (RFC 3021), a /127 (RFC 6164) and hosts alone have none.
bool HasNetworkAddress(const Net& net) { return net.HostBits() >= 2; }

void CheckGateway(const Block& block, std::vector<ValueFault>& faults) {
  if (!block.gateway) return;
  const U128 gateway = *block.gateway;
  const Net& net = block.net;
  if (!net.Holds(gateway)) {
    faults.push_back({Field::Gateway, 0,
                      "la passerelle " + AddressText(net.v6, gateway) + " n'est pas dans le bloc " + NetText(net)});
  } else if (HasNetworkAddress(net) && gateway == net.first) {
    faults.push_back({Field::Gateway, 0, "la passerelle ne peut pas être l'adresse du réseau"});
  } else if (HasReservedEnds(net) && gateway == net.Last()) {
    faults.push_back({Field::Gateway, 0, "la passerelle ne peut pas être l'adresse de broadcast"});
  }
}

// A range with the list it came from and its position there, so that a fault found after sorting
// still names the right entry.
struct PlacedRange {
  AddressRange range;
  Field field;
  std::size_t index;
};

// A range alone against its block: the first fault it has.
std::optional<std::string> RangeFault(const Block& block, const AddressRange& range) {
  const Net& net = block.net;
  const std::string text = "la plage " + RangeText(net.v6, range);
  // Tested first because the tests below take first as the lower end.
  if (range.first > range.last) return text + " est à l'envers";
  // A block is contiguous, so two ends inside put the whole range inside. The network and
  // broadcast addresses can then be met just at the ends, which is what the next two tests
  // compare.
  if (!net.Holds(range.first) || !net.Holds(range.last)) return text + " n'est pas dans le bloc " + NetText(net);
  if (HasReservedEnds(net) && range.first == net.first) return text + " contient l'adresse du réseau";
  if (HasReservedEnds(net) && range.last == net.Last()) return text + " contient l'adresse de broadcast";
  if (block.gateway && range.first <= *block.gateway && *block.gateway <= range.last)
    return text + " contient la passerelle " + AddressText(net.v6, *block.gateway);
  return std::nullopt;
}

// DHCP and reserved ranges are swept together, so a clash between the two lists is found as well
// as one within a list.
void CheckRanges(const Block& block, std::vector<ValueFault>& faults) {
  std::vector<PlacedRange> ranges;
  for (std::size_t i = 0; i < block.dhcp.size(); ++i) ranges.push_back({block.dhcp[i], Field::Dhcp, i});
  for (std::size_t i = 0; i < block.reserved.size(); ++i) ranges.push_back({block.reserved[i], Field::Reserved, i});
  // Ranges already at fault stay out of the sweep, where a reversed one would spoil the comparison
  // of ends.
  std::vector<PlacedRange> sound;
  for (const PlacedRange& placed : ranges) {
    if (auto fault = RangeFault(block, placed.range))
      faults.push_back({placed.field, placed.index, std::move(*fault)});
    else
      sound.push_back(placed);
  }
  // Sorted by start, a range overlaps an earlier one exactly when it starts
  // at or before the farthest end reached so far.
  std::stable_sort(sound.begin(), sound.end(),
                   [](const PlacedRange& a, const PlacedRange& b) { return a.range.first < b.range.first; });
  // Points into sound, which must not grow or be reordered from here on. Among equal starts the
  // stable sort keeps DHCP before reserved, so the later entry gets the fault.
  const PlacedRange* farthest = nullptr;
  for (const PlacedRange& placed : sound) {
    if (farthest && placed.range.first <= farthest->range.last) {
      faults.push_back({placed.field, placed.index,
                        "la plage " + RangeText(block.net.v6, placed.range) + " chevauche la plage " +
                            RangeText(block.net.v6, farthest->range)});
    }
    // With 10-50, 20-30 and 40-60, the second does not replace 10-50, so the third is still caught
    // although it clears 20-30.
    if (!farthest || placed.range.last > farthest->range.last) farthest = &placed;
  }
}

}  // namespace

std::string_view FieldKey(Field field) { return FieldKeys[static_cast<std::size_t>(field)]; }

// Counts the bytes that are not of the form 10xxxxxx, one for each code point: é is two bytes and
// counts once.
std::size_t CharacterCount(std::string_view text) {
  return static_cast<std::size_t>(
      std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

std::optional<std::string> NameFault(std::string_view name) {
  return TextFault(name, MaxNameLength, false, "le nom", "le nom dépasse 100 caractères");
}

std::optional<std::string> NoteFault(std::string_view note) {
  return TextFault(note, MaxNoteLength, true, "la note", "la note dépasse 10 000 caractères");
}

// No count exceeds npos, so the empty too-long reason is never returned.
std::optional<std::string> TitleFault(std::string_view title) {
  return TextFault(title, std::string_view::npos, false, "le titre", {});
}

// Takes 64 bits so that a number too large for an int is judged before any narrowing. Zero is
// refused here, though a block's vlan of 0 means none and CheckValues skips it.
std::optional<std::string> VlanFault(std::int64_t vlan, std::string_view read) {
  if (vlan >= MinVlan && vlan <= MaxVlan) return std::nullopt;
  return "le VLAN doit être un entier de 1 à 4094 (lu : " + Quote(read) + ")";
}

std::optional<std::string> HostBitsFault(const Net& net, U128 givenAddress) {
  if (givenAddress == net.first) return std::nullopt;
  return AddressText(net.v6, givenAddress) + "/" + std::to_string(net.length) + " a des bits d'hôte (le bloc est " +
         NetText(net) + ")";
}

// The order of the checks matters: BlockFault reports the front fault alone.
std::vector<ValueFault> CheckValues(const Block& block) {
  std::vector<ValueFault> faults;
  if (auto fault = NameFault(block.name)) faults.push_back({Field::Name, 0, std::move(*fault)});
  if (auto fault = NoteFault(block.note)) faults.push_back({Field::Note, 0, std::move(*fault)});
  if (block.vlan != 0)
    if (auto fault = VlanFault(block.vlan, std::to_string(block.vlan))) faults.push_back({Field::Vlan, 0, *fault});
  CheckGateway(block, faults);
  CheckRanges(block, faults);
  return faults;
}

// Equality goes first because Holds accepts the net itself. A child of the other family fails
// Holds and is reported as outside.
std::optional<std::string> ParentFault(const Net& child, const Net& parent) {
  if (child == parent) return NetText(child) + " n'est pas plus petit que le bloc parent " + NetText(parent);
  if (!parent.Holds(child)) return NetText(child) + " n'est pas dans le bloc parent " + NetText(parent);
  return std::nullopt;
}

std::string OverlapFault(const Net& block, const Net& other, std::string_view otherPath) {
  return NetText(block) + " chevauche " + NetText(other) + " (" + std::string(otherPath) + ")";
}

std::vector<std::optional<std::size_t>> Overlaps(const std::vector<Net>& siblings) {
  std::vector<std::size_t> order(siblings.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return siblings[a] < siblings[b]; });
  std::vector<std::optional<std::size_t>> overlapped(siblings.size());
  std::optional<std::size_t> farthest;
  for (const std::size_t i : order) {
    const Net& net = siblings[i];
    if (farthest) {
      const Net& reach = siblings[*farthest];
      if (reach.v6 == net.v6 && net.first <= reach.Last()) overlapped[i] = farthest;
    }
    // A change of family starts the reach afresh: IPv4 and IPv6 values share the same 128 bits but
    // must not be compared.
    if (!farthest || siblings[*farthest].v6 != net.v6 || net.Last() > siblings[*farthest].Last()) farthest = i;
  }
  return overlapped;
}

std::optional<std::string> VlanUse::Use(const Net& net, int vlan) {
  // Lets 0, no VLAN, pass without a record, and keeps the index below within the table, whose last
  // slot is MaxVlan.
  if (vlan < MinVlan || vlan > MaxVlan) return std::nullopt;
  auto& first = first_[net.v6 ? 1 : 0][static_cast<std::size_t>(vlan)];
  if (!first) {
    first = net;
    return std::nullopt;
  }
  // The first net stays recorded, so a third user is told of the first, not of the second.
  return "le VLAN " + std::to_string(vlan) + " sert aussi à " + NetText(*first);
}

std::optional<std::string> BlockFault(const Block& block, std::span<const Block> children, const Net* parent,
                                      const std::vector<Block>& siblings, std::size_t self) {
  if (parent)
    if (auto fault = ParentFault(block.net, *parent)) return fault;
  // Skips the entry at self, which would otherwise clash with the block it stands for.
  for (std::size_t i = 0; i < siblings.size(); ++i) {
    if (i != self && siblings[i].net.Overlaps(block.net))
      return NetText(block.net) + " chevauche " + NetText(siblings[i].net);
  }
  // Reads the children passed in, not block.children: a new prefix that no longer holds one of
  // them is refused.
  for (const Block& child : children)
    if (auto fault = ParentFault(child.net, block.net)) return fault;
  auto faults = CheckValues(block);
  if (!faults.empty()) return std::move(faults.front().reason);
  return std::nullopt;
}

// Both tables follow the order of JsonType, whose values index them.
std::string TypeFault(JsonType expected, JsonType read) {
  constexpr std::array<std::string_view, 6> Expected{"un texte est attendu",   "un nombre est attendu",
                                                     "un booléen est attendu", "un tableau est attendu",
                                                     "un objet est attendu",   "une valeur est attendue"};
  constexpr std::array<std::string_view, 6> Read{"un texte",   "un nombre", "un booléen",
                                                 "un tableau", "un objet",  "null"};
  return std::string(Expected[static_cast<std::size_t>(expected)]) +
         " (lu : " + std::string(Read[static_cast<std::size_t>(read)]) + ")";
}

}  // namespace ventrolis::plandoc
