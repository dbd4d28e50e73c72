/*
 * Turns typed needs into host counts, packs them into one network as power-of-two blocks, and
 * writes the result as CSV rows. Text comes in through ParseNeedLines, or one need at a time
 * through ParseNeedArgument; both end in NeedOf, which checks the count and name that Plan later
 * takes as given. Plan adds up the block sizes and refuses before placing anything, so its placing
 * loop cannot run past the network. AppendPlanCsvFields then reads the finished layout by row
 * number.
 */
#include "address/Plan.h"

#include <algorithm>
#include <array>
#include <bit>

#include "address/Aggregate.h"
#include "address/InputText.h"
#include "address/SubnetRows.h"

namespace ventrolis {

namespace {

// The carriage return is a blank because ParseNeedLines cuts at line feeds only: in CR LF text it
// would otherwise stay on the number and fail IsDigits.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

// log2 of the need's block: 2 to 32.
int BlockBits(std::uint32_t hosts) { return std::max(2, static_cast<int>(std::bit_width(std::uint64_t{hosts} + 1))); }

void Append(std::string& out, Address address) {
  char text[DottedMaxLength + 3];
  out.append(text, WriteAddress(text, address));
}

void Append(std::string& out, std::uint64_t count) {
  char text[CountMaxLength];
  out.append(text, WriteCount(text, count));
}

// Prefix;mask;first host;last host;broadcast;hosts available.
void AppendBlockFields(std::string& out, const Prefix& block) {
  out += '/';
  Append(out, std::uint64_t(block.Length()));
  out += ';';
  Append(out, Address(block.Mask()));
  out += ';';
  // At /31 and /32 the two host fields stay empty but their semicolons are still written, which
  // keeps the columns lined up; the count below is then 0 rather than a size minus 2 that would
  // wrap at /32.
  const bool hasHosts = block.Length() <= 30;
  if (hasHosts) Append(out, Address(block.Network().Value() + 1));
  out += ';';
  if (hasHosts) Append(out, Address(block.Last().Value() - 1));
  out += ';';
  Append(out, block.Last());
  out += ';';
  Append(out, hasHosts ? block.Size() - 2 : 0);
}

bool IsDigits(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Digits only; too many of them read as out of range.
NeedLine NeedOf(std::string_view name, std::string_view number) {
  if (!IsDigits(number)) return {NeedLineKind::NotANumber, {}};
  while (number.size() > 1 && number.front() == '0') number.remove_prefix(1);
  std::uint64_t hosts = 0;
  // Reading at most eleven digits keeps the sum below 10^11, so it cannot overflow; a longer
  // number is refused by its size. Leading zeros are already gone, so `0050` is 50.
  for (char c : number.substr(0, 11)) hosts = hosts * 10 + static_cast<std::uint64_t>(c - '0');
  if (hosts == 0 || hosts > MaxNeedHosts || number.size() > 11) return {NeedLineKind::HostsOutOfRange, {}};
  // An empty name passes, since Plan names such needs itself.
  if (!name.empty() && !IsValidNeedName(name)) return {NeedLineKind::BadName, {}};
  return {NeedLineKind::Need, {std::string(name), static_cast<std::uint32_t>(hosts)}};
}

}  // namespace

// AppendPlanCsvFields writes names unquoted, so one of these characters would break its row.
bool IsValidNeedName(std::string_view name) {
  return !name.empty() && name.find_first_of(";\"\t\r\n") == std::string_view::npos;
}

// 254 hosts give the bit width of 255, 8, so 256 addresses; 255 hosts give that of 256, 9, so 512.
// The one is 64-bit because the shift reaches 32.
std::uint64_t BlockSize(std::uint32_t hosts) { return std::uint64_t{1} << BlockBits(hosts); }

std::string PlanRefusal::Message() const {
  std::string text = "Le réseau " + ToString(network) + " est trop petit pour ce plan : il offre " +
                     AddressCount(network.Size()) + ", le plan en demande " + std::to_string(asked);
  if (asked > AddressSpaceSize) return text + " ; aucun réseau IPv4 ne peut le contenir.";
  // Subtracting 1 keeps an exact power of two at its own size: 512 and 320 both give 9 bits, a
  // /23.
  const int smallest = 32 - static_cast<int>(std::bit_width(asked - 1));
  return text + " ; le plus petit réseau qui convient est un /" + std::to_string(smallest) + ".";
}

std::variant<PlanLayout, PlanRefusal> Plan(Prefix network, std::span<const Need> needs) {
  network = network.Masked();
  // Needs by block size, largest first and ties in order: a counting sort on
  // the block's bits keeps it linear.
  std::array<std::size_t, 34> start{};
  std::uint64_t asked = 0;
  for (const Need& need : needs) {
    // Counted one slot past the need's prefix length, so that after the running sums start[k] is
    // where the first need of length k goes in order.
    ++start[static_cast<std::size_t>(32 - BlockBits(need.hosts) + 1)];
    asked += BlockSize(need.hosts);
  }
  if (asked > network.Size()) return PlanRefusal{network, asked};
  for (std::size_t k = 1; k < start.size(); ++k) start[k] += start[k - 1];
  std::vector<std::uint32_t> order(needs.size());
  for (std::uint32_t i = 0; i < needs.size(); ++i)
    order[start[static_cast<std::size_t>(32 - BlockBits(needs[i].hosts))]++] = i;

  PlanLayout plan{network, {}, {}, asked};
  plan.blocks.reserve(needs.size());
  std::uint64_t next = network.Network().Value();
  for (const std::uint32_t i : order) {
    const Need& need = needs[i];
    const int bits = BlockBits(need.hosts);
    // The number is the need's position in the caller's list, not its place in the network.
    std::string name = need.name.empty() ? "Segment " + std::to_string(i + 1) : need.name;
    plan.blocks.push_back(
        {std::move(name), need.hosts, *Prefix::Make(Address(static_cast<std::uint32_t>(next)), 32 - bits)});
    next += std::uint64_t{1} << bits;
  }
  const std::uint64_t end = std::uint64_t{network.Network().Value()} + network.Size();
  // When the plan fills the space to its end, next is 2^32, which the cast would turn into
  // 0.0.0.0.
  if (next < end) AppendRangePrefixes({Address(static_cast<std::uint32_t>(next)), network.Last()}, plan.unused);
  return plan;
}

void AppendPlanCsvFields(std::string& out, const PlanLayout& plan, std::size_t i) {
  const bool isNeed = i < plan.blocks.size();
  const Prefix& block = isNeed ? plan.blocks[i].block : plan.unused[i - plan.blocks.size()];
  if (isNeed) {
    out += plan.blocks[i].name;
    out += ';';
    Append(out, std::uint64_t{plan.blocks[i].hosts});
  } else {
    out += "(libre);";
  }
  out += ';';
  Append(out, block.Network());
  out += ';';
  AppendBlockFields(out, block);
}

NeedLine ParseNeedLine(std::string_view line) {
  const std::string_view text = Trim(line);
  if (text.empty()) return {NeedLineKind::Blank, {}};
  // Splitting at the last separator lets a name hold blanks: `LAN Paris 50` is 50 hosts for `LAN
  // Paris`.
  const auto split = text.find_last_of(" \t;=");
  if (split == std::string_view::npos) return NeedOf({}, text);
  std::string_view name = Trim(text.substr(0, split));
  // `nom = 50` and `nom; 50`: the separator before the blank.
  if (!name.empty() && (name.back() == ';' || name.back() == '=')) name = Trim(name.substr(0, name.size() - 1));
  return NeedOf(name, text.substr(split + 1));
}

NeedLine ParseNeedArgument(std::string_view argument) {
  const auto split = argument.rfind('=');
  if (split == std::string_view::npos) return NeedOf({}, argument);
  // Unlike a line such as `;50`, which gives an unnamed need, an argument with nothing before its
  // `=` is refused.
  if (split == 0) return {NeedLineKind::BadName, {}};
  return NeedOf(argument.substr(0, split), argument.substr(split + 1));
}

std::string NeedLineError::Message() const {
  if (line == 0) return "Aucun besoin : indiquez au moins un nombre de machines.";
  const std::string where = "Ligne " + std::to_string(line) + " : ";
  const std::string quoted = QuotedInput(text);
  switch (kind) {
    case NeedLineKind::HostsOutOfRange:
      return where + quoted + " demande de 1 à 4294967294 machines.";
    case NeedLineKind::BadName:
      return where + "le nom de " + quoted + " contient un point-virgule, un guillemet ou une tabulation.";
    default:
      return where + quoted + " n'indique pas un nombre de machines.";
  }
}

std::variant<std::vector<Need>, NeedLineError> ParseNeedLines(std::string_view text) {
  std::vector<Need> needs;
  std::size_t number = 0;
  while (!text.empty()) {
    const auto end = std::min(text.find('\n'), text.size());
    const std::string_view line = text.substr(0, end);
    // The last line may have no line feed, so the cut is capped at what remains.
    text.remove_prefix(std::min(end + 1, text.size()));
    ++number;
    NeedLine parsed = ParseNeedLine(line);
    if (parsed.kind == NeedLineKind::Need) {
      needs.push_back(std::move(parsed.need));
    } else if (parsed.kind != NeedLineKind::Blank) {
      return NeedLineError{number, std::string(Trim(line)), parsed.kind};
    }
  }
  if (needs.empty()) return NeedLineError{};
  return needs;
}

}  // namespace ventrolis
