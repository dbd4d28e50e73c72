/*
 * Carves an IPv6 network into blocks counted in /64 subnets, for needs given as a number of
 * subnets, a block length or a point-to-point link. It follows the same path as the IPv4 plan and
 * shares its line splitting, name check, fault kinds and placement helpers. Sizes and offsets stay
 * in /64 units until a block or a free range is made, when AddressOffset turns them into
 * addresses. Totals are 128-bit because a /0 holds 2^64 subnets. Plan6NetworkFault has to be asked
 * first, as networks longer than /64 cannot be counted in these units.
 */
#include "address/plan/Plan6.h"

#include <algorithm>
#include <bit>
#include <optional>

#include "address/aggregate/Aggregate.h"
#include "address/plan/Plan.h"
#include "address/plan/PlanPlacement.h"
#include "address/text/Chars.h"
#include "address/value/Ip6.h"

namespace ventrolis {

namespace {

constexpr int MaxBlockBits6 = SubnetLength6;  // 2^63 subnets on nibbles: a /0

// A /64 count or a block's offset, as an address offset.
U128 AddressOffset(U128 subnets) { return subnets << (MaxPrefixLength6 - SubnetLength6); }

// The subnets from offset from to offset to of the network at base, as the
// fewest blocks.
void AppendUnused(U128 base, U128 from, U128 to, std::vector<Prefix6>& unused) {
  // to may be 2^64 subnets (a /0): its address offset wraps to 0, and the
  // last address below it is still right.
  AppendRangePrefixes({Address6(base + AddressOffset(from)), Address6((base + AddressOffset(to)).SubOne())}, unused);
}

// Widens to 128 bits so that one writer serves prefix lengths, 64-bit needs and 128-bit totals.
template <class Number>
void Append(std::string& out, Number number) {
  char text[Count128MaxLength];
  out.append(text, WriteDecimal(text, U128(number)));
}

void Append(std::string& out, Address6 address) {
  char text[Address6MaxLength];
  out.append(text, WriteAddress(text, address));
}

// Digits only, leading zeros allowed; empty beyond limit or for no digit.
std::optional<std::uint64_t> ParseCount(std::string_view text, std::uint64_t limit) {
  if (!IsAllDigits(text)) return std::nullopt;
  while (text.size() > 1 && text.front() == '0') text.remove_prefix(1);
  constexpr std::size_t MaxDigits = 19;  // below 2^64, which no limit here reaches
  // Nineteen digits stay below 2^64, so the loop cannot wrap. Leading zeros were removed first and
  // do not count against the limit.
  if (text.size() > MaxDigits) return std::nullopt;
  std::uint64_t value = 0;
  for (const char c : text) value = value * 10 + static_cast<std::uint64_t>(c - '0');
  // Zero is refused along with what exceeds the limit, so `/0` ends as LengthOutOfRange and `0` as
  // CountOutOfRange.
  if (value == 0 || value > limit) return std::nullopt;
  return value;
}

// Digits, with a minus sign or not: a number, out of range when ParseCount
// refused it; anything else is no need at all.
bool IsNumberText(std::string_view text) { return IsAllDigits(text.starts_with('-') ? text.substr(1) : text); }

// `N`, `/L` or `lien`: the need without its name, or the reason it is not one.
Need6Line NeedOfValue(std::string_view value) {
  if (value == "lien") return {NeedLineKind::Need, {{}, Need6Kind::Link, 1}};
  if (value.starts_with('/')) {
    const std::string_view length = value.substr(1);
    // For a block, value holds the prefix length and not a count: `/48` stores 48. BlockBits6 and
    // AskedSubnets do the conversion.
    if (const auto l = ParseCount(length, SubnetLength6)) return {NeedLineKind::Need, {{}, Need6Kind::Block, *l}};
    return {IsNumberText(length) ? NeedLineKind::LengthOutOfRange : NeedLineKind::NotANeed, {}};
  }
  if (const auto n = ParseCount(value, MaxNeedSubnets)) return {NeedLineKind::Need, {{}, Need6Kind::Subnets, *n}};
  return {IsNumberText(value) ? NeedLineKind::CountOutOfRange : NeedLineKind::NotANeed, {}};
}

// The need a split argument or line names, or its fault.
Need6Line NamedNeed(const NeedArgument& split) {
  Need6Line line = NeedOfValue(split.value);
  // A fault in the value wins over one in the name, as in the IPv4 plan.
  if (line.kind != NeedLineKind::Need) return line;
  if (const NeedLineKind fault = NeedNameFault(split.name); fault != NeedLineKind::Need) return {fault, {}};
  line.need.name = split.name;
  return line;
}

}  // namespace

// log2 of the /64 subnets to set aside. A link takes a whole /64, hence 0, and a block keeps the
// length asked for even when nibbles is set. A need of 0 subnets must not come here, since
// need.value - 1 would wrap.
int BlockBits6(const Need6& need, bool nibbles) {
  switch (need.kind) {
    case Need6Kind::Link:
      return 0;
    case Need6Kind::Block:
      return SubnetLength6 - static_cast<int>(need.value);
    case Need6Kind::Subnets:
      break;
  }
  // Unlike in IPv4, no address is set aside: 5 subnets give bit_width(4) = 3, a block of 8, and 8
  // give bit_width(7) = 3 as well.
  const int bits = static_cast<int>(std::bit_width(need.value - 1));
  // Rounds up to a multiple of 4 so that the prefix ends on a hexadecimal digit: 3 becomes (3 + 3)
  // & ~3 = 4, a /60, while 4 stays 4.
  return nibbles ? (bits + 3) & ~3 : bits;
}

// The size before rounding, which tells apart needs whose blocks are equal: 200 subnets and a /56
// both take 8 bits, but ask for 200 and 256. A block length must be at least 1, as a shift by 64
// would be undefined.
std::uint64_t AskedSubnets(const Need6& need) {
  switch (need.kind) {
    case Need6Kind::Link:
      return 1;
    case Need6Kind::Block:
      return std::uint64_t{1} << (SubnetLength6 - need.value);
    case Need6Kind::Subnets:
      break;
  }
  return need.value;
}

std::string PlanRefusal6::Message() const {
  char offered[Count128MaxLength];
  std::string text = "Le réseau " + ToString(network) + " est trop petit pour ce plan : il offre " +
                     std::string(offered, WritePowerOfTwo(offered, SubnetLength6 - network.Length())) +
                     (network.Length() == SubnetLength6 ? " sous-réseau" : " sous-réseaux") +
                     " /64, le plan en demande ";
  Append(text, asked);
  // The high half set to 1 is 2^64, all the /64 subnets a /0 can hold.
  if (asked > U128(1, 0)) return text + " ; aucun réseau IPv6 ne peut le contenir.";
  int smallest = SubnetLength6 - (asked - U128(1)).BitWidth();
  // Clearing the two low bits shortens the prefix to a nibble boundary: 300 subnets need
  // bit_width(299) = 9 bits, so a /55, which becomes a /52.
  if (nibbles) smallest &= ~3;
  return text + " ; le plus petit réseau qui convient est un /" + std::to_string(smallest) + ".";
}

// bits sets the size of each block and asked ranks the needs, both indexed like needs. The span is
// compared with the network before any block is made, so a refusal carries no partial layout.
std::variant<PlanLayout6, PlanRefusal6> Plan6(Prefix6 network, std::span<const Need6> needs,
                                              const PlanOptions6& options) {
  network = network.Masked();
  std::vector<std::uint8_t> bits(needs.size());
  std::vector<std::uint64_t> asked(needs.size());
  for (std::size_t i = 0; i < needs.size(); ++i) {
    bits[i] = static_cast<std::uint8_t>(BlockBits6(needs[i], options.nibbles));
    asked[i] = AskedSubnets(needs[i]);
  }
  const std::vector<std::uint32_t> order =
      placement::PlacingOrder<std::uint64_t>(asked, bits, MaxBlockBits6, options.inputOrder);
  // The network must be /64 or shorter, or the shift count would be negative.
  const U128 size = U128(1) << (SubnetLength6 - network.Length());
  const auto span = placement::Span<U128>(order, bits);
  if (span > size) return PlanRefusal6{network, span, options.nibbles};

  PlanLayout6 plan{network, {}, {}, U128(), options};
  plan.blocks.reserve(needs.size());
  const U128 base = network.Network().Value();
  placement::PlaceBlocks<U128>(
      needs, order, bits, size,
      [&](std::uint32_t i, U128 start) {
        const Need6& need = needs[i];
        std::string name = need.name.empty() ? "Segment " + std::to_string(i + 1) : need.name;
        // start counts /64 subnets: 16 adds 0x10 to the fourth group of the address. The length
        // works in the same units, so 4 bits make a /60.
        plan.blocks.push_back({std::move(name), need.kind, need.value,
                               *Prefix6::Make(Address6(base + AddressOffset(start)), SubnetLength6 - bits[i])});
        plan.assigned = plan.assigned + (U128(1) << bits[i]);
      },
      [&](U128 from, U128 to) { AppendUnused(base, from, to, plan.unused); });
  return plan;
}

void AppendPlan6CsvFields(std::string& out, const PlanLayout6& plan, std::size_t i) {
  const bool isNeed = i < plan.blocks.size();
  // Null for a free row, so need is read only behind isNeed or isLink.
  const PlannedBlock6* need = isNeed ? &plan.blocks[i] : nullptr;
  const bool isLink = need != nullptr && need->kind == Need6Kind::Link;
  const Prefix6& block = isNeed ? need->block : plan.unused[i - plan.blocks.size()];
  if (isNeed) {
    out += need->name;
    out += ';';
    if (need->kind == Need6Kind::Link) out += "lien";
    if (need->kind == Need6Kind::Block) out += '/';
    if (need->kind != Need6Kind::Link) Append(out, need->value);
  } else {
    out += "(libre);";
  }
  // A link is its /127, the /64 around it kept.
  const Prefix6 shown = isLink ? *Prefix6::Make(block.Network(), MaxPrefixLength6 - 1) : block;
  out += ';';
  Append(out, shown.Network());
  out += ";/";
  Append(out, shown.Length());
  out += ';';
  // The first address is the network address itself, and the last one closes the range: no
  // broadcast is taken out, unlike in the IPv4 rows.
  Append(out, shown.Network());
  out += ';';
  Append(out, shown.Last());
  out += ';';
  char count[Count128MaxLength];
  // Counted from block and not from shown: a link displays its /127 but uses up one /64, so it
  // counts 1.
  out.append(count, WritePowerOfTwo(count, SubnetLength6 - block.Length()));
}

Need6Line ParseNeed6Argument(std::string_view argument) {
  const auto split = SplitNeedArgument(argument);
  // Happens when `=` has nothing before it, as in `=/56`.
  if (!split) return {NeedLineKind::BadName, {}};
  return NamedNeed(*split);
}

// `labo /56` splits at the blank into a name and a block, and `lien` alone has no separator, so it
// is all value and makes an unnamed link.
Need6Line ParseNeed6Line(std::string_view line) {
  const auto split = SplitNeedLine(line);
  if (!split) return {NeedLineKind::Blank, {}};
  return NamedNeed(*split);
}

std::variant<std::vector<Need6>, NeedLineError> ParseNeed6Lines(std::string_view text) {
  return ParseNeedLinesWith(text, PlanFamily::Ipv6, ParseNeed6Line);
}

// An empty result means the network can be planned. Plan6 does not repeat this check, so its
// caller must make it.
std::string Plan6NetworkFault(Prefix6 network) {
  if (network.Length() <= SubnetLength6) return {};
  return "Le réseau " + ToString(network.Masked()) +
         " est plus long qu'un /64 : un plan IPv6 répartit des sous-réseaux /64 entiers.";
}

}  // namespace ventrolis
