/*
 * Carves an IPv4 network into blocks sized for lists of hosts, and handles the text on both sides
 * of that: needs typed as lines or arguments, CSV rows, and messages in French. Parsing yields
 * Need values or a fault kind, which FaultTexts later words for either address family. Plan turns
 * each need into a power-of-two size, has the placement helpers order the blocks and measure their
 * span, and refuses before placing anything if the span exceeds the network. Otherwise two
 * callbacks fill the used and unused blocks, which AppendPlanCsvFields reads as one run of rows.
 */
#include "address/plan/Plan.h"

#include <algorithm>
#include <bit>

#include "address/aggregate/Aggregate.h"
#include "address/plan/PlanPlacement.h"
#include "address/rows/SubnetRows.h"
#include "address/text/Chars.h"
#include "address/text/InputText.h"

namespace ventrolis {

namespace {

// log2 of a block for that many planned hosts: 1 (a /31 link) to 36.
int BlockBits(std::uint64_t planned, bool links31) {
  if (links31 && planned == 2) return 1;
  // Adding 1 before bit_width leaves room for the subnet and broadcast addresses: 62 hosts give
  // bit_width(63) = 6, a block of 64, while 63 give bit_width(64) = 7, a block of 128. The floor
  // of 2 makes a single host take a /30.
  return std::max(2, static_cast<int>(std::bit_width(planned + 1)));
}

// 4294967294 hosts with 1000 % more are 47244640234, between 2^35 and 2^36.
constexpr int MaxBlockBits = 36;  // MaxNeedHosts with the largest margin

void Append(std::string& out, Address address) {
  char text[DottedMaxLength + 3];
  out.append(text, WriteAddress(text, address));
}

void Append(std::string& out, std::uint64_t count) {
  char text[CountMaxLength];
  out.append(text, WriteCount(text, count));
}

// Prefix;mask;first host;last host;broadcast;hosts available. A link's two
// addresses are its hosts; no /31 has a broadcast, a free one neither
// (RFC 3021).
void AppendBlockFields(std::string& out, const Prefix& block, bool isLink) {
  out += '/';
  Append(out, std::uint64_t(block.Length()));
  out += ';';
  Append(out, Address(block.Mask()));
  out += ';';
  const bool hasHosts = block.Length() <= 30;
  // Distance of the first and last host from the ends of the block: 1 where the subnet and
  // broadcast addresses are set aside, 0 for a link. A /26 starting at .0 thus has hosts .1 to
  // .62, broadcast .63 and 62 available.
  const std::uint32_t reserved = hasHosts ? 1 : 0;
  if (hasHosts || isLink) Append(out, Address(block.Network().Value() + reserved));
  out += ';';
  if (hasHosts || isLink) Append(out, Address(block.Last().Value() - reserved));
  out += ';';
  // A free /32 does get its own address in this column; the /31 alone leaves it empty.
  if (block.Length() != 31) Append(out, block.Last());
  out += ';';
  Append(out, isLink ? 2 : hasHosts ? block.Size() - 2 : 0);
}

// Digits only; too many of them, or a minus sign, read as out of range.
NeedLine NeedOf(std::string_view name, std::string_view number) {
  if (number.starts_with('-') && IsAllDigits(number.substr(1))) return {NeedLineKind::CountOutOfRange, {}};
  if (!IsAllDigits(number)) return {NeedLineKind::NotANeed, {}};
  while (number.size() > 1 && number.front() == '0') number.remove_prefix(1);
  std::uint64_t hosts = 0;
  // Eleven digits are one more than the largest count has, and cannot overflow 64 bits. Longer
  // numbers are refused below by their size, so the truncated value is never used. Leading zeros
  // are gone by then: 0050 is 50.
  for (char c : number.substr(0, 11)) hosts = hosts * 10 + static_cast<std::uint64_t>(c - '0');
  if (hosts == 0 || hosts > MaxNeedHosts || number.size() > 11) return {NeedLineKind::CountOutOfRange, {}};
  // The name is checked last, so when both parts are wrong the number is what gets reported.
  if (const NeedLineKind fault = NeedNameFault(name); fault != NeedLineKind::Need) return {fault, {}};
  return {NeedLineKind::Need, {std::string(name), static_cast<std::uint32_t>(hosts)}};
}

// The addresses from offset from to offset to of the network at base, as
// the fewest blocks.
void AppendUnused(std::uint64_t base, std::uint64_t from, std::uint64_t to, std::vector<Prefix>& unused) {
  // to is exclusive while the range takes its last address, hence the - 1. It comes before the
  // narrowing: in a /0, to may be 2^32, which does not fit 32 bits, but 2^32 - 1 does.
  AppendRangePrefixes(
      {Address(static_cast<std::uint32_t>(base + from)), Address(static_cast<std::uint32_t>(base + to - 1))}, unused);
}

}  // namespace

bool IsValidNeedName(std::string_view name) {
  return !name.empty() && name.find_first_of(";\"\t\r\n") == std::string_view::npos && IsUtf8(name);
}

NeedLineKind NeedNameFault(std::string_view name) {
  // Tested first because IsValidNeedName also fails on bad UTF-8, which would then be reported as
  // BadName.
  if (!IsUtf8(name)) return NeedLineKind::NameNotUtf8;
  if (!name.empty() && !IsValidNeedName(name)) return NeedLineKind::BadName;
  return NeedLineKind::Need;
}

std::uint64_t PlannedHosts(std::uint32_t hosts, const PlanOptions& options) {
  if (!options.margin) return hosts;
  // Adding 99 rounds the division up: 50 hosts with 25 % give (6250 + 99) / 100 = 63, which moves
  // the need from a block of 64 to one of 128. The product is 64-bit because it can exceed 32
  // bits.
  return (std::uint64_t{hosts} * (100 + *options.margin) + 99) / 100;
}

std::uint64_t BlockSize(std::uint64_t plannedHosts, bool links31) {
  return std::uint64_t{1} << BlockBits(plannedHosts, links31);
}

std::string PlanRefusal::Message() const {
  std::string text = "Le réseau " + ToString(network) + " est trop petit pour ce plan : il offre " +
                     AddressCount(network.Size()) + ", le plan en demande " + std::to_string(asked);
  if (asked > AddressSpaceSize) return text + " ; aucun réseau IPv4 ne peut le contenir.";
  // Subtracting 1 keeps an exact power of two in its own size: 256 gives bit_width(255) = 8 and a
  // /24, while 320 gives bit_width(319) = 9 and a /23.
  const int smallest = 32 - static_cast<int>(std::bit_width(asked - 1));
  return text + " ; le plus petit réseau qui convient est un /" + std::to_string(smallest) + ".";
}

// Works on offsets from the network's start and adds base when a block is made. hosts, bits and
// order are parallel to needs or index into it, so the needs themselves are never moved or sorted.
std::variant<PlanLayout, PlanRefusal> Plan(Prefix network, std::span<const Need> needs, const PlanOptions& options) {
  // Host bits are dropped first, as offsets are only aligned on the block sizes when counted from
  // the network address.
  network = network.Masked();
  std::vector<std::uint8_t> bits(needs.size());
  for (std::size_t i = 0; i < needs.size(); ++i)
    bits[i] = static_cast<std::uint8_t>(BlockBits(PlannedHosts(needs[i].hosts, options), options.links31));
  std::vector<std::uint32_t> hosts(needs.size());
  std::transform(needs.begin(), needs.end(), hosts.begin(), [](const Need& need) { return need.hosts; });
  const std::vector<std::uint32_t> order =
      placement::PlacingOrder<std::uint32_t>(hosts, bits, MaxBlockBits, options.inputOrder);
  const auto span = placement::Span<std::uint64_t>(order, bits);
  // Passing this test is what keeps the later offsets inside the network, so that the narrowing
  // casts to 32 bits lose nothing.
  if (span > network.Size()) return PlanRefusal{network, span};

  PlanLayout plan{network, {}, {}, 0, options};
  plan.blocks.reserve(needs.size());
  const std::uint64_t base = network.Network().Value();
  placement::PlaceBlocks<std::uint64_t>(
      needs, order, bits, network.Size(),
      [&](std::uint32_t i, std::uint64_t start) {
        const Need& need = needs[i];
        // i is the need's position in the input, not its rank by address, so an unnamed need keeps
        // its number however the blocks are sorted.
        std::string name = need.name.empty() ? "Segment " + std::to_string(i + 1) : need.name;
        // bits[i] can reach 36, but a block larger than the network was refused above, so 32 -
        // bits[i] is not negative here.
        plan.blocks.push_back({std::move(name), need.hosts, PlannedHosts(need.hosts, options),
                               *Prefix::Make(Address(static_cast<std::uint32_t>(base + start)), 32 - bits[i])});
        plan.assigned += std::uint64_t{1} << bits[i];
      },
      [&](std::uint64_t from, std::uint64_t to) { AppendUnused(base, from, to, plan.unused); });
  return plan;
}

std::string_view PlanCsvHeader(const PlanOptions& options) {
  return options.margin ? PlanCsvColumnsWithMargin : PlanCsvColumns;
}

void AppendPlanCsvFields(std::string& out, const PlanLayout& plan, std::size_t i) {
  const bool isNeed = i < plan.blocks.size();
  // Row numbers run through the blocks and then the unused ones: with 3 blocks, row 4 is
  // unused[1]. i must be below RowCount().
  const Prefix& block = isNeed ? plan.blocks[i].block : plan.unused[i - plan.blocks.size()];
  if (isNeed) {
    out += plan.blocks[i].name;
    out += ';';
    Append(out, std::uint64_t{plan.blocks[i].hosts});
  } else {
    out += "(libre);";
  }
  if (plan.options.margin) {
    // The separator is written for a free block too, which keeps its later fields under the right
    // headings.
    out += ';';
    if (isNeed) Append(out, plan.blocks[i].planned);
  }
  out += ';';
  Append(out, block.Network());
  out += ';';
  // A free /31 is no link: its host columns stay empty and it counts 0 available.
  AppendBlockFields(out, block, isNeed && block.Length() == 31);
}

std::optional<NeedArgument> SplitNeedLine(std::string_view line) {
  const std::string_view text = TrimBlanks(line);
  if (text.empty()) return std::nullopt;
  // Splitting at the last separator lets names hold blanks: `LAN 2 50` is the need `LAN 2` for 50
  // hosts. The views returned point into line, so they live no longer than its text.
  const auto split = text.find_last_of(" \t;=");
  if (split == std::string_view::npos) return NeedArgument{{}, text};
  std::string_view name = TrimBlanks(text.substr(0, split));
  // `nom = 50` and `nom; 50`: the separator before the blank.
  if (!name.empty() && (name.back() == ';' || name.back() == '=')) name = TrimBlanks(name.substr(0, name.size() - 1));
  return NeedArgument{name, text.substr(split + 1)};
}

NeedLine ParseNeedLine(std::string_view line) {
  const auto split = SplitNeedLine(line);
  if (!split) return {NeedLineKind::Blank, {}};
  return NeedOf(split->name, split->value);
}

std::optional<NeedArgument> SplitNeedArgument(std::string_view argument) {
  const auto split = argument.rfind('=');
  if (split == std::string_view::npos) return NeedArgument{{}, TrimBlanks(argument)};
  const std::string_view name = TrimBlanks(argument.substr(0, split));
  // Stricter than a box line: `=50` as an argument is refused, and ParseNeedArgument reports it as
  // BadName, whereas SplitNeedLine reads the same text as an unnamed need.
  if (name.empty()) return std::nullopt;
  return NeedArgument{name, TrimBlanks(argument.substr(split + 1))};
}

NeedLine ParseNeedArgument(std::string_view argument) {
  const auto split = SplitNeedArgument(argument);
  if (!split) return {NeedLineKind::BadName, {}};
  return NeedOf(split->name, split->value);
}

namespace {

// A need's words in each plan: what it counts, up to how many, and what a
// line or an argument names when it names no need.
struct NeedWords {
  std::string_view counted;
  std::string_view most;
  // These phrases complete fixed sentences in FaultTexts and must fit their grammar: lineForms
  // follows « n'indique » and so starts with « pas » or « ni », argumentForms follows « ce n'est
  // pas », and anyNeed follows « indiquez au moins ».
  std::string_view lineForms;
  std::string_view argumentForms;
  std::string_view anyNeed;
};

constexpr NeedWords Ipv4Words{"machines", "4294967294", "pas un nombre de machines",
                              "NOM=MACHINES ni un nombre de machines", "un nombre de machines"};
constexpr NeedWords Ipv6Words{"sous-réseaux /64", "9223372036854775808",
                              "ni un nombre de sous-réseaux /64, ni un bloc /L, ni une liaison « lien »",
                              "NOM=N (sous-réseaux /64), NOM=/L (un bloc) ni NOM=lien (une liaison /127)",
                              "un nombre de sous-réseaux /64, un bloc /L ou une liaison « lien »"};

const NeedWords& WordsOf(PlanFamily family) { return family == PlanFamily::Ipv6 ? Ipv6Words : Ipv4Words; }

// What is wrong, said of a line of the box (the line quoted in it) and of an
// argument (quoted before it).
struct NeedFaultTexts {
  std::string ofLine;
  std::string ofArgument;
};

// Builds both wordings and lets the caller take one. quoted must already carry its quotation
// marks.
NeedFaultTexts FaultTexts(NeedLineKind kind, PlanFamily family, const std::string& quoted) {
  const NeedWords& words = WordsOf(family);
  const std::string counted(words.counted), most(words.most);
  switch (kind) {
    case NeedLineKind::CountOutOfRange:
      return {quoted + " demande de 1 à " + most + ' ' + counted, "le nombre de " + counted + " va de 1 à " + most};
    case NeedLineKind::LengthOutOfRange:
      return {"le bloc de " + quoted + " va de /1 à /64", "la longueur d'un bloc va de /1 à /64"};
    case NeedLineKind::BadName:
      return {"le nom de " + quoted + " contient un point-virgule, un guillemet ou une tabulation",
              "le nom ne peut être vide ni contenir « ; », « \" », une tabulation ou un saut de ligne"};
    case NeedLineKind::NameNotUtf8:
      return {"le nom de " + quoted + " n'est pas un texte UTF-8 valide", "le nom n'est pas un texte UTF-8 valide"};
    default:
      return {quoted + " n'indique " + std::string(words.lineForms),
              "ce n'est pas " + std::string(words.argumentForms)};
  }
}

}  // namespace

std::string NeedLineError::Message() const {
  if (line == 0) return "Aucun besoin : indiquez au moins " + std::string(WordsOf(family).anyNeed) + '.';
  return "Ligne " + std::to_string(line) + " : " + FaultTexts(kind, family, QuotedInput(text)).ofLine + '.';
}

std::string NeedArgumentMessage(std::string_view argument, NeedLineKind kind, PlanFamily family) {
  const std::string quoted = QuotedInput(argument);
  return "besoin " + quoted + " : " + FaultTexts(kind, family, quoted).ofArgument + '.';
}

std::variant<std::vector<Need>, NeedLineError> ParseNeedLines(std::string_view text) {
  return ParseNeedLinesWith(text, PlanFamily::Ipv4, ParseNeedLine);
}

}  // namespace ventrolis
