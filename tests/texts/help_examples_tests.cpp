// Every worked example of the help page, recomputed: the values an example
// states in its data-resultat must be what the program computes, and each one
// must be written in the example's text, numbers as the page sets them.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <set>
#include <sstream>
#include <tuple>
#include <variant>

#include "HelpPage.h"
#include "address/aggregate/Aggregate.h"
#include "address/calc/ClassTable.h"
#include "address/facts/Facts.h"
#include "address/facts/Facts6.h"
#include "address/plan/Plan.h"
#include "address/plan/Plan6.h"
#include "address/rows/PrefixRows.h"
#include "address/rows/RowWriter.h"
#include "address/rows/SubnetRows.h"
#include "address/text/NumberText.h"
#include "address/training/Marking.h"
#include "address/training/Series.h"
#include "address/value/Ip.h"
#include "address/value/Ip6.h"
#include "cli/Cli.h"
#include "forms/FrenchNumbers.h"
#include "listwindow/ListExport.h"

namespace ventrolis {

namespace help {
// Names an example by its kind and input, in test names and failures.
void PrintTo(const Example& example, std::ostream* out) {
  *out << example.kind;
  // GoogleTest finds this function by argument-dependent lookup, so it has to stay in Example's
  // own namespace. Values is a sorted map, so the inputs print in key order, not in the order the
  // page lists them.
  for (const auto& [key, value] : example.input) *out << ' ' << key << '=' << value;
}
}  // namespace help

namespace {

using help::Example;
using help::Values;

// The page is read on the first call and kept for the whole run. Test registration, the replay in
// DocumentLines and the section check all work on this one string, so the reference stays valid
// until the program ends.
const std::string& HelpPage() {
  static const std::string page = help::ReadFile(VENTROLIS_HELP_PAGE);
  return page;
}

// A malformed text throws instead of yielding an empty optional: GoogleTest reports an exception
// in a test body as a failure of that example, so the calculations below can use the result
// without checking it.
Address AddressOf(const std::string& text) {
  const std::optional<Address> address = ParseAddress(text);
  if (!address) throw std::runtime_error("not an address: " + text);
  return *address;
}

Prefix PrefixOf(const std::string& text) {
  const std::optional<Prefix> prefix = ParsePrefix(text);
  if (!prefix) throw std::runtime_error("not a network: " + text);
  return *prefix;
}

// BitsOf asks for 32 digits so that leading zeros are kept; Conversion cuts its result at fixed
// positions 8, 16 and 24.
std::string Dotted(std::uint32_t value) { return ToString(Address(value)); }
std::string BitsOf(std::uint32_t value) { return IntToBin(value, 32); }

// "defaut" is the address's own class, "A" to "C" a forced class,
// "supernet/N" the supernet row.
int ClassRow(const std::string& choice, std::uint32_t address) {
  // The address counts only for "defaut"; the other choices ignore it.
  if (choice == "defaut") return ClassOfBits(Address(address));
  // Row numbers of the letter classes start at 1: "A" gives 1, "B" gives 2, "C" gives 3.
  if (choice == "A" || choice == "B" || choice == "C") return choice[0] - 'A' + 1;
  // The 9 skips the characters of "supernet/", so "supernet/3" gives FirstSupernetRow + 3.
  if (choice.starts_with("supernet/")) return FirstSupernetRow + std::stoi(choice.substr(9));
  throw std::runtime_error("unknown class choice " + choice);
}

// The table is indexed without a bounds check, so the row has to be one that ClassTable holds.
int NetBitsOf(int row) { return ClassTable[static_cast<std::size_t>(row)].NetBits; }

int LengthOfMaskText(const std::string& text) {
  if (text.starts_with("/")) return std::stoi(text.substr(1));
  const std::optional<int> length = LengthOfMask(AddressOf(text).Value());
  if (!length) throw std::runtime_error("not a contiguous mask: " + text);
  return *length;
}

// The shift is done on 64 bits so that even length 0, with 2^32 addresses, does not overflow. The
// network and broadcast addresses are taken off: /26 gives 64 - 2 = 62, and /31 gives 0.
std::string HostCount(int length) { return std::to_string((std::uint64_t{1} << (32 - length)) - 2); }
// Each bit the mask adds to the class's own doubles the subnets: length 26 over 24 net bits gives
// 2^2 = 4. The length must not be below netBits, as a negative shift is undefined.
std::string SubnetCount(int length, int netBits) { return std::to_string(std::uint64_t{1} << (length - netBits)); }

// List, Find and Export share this reading of the inputs. A missing key makes at() throw, so an
// incomplete example fails instead of running on a default.
SubnetRows RowsOf(const Values& in) {
  const std::uint32_t address = AddressOf(in.at("adresse")).Value();
  return SubnetRows(address, NetBitsOf(ClassRow(in.at("classe"), address)), std::stoi(in.at("prefixe")));
}

// The subnet, hosts and broadcast of row i, joined by ';'.
std::string RowText(const SubnetRows& rows, std::uint64_t i) {
  // The ';' is what PartsOf splits on for keys that start with "ligne"; each of the four addresses
  // is then looked for in the text by itself, whatever stands between them on the page.
  return Dotted(rows.Subnet(i)) + ';' + Dotted(rows.FirstHost(i)) + ';' + Dotted(rows.LastHost(i)) + ';' +
         Dotted(rows.Broadcast(i));
}

// Works from a wanted number of machines or of subnets to a mask, then derives all its results
// from that mask's length. When an example gives "machines", "sous-reseaux" is not read as an
// input. Only the subnet count needs the class row, since it is counted from the class's own bits.
Values MaskCalculator(const Values& in) {
  const std::uint32_t address = AddressOf(in.at("adresse")).Value();
  const int row = ClassRow(in.at("classe"), address);
  const Address mask = in.contains("machines") ? MaskForHosts(std::stoi(in.at("machines")))
                                               : MaskForSubnets(std::stoi(in.at("sous-reseaux")), row);
  const int length = MaskLength(mask);
  const BitRoles bitRoles = FillBitRoles(row, length);
  std::string roles;
  // Bits are numbered from 1 so that the remainder by 8 marks the end of an octet. Dots follow
  // bits 8, 16 and 24; the second test keeps one from being added after bit 32.
  for (int bit = 1; bit <= 32; ++bit) {
    roles += bitRoles[static_cast<std::size_t>(bit - 1)].Letter;
    if (bit % 8 == 0 && bit < 32) roles += '.';
  }
  return {{"masque", ToString(mask)},
          {"prefixe", "/" + std::to_string(length)},
          {"sous-reseaux", SubnetCount(length, NetBitsOf(row))},
          {"machines", HostCount(length)},
          {"roles", roles}};
}

Values SubnetCalculator(const Values& in) {
  const std::uint32_t address = AddressOf(in.at("adresse")).Value();
  const int row = ClassRow(in.at("classe"), address);
  const int length = LengthOfMaskText(in.at("masque"));
  const SubnetRows rows(address, NetBitsOf(row), length);
  const std::uint32_t i = rows.RowOf(address);
  // The distance from the subnet address serves as the machine's number: 0 is the subnet itself,
  // and the broadcast stands at the block's size minus one, 63 for a /26.
  const std::uint32_t host = address - rows.Subnet(i);
  const std::uint32_t mask = MaskOfLength(length);
  // The octet where the mask's ones stop, counted from 0. /26 gives octet 3, whose value 192 makes
  // a block of 256 - 192 = 64; /20 gives octet 2, value 240, block 16. The limit of 3 is for /32,
  // where 32 / 8 would point past the last octet.
  const int blockOctet = std::min(length / 8, 3);
  // The subnet address is tested before the broadcast, so where a block has a single address and
  // both are at distance 0, the first wording wins.
  return {{"sous-reseau", Dotted(rows.Subnet(i))},
          {"broadcast", Dotted(rows.Broadcast(i))},
          {"premiere", Dotted(rows.FirstHost(i))},
          {"derniere", Dotted(rows.LastHost(i))},
          {"sous-reseaux", std::to_string(rows.Count())},
          {"machines", HostCount(length)},
          {"numero", host == 0                                      ? "Adr de ss-réseau"
                     : host == (rows.Broadcast(i) - rows.Subnet(i)) ? "Adr de broadcast"
                                                                    : std::to_string(host)},
          {"bloc", std::to_string(256 - Address(mask).Octet(blockOctet))}};
}

// The class's extremes, and the most subnets that still hold two machines,
// the mask calculator's answer for 2 machines per subnet.
Values ClassMaximums(const Values& in) {
  // The zero stands in for an address the example does not give: a named class or supernet ignores
  // it, while "defaut" would yield the class of 0.0.0.0.
  const ipclass& row = ClassTable[static_cast<std::size_t>(ClassRow(in.at("classe"), 0))];
  // Two machines with a network and a broadcast address fill a block of four, so HostCount gives
  // exactly 2 for a /30. The subnet count below follows from this length, while "machines" and
  // "sous-reseaux" are read straight from the table.
  const int twoHosts = MaskLength(MaskForHosts(2));
  return {{"bits", std::to_string(row.NetBits)},
          {"machines", std::to_string(row.MaxHosts)},
          {"sous-reseaux", std::to_string(row.MaxSubnets)},
          {"prefixe-2-machines", "/" + std::to_string(twoHosts)},
          {"sous-reseaux-2-machines", SubnetCount(twoHosts, row.NetBits)}};
}

// The class is that of the block's first address, even where the block is larger than one class
// network.
Values Block(const Values& in) {
  const Prefix block = PrefixOf(in.at("bloc"));
  return {{"premiere", ToString(block.Network())},
          {"derniere", ToString(block.Last())},
          {"adresses", std::to_string(block.Size())},
          {"classe", std::string(1, ClassOf(block.Network()))}};
}

// One kind of example covers three conversions, told apart by the input key that is present: a
// mask to its length, a length to its mask, or else an address to hexadecimal and binary.
Values Conversion(const Values& in) {
  if (in.contains("masque")) return {{"prefixe", "/" + std::to_string(LengthOfMaskText(in.at("masque")))}};
  if (in.contains("prefixe")) return {{"masque", ToString(Address(MaskOfLength(LengthOfMaskText(in.at("prefixe")))))}};
  const Address address = AddressOf(in.at("adresse"));
  const std::string bits = BitsOf(address.Value());
  // Eight digits and the terminating zero.
  char hex[9];
  std::snprintf(hex, sizeof hex, "%08X", static_cast<unsigned>(address.Value()));
  // The text is read back through the program's own parser as a second check. A refused text gives
  // an empty optional, which differs from any address, so it throws here too.
  if (ParseHexAddress(hex) != address) throw std::runtime_error("hexadecimal text does not read back");
  return {{"hex", hex},
          {"binaire", bits.substr(0, 8) + '.' + bits.substr(8, 8) + '.' + bits.substr(16, 8) + '.' + bits.substr(24)}};
}

Values List(const Values& in) {
  const SubnetRows rows = RowsOf(in);
  Values out{{"reseau", Dotted(rows.ClassNetwork())}, {"lignes", std::to_string(rows.Count())}};
  // Takes the first two rows and the last, under keys counted from 1: a list of four rows gives
  // "ligne1", "ligne2" and "ligne4". The second row is asked for without a test, so the example
  // needs a list of at least two rows.
  for (std::uint64_t i : {std::uint64_t{0}, std::uint64_t{1}, rows.Count() - 1})
    out["ligne" + std::to_string(i + 1)] = RowText(rows, i);
  return out;
}

Values Find(const Values& in) {
  const SubnetRows rows = RowsOf(in);
  const std::uint32_t address = AddressOf(in.at("cherche")).Value();
  // An address outside the network yields "ligne" alone; an example that also expects a rank or a
  // subnet then fails on the missing key.
  if (!rows.Contains(address)) return {{"ligne", "hors du réseau"}};
  const std::uint32_t i = rows.RowOf(address);
  return {{"ligne", std::to_string(i + 1)},
          {"rang", std::to_string(i)},
          {"bits-sous-reseau", IntToBin(i, rows.MaskLength() - rows.NetBits())},
          {"sous-reseau", Dotted(rows.Subnet(i))},
          {"broadcast", Dotted(rows.Broadcast(i))}};
}

Values Export(const Values& in) {
  const SubnetRows rows = RowsOf(in);
  // The file's size is found without writing a file: the header's length, then the length of each
  // row as the real writer sets it, line ends included.
  std::uint64_t bytes = CsvHeader.size();
  RowCsvWriter<SubnetRows> writer(rows, LineEnd::CrLf);
  char line[RowCsvWriter<SubnetRows>::Room];
  // Next takes no row number, so it has to be called once for each row of the list. It returns the
  // end of what it wrote, and the same buffer serves each row because only the length is kept.
  for (std::uint64_t i = 0; i < rows.Count(); ++i) bytes += static_cast<std::uint64_t>(writer.Next(line) - line);
  return {{"nom", "sous-reseaux-" + Dotted(rows.ClassNetwork()) + '-' + std::to_string(rows.MaskLength()) + ".csv"},
          {"lignes", std::to_string(rows.Count())},
          {"octets", std::to_string(bytes)}};
}

// The address plan, aggregation and address facts, through the core.

template <class P>
std::string Joined(const std::vector<P>& blocks) {
  // The comma goes before each block but the first, so an empty list gives an empty text. PartsOf
  // splits on this same comma to look for each block in the page.
  std::string text;
  for (const P& block : blocks) {
    if (!text.empty()) text += ',';
    text += ToString(block);
  }
  return text;
}

// "Nom:machines,machines,..." as the plan's needs; a need without a name is
// named by the core.
std::vector<Need> NeedsOf(const std::string& list) {
  std::vector<Need> needs;
  std::istringstream items(list);
  for (std::string item; std::getline(items, item, ',');) {
    // The last colon splits the item, so a name may hold colons itself. Without one, colon is npos
    // and colon + 1 wraps to 0, so the whole item is read as the number: "50" becomes an unnamed
    // need of 50.
    const std::size_t colon = item.rfind(':');
    const std::string name = colon == std::string::npos ? std::string() : item.substr(0, colon);
    needs.push_back({name, static_cast<std::uint32_t>(std::stoul(item.substr(colon + 1)))});
  }
  return needs;
}

// `ordre-saisi=oui`, `marge=20`, `liaisons-31=oui`: the options, each absent by default.
PlanOptions PlanOptionsOf(const Values& in) {
  // For the two switches the key's presence is what counts, not its value: "ordre-saisi=non" would
  // turn the option on as well.
  PlanOptions options;
  options.inputOrder = in.contains("ordre-saisi");
  if (in.contains("marge")) options.margin = static_cast<std::uint32_t>(std::stoul(in.at("marge")));
  options.links31 = in.contains("liaisons-31");
  return options;
}

// Host bits in the given network are cleared before planning. The result holds either a layout or
// a refusal: PlanLines accepts only the first and PlanTooSmall only the second, each throwing on
// the other.
std::variant<PlanLayout, PlanRefusal> PlanOf(const Values& in) {
  return Plan(PrefixOf(in.at("reseau")).Masked(), NeedsOf(in.at("besoins")), PlanOptionsOf(in));
}

std::vector<std::string> PlanLines(const Values& in) {
  const auto plan = PlanOf(in);
  const auto* layout = std::get_if<PlanLayout>(&plan);
  if (!layout) throw std::runtime_error("the plan does not fit");
  // The header depends on the options, so it is taken from the layout instead of a constant. These
  // lines are compared one for one with the page's table, whose cells TableLinesOf joins with ';',
  // so the table must show the same columns in the same order.
  std::vector<std::string> lines{std::string(PlanCsvHeader(layout->options))};
  for (std::size_t row = 0; row < layout->RowCount(); ++row) {
    std::string line;
    AppendPlanCsvFields(line, *layout, row);
    lines.push_back(line);
  }
  return lines;
}

Values PlanTooSmall(const Values& in) {
  const auto plan = PlanOf(in);
  const auto* refusal = std::get_if<PlanRefusal>(&plan);
  if (!refusal) throw std::runtime_error("the plan fits");
  // Starts from a single address and doubles the block until it holds what was asked: 300
  // addresses pass 256 at /24 and stop at /23, which has 512. The test on 0 ends the search at the
  // whole IPv4 space.
  int length = 32;
  while (length > 0 && (std::uint64_t{1} << (32 - length)) < refusal->asked) --length;
  return {{"offre", std::to_string(refusal->network.Size())},
          {"demande", std::to_string(refusal->asked)},
          {"prefixe", "/" + std::to_string(length)}};
}

Values Aggregation(const Values& in) {
  std::vector<Range> ranges;
  std::istringstream entries(in.at("entrees"));
  // An entry without a slash is a single address and becomes a /32.
  for (std::string entry; std::getline(entries, entry, ',');)
    ranges.push_back(
        RangeOf(entry.find('/') == std::string::npos ? *Prefix::Make(AddressOf(entry), 32) : PrefixOf(entry)));
  std::uint64_t covered = 0;
  const std::vector<Prefix> summary = Summarize(ranges);
  for (const Prefix& block : summary) covered += block.Size();
  const std::optional<Cover> cover = Covering(ranges);
  // Without entries there is no covering block, and the results below would read an empty
  // optional.
  if (!cover) throw std::runtime_error("no entry");
  return {{"resume", Joined(summary)},
          {"englobant", ToString(cover->network)},
          {"hors", std::to_string(cover->network.Size() - covered)}};
}

Values ReverseZoneOf(const Values& in) { return {{"zone", ReverseZone(PrefixOf(in.at("reseau")))}}; }

// The name of an address space as a window shows it.
std::string SpaceName(std::string_view name) { return FrenchText(name).toStdString(); }

// A row of the special-purpose blocks: its bounds, and the name the program
// gives an address of it that no narrower block holds (the block's first
// address unless the example names one).
Values SpecialBlock(const Values& in) {
  const Prefix block = PrefixOf(in.at("bloc"));
  // An example names an address when a narrower block starts at the same place and would give its
  // own name to the first address.
  const Address address = in.contains("adresse") ? AddressOf(in.at("adresse")) : block.Network();
  // The message can read "adresse" because the default, the block's own first address, passes the
  // test; only an address the example named can fail it.
  if (!block.Contains(address)) throw std::runtime_error(in.at("adresse") + " is not in " + in.at("bloc"));
  return {{"premiere", ToString(block.Network())},
          {"derniere", ToString(block.Last())},
          {"espace", SpaceName(AddressSpace(address))}};
}

Values RangeBlocks(const Values& in) {
  // The range need not fall on a block's bounds; the result is the list of blocks that make it up,
  // compared in order as one joined text.
  const std::optional<Range> range = ParseRange(in.at("plage"));
  if (!range) throw std::runtime_error("not a range: " + in.at("plage"));
  return {{"blocs", Joined(RangeToPrefixes(*range))}};
}

// Rebuilds the command's answer line by line, so wording, order and spacing all count. The
// address, class and address space come from what was given, host bits included; the other lines
// describe the masked network.
std::vector<std::string> InfoLines(const Values& in) {
  const Prefix given = PrefixOf(in.at("reseau"));
  const Prefix network = given.Masked();
  const int length = network.Length();
  const std::uint32_t first = length >= 31 ? network.Network().Value() : network.Network().Value() + 1;
  const std::uint32_t last = length >= 31 ? network.Last().Value() : network.Last().Value() - 1;
  const std::string hosts = length == 32   ? "1 (hôte seul)"
                            : length == 31 ? "2 (liaison point à point, RFC 3021)"
                                           : std::to_string(network.Size() - 2);
  // ClassOf gives a character, so the label before it has to be a std::string: added to a bare
  // literal, the character would move the pointer instead of being appended.
  return {"Adresse : " + ToString(given.Addr()),
          std::string("Classe : ") + ClassOf(given.Addr()),
          "Réseau : " + ToString(network),
          "Masque : " + Dotted(network.Mask()),
          "Masque inverse : " + Dotted(~network.Mask()),
          "Broadcast : " + ToString(network.Last()),
          "Première machine : " + Dotted(first),
          "Dernière machine : " + Dotted(last),
          "Machines : " + hosts,
          "Espace d'adressage : " + AddressSpace(given),
          "Zone DNS inverse : " + ReverseZone(network)};
}

// The IPv6 parsers return a reason along with a failure, so the message says why the text was
// refused.
Address6 Address6Of(const std::string& text) {
  const auto address = ParseAddress6(text);
  if (!address) throw std::runtime_error(text + ": " + address.Reason());
  return *address;
}

Prefix6 Prefix6Of(const std::string& text) {
  const auto prefix = ParsePrefix6(text);
  if (!prefix) throw std::runtime_error(text + ": " + prefix.Reason());
  return *prefix;
}

Values Ipv6Notation(const Values& in) {
  const Address6 address = Address6Of(in.at("adresse"));
  // The writer returns a length, and the string is built from exactly that many characters, so
  // nothing relies on a terminating zero in the buffer.
  char expanded[Address6MaxLength];
  return {{"courte", ToString(address)}, {"developpee", std::string(expanded, WriteExpanded(expanded, address))}};
}

Values Ipv6Subnets(const Values& in) { return {{"sous-reseaux64", Subnets64Text(Prefix6Of(in.at("reseau")))}}; }
Values Ipv6Space(const Values& in) { return {{"espace", SpaceName(AddressSpace(Address6Of(in.at("adresse"))))}}; }
Values Ipv6ReverseZone(const Values& in) { return {{"zone", ReverseZone(Prefix6Of(in.at("reseau")))}}; }

// The row's first address and the list's length make the block; the rows count from 0, as the
// calls for the first and last block show.
std::string Block6(const PrefixRows<Address6>& rows, std::uint64_t row) {
  return ToString(*Prefix6::Make(rows.First(row), rows.Length()));
}

// An IPv6 network's list: its rows, and the row where an address is found
// beside its subnet ID, the address's bits between the network's prefix and
// the list's length, read from the address itself.
Values Ipv6List(const Values& in) {
  // The subnet ID and the row are found by separate paths, one from the address's bits and one
  // from RowOf, so the example checks them against each other.
  const Prefix6 network = Prefix6Of(in.at("reseau"));
  const PrefixRows<Address6> rows(network, std::stoi(in.at("prefixe")));
  const Address6 address = Address6Of(in.at("cherche"));
  if (!rows.Contains(address)) throw std::runtime_error(in.at("cherche") + " is not in " + in.at("reseau"));
  // For a /48 listed in /64 this is 16 bits. It has to stay below 64, as the mask below shifts a
  // 64-bit one by it.
  const int idBits = rows.Length() - network.Length();
  // The shift drops the bits after the list's length and the mask drops those of the network's
  // prefix. In 2001:db8:0:1a::/64 under a /48, the shift is 64 places and the 16 bits kept are 1a.
  const std::uint64_t id =
      (address.Value() >> (MaxPrefixLength6 - rows.Length())).Low() & ((std::uint64_t{1} << idBits) - 1);
  // A 64-bit value takes at most 16 hexadecimal digits, plus the terminating zero.
  char idText[17];
  std::snprintf(idText, sizeof idText, "%llx", static_cast<unsigned long long>(id));
  const std::uint64_t row = rows.RowOf(address);
  return {{"lignes", std::to_string(rows.Count())},    {"premier", Block6(rows, 0)},
          {"dernier", Block6(rows, rows.Count() - 1)}, {"identifiant", idText},
          {"ligne", std::to_string(row + 1)},          {"sous-reseau", Block6(rows, row)}};
}

// A list of both families, read as the command line reads a file.
Values MixedAggregation(const Values& in) {
  std::string text = in.at("entrees");
  // The attribute separates entries with commas; the parser gets them one to a line. If it refuses
  // the list, std::get throws, as the variant does not hold the entries.
  std::replace(text.begin(), text.end(), ',', '\n');
  auto entries = std::get<MixedEntries>(ParseMixedEntryList(text));
  const auto cover4 = Covering(entries.ipv4);
  const auto cover6 = Covering(entries.ipv6);
  if (!cover4 || !cover6) throw std::runtime_error("the example needs both families");
  char outside6[Count128MaxLength];
  // The two summaries are joined into one list, IPv4 first, so the page has to state them in that
  // order. The IPv6 count of outside addresses may exceed 64 bits and goes through WriteDecimal,
  // where std::to_string serves for IPv4.
  return {{"resume", Joined(Summarize(entries.ipv4)) + "," + Joined(Summarize(entries.ipv6))},
          {"englobant4", ToString(cover4->network)},
          {"hors4", std::to_string(cover4->outside)},
          {"englobant6", ToString(cover6->network)},
          {"hors6", std::string(outside6, WriteDecimal(outside6, cover6->outside))}};
}

// "Nom:N,Nom:/L,Nom:lien,..." as the IPv6 plan's needs, read as the command
// line reads them; `sans-quartets=oui` turns nibbles off.
std::vector<std::string> Plan6Lines(const Values& in) {
  std::vector<Need6> needs;
  std::istringstream items(in.at("besoins"));
  for (std::string item; std::getline(items, item, ',');) {
    // The page writes a need with a colon, the command-line argument with an equals sign:
    // "Nom:/56" is parsed as "Nom=/56". Each colon of the item is replaced, so a name cannot hold
    // one here.
    std::replace(item.begin(), item.end(), ':', '=');
    const Need6Line line = ParseNeed6Argument(item);
    if (line.kind != NeedLineKind::Need) throw std::runtime_error(item + " is not a need");
    needs.push_back(line.need);
  }
  // The two options are positional: the order as entered, then nibble alignment. The second is on
  // unless the example says otherwise, hence the negation.
  const auto plan =
      Plan6(Prefix6Of(in.at("reseau")), needs, {in.contains("ordre-saisi"), !in.contains("sans-quartets")});
  const auto* layout = std::get_if<PlanLayout6>(&plan);
  if (!layout) throw std::runtime_error("the plan does not fit");
  std::vector<std::string> lines{std::string(PlanCsvColumns6)};
  for (std::size_t row = 0; row < layout->RowCount(); ++row) {
    std::string line;
    AppendPlan6CsvFields(line, *layout, row);
    lines.push_back(line);
  }
  return lines;
}

std::vector<std::string> Info6Lines(const Values& in) {
  const auto given = ParseZonedPrefix6(in.at("reseau"));
  if (!given) throw std::runtime_error(given.Reason());
  std::vector<std::string> lines;
  // Labels and values both come from the core here, while InfoLines spells out its labels itself.
  for (const FactLine& line : AddressFacts(*given)) lines.push_back(std::string(line.label) + " : " + line.value);
  return lines;
}

// A file's text as it stands.
std::string FileText(const std::filesystem::path& path) {
  // The stream-buffer iterators keep spaces and line ends, which reading with >> would skip. A
  // file that cannot be opened gives an empty text.
  std::ifstream in(path);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// A line end at the very end adds no empty line, while blank lines in between are kept. Lines
// written by JoinedLines therefore come back unchanged.
std::vector<std::string> LinesOfText(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::string JoinedLines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + '\n';
  return text;
}

// A command of a document example run by the command line itself, in the
// current folder: the line, then what it wrote on standard output and on
// standard error.
std::vector<std::string> RunCommandLine(const std::string& line) {
  // The caller has to pass a line that starts with "$ ventrolis ", as the prefix is cut by its
  // length without a test: DocumentLines checks for it and TrainingCommand puts it there. The rest
  // is split at white space alone, so quotes do not hold an argument together.
  std::vector<std::string> words;
  std::istringstream in(line.substr(std::string("$ ventrolis ").size()));
  for (std::string word; in >> word;) words.push_back(word);
  // The views point into words, which must stay unchanged until the command has run.
  const std::vector<std::string_view> args(words.begin(), words.end());
  // The command writes to file descriptors, so two temporary files catch its streams; the system
  // removes them once they are closed.
  std::FILE* out = std::tmpfile();
  std::FILE* err = std::tmpfile();
  cli::Run(args, 0, fileno(out), fileno(err));
  std::vector<std::string> lines{line};
  // Standard output comes first in full, then standard error, whatever order the command wrote
  // them in. The page's block has to show them that way.
  for (std::FILE* stream : {out, err}) {
    std::rewind(stream);
    std::string text;
    for (int c; (c = std::fgetc(stream)) != EOF;) text += static_cast<char>(c);
    std::fclose(stream);
    for (std::string& shown : LinesOfText(text)) lines.push_back(std::move(shown));
  }
  return lines;
}

// The document examples are steps of one session: each is replayed, in a
// folder of its own, from the first step to its own, so that it shows what
// the commands before it leave. A step naming a file writes its text there.
std::vector<std::string> DocumentLines(const Values& in) {
  std::vector<Example> steps;
  for (const Example& example : help::ExamplesOf(HelpPage()))
    if (example.kind == "document") steps.push_back(example);
  // Steps are compared as numbers: as text, step 10 would come before step 2.
  std::sort(steps.begin(), steps.end(), [](const Example& a, const Example& b) {
    return std::stoi(a.input.at("etape")) < std::stoi(b.input.at("etape"));
  });
  // An array and not a pointer to a literal, because mkdtemp writes the folder's final name over
  // the X's.
  char folder[] = "/tmp/ventrolis-help-XXXXXX";
  if (mkdtemp(folder) == nullptr) throw std::runtime_error("no scratch folder");
  const std::filesystem::path before = std::filesystem::current_path();
  // The steps use relative file names, so they run with the folder as the current one. That
  // setting belongs to the whole process, which is why the old path is kept and put back at the
  // end.
  std::filesystem::current_path(folder);
  std::vector<std::string> shown;
  for (const Example& step : steps) {
    const std::vector<std::string> pre = help::PreLinesOf(step.html);
    // Output of earlier steps is thrown away; they run only for the files they leave. What remains
    // after the loop belongs to the step asked for.
    shown.clear();
    if (step.input.contains("fichier")) {
      std::ofstream(step.input.at("fichier")) << JoinedLines(pre);
      // The text is read back from the disk, so the comparison covers what was really written.
      shown = LinesOfText(FileText(step.input.at("fichier")));
    } else {
      // Only the command lines of the block are run. Its other lines are the answers the page
      // shows, and the test compares them with what the commands write now.
      for (const std::string& line : pre)
        if (line.starts_with("$ ventrolis "))
          for (std::string& written : RunCommandLine(line)) shown.push_back(std::move(written));
    }
    // Later steps must not run, or their output would replace this one's.
    if (step.input.at("etape") == in.at("etape")) break;
  }
  // The current folder is left before it is deleted.
  std::filesystem::current_path(before);
  std::filesystem::remove_all(folder);
  return shown;
}

// An exercise of a series (graine, niveau, nombre, numero, sans-zero=oui):
// each field's key under its id, and for each field the example answers
// (reponse-ID) the diagnosis its answer gets (erreur-ID) or « juste ».
Values TrainingExercise(const Values& in) {
  // The same seed, level and count have to give the same series each time, or the page's stated
  // answers would not hold.
  training::SeriesSpec spec{std::stoull(in.at("graine")),
                            {},
                            std::stoi(in.at("niveau")),
                            std::stoi(in.at("nombre")),
                            {in.contains("sans-zero"), false, false}};
  const std::vector<training::Exercise> series = training::MakeSeries(spec);
  // The page numbers exercises from 1. A number past the end of the series throws from at()
  // instead of reading outside it.
  const training::Exercise& exercise = series.at(std::stoul(in.at("numero")) - 1);
  Values out{{"type", std::string(training::IdOf(exercise.kind))}};
  for (const training::Field& field : exercise.fields) {
    out[field.id] = field.answer;
    // Fields the example does not answer get their key but no "erreur-" entry, so expecting a
    // diagnosis for one of them fails as a missing result.
    if (!in.contains("reponse-" + field.id)) continue;
    const training::FieldMark mark = training::MarkField(field, in.at("reponse-" + field.id));
    out["erreur-" + field.id] = mark.right ? "juste" : mark.diagnosis;
  }
  return out;
}

// The command line's training answer, run by the command line itself.
std::vector<std::string> TrainingCommand(const Values& in) {
  return RunCommandLine("$ ventrolis " + in.at("commande"));
}

// The kinds whose results are listed in data-resultat.
const std::map<std::string, std::function<Values(const Values&)>>& Calculations() {
  // The names must match the page's data-exemple values exactly. The tests check this both ways: a
  // kind on the page that has no entry in either table fails, and so does an entry with no example
  // on the page.
  static const std::map<std::string, std::function<Values(const Values&)>> calculations{
      {"classe", ClassMaximums},
      {"masque", MaskCalculator},
      {"sous-reseau", SubnetCalculator},
      {"bloc", Block},
      {"conversion", Conversion},
      {"liste", List},
      {"recherche", Find},
      {"export", Export},
      {"plan-trop-petit", PlanTooSmall},
      {"agregation", Aggregation},
      {"plage", RangeBlocks},
      {"zone-inverse", ReverseZoneOf},
      {"espace", SpecialBlock},
      {"ipv6-ecriture", Ipv6Notation},
      {"ipv6-sous-reseaux", Ipv6Subnets},
      {"ipv6-espace", Ipv6Space},
      {"ipv6-zone-inverse", Ipv6ReverseZone},
      {"ipv6-liste", Ipv6List},
      {"agregation-mixte", MixedAggregation},
      {"exercice", TrainingExercise}};
  return calculations;
}

// The kinds whose result is a block of lines: the plan's rows in the
// example's table, the command line's answer in its preformatted block.
struct Output {
  // The first function extracts the lines the page shows and the second recomputes them from the
  // inputs. Both must cut lines alike, since the two lists are compared whole.
  std::function<std::vector<std::string>(const std::string& html)> shown;
  std::function<std::vector<std::string>(const Values&)> computed;
};
const std::map<std::string, Output>& Outputs() {
  // Kinds whose page shows a table are paired with TableLinesOf, those showing a terminal with
  // PreLinesOf. A kind listed here never reaches Calculations, as the test looks in this table
  // first.
  static const std::map<std::string, Output> outputs{{"plan", {help::TableLinesOf, PlanLines}},
                                                     {"informations", {help::PreLinesOf, InfoLines}},
                                                     {"ipv6-informations", {help::PreLinesOf, Info6Lines}},
                                                     {"ipv6-plan", {help::TableLinesOf, Plan6Lines}},
                                                     {"document", {help::PreLinesOf, DocumentLines}},
                                                     {"exercices", {help::PreLinesOf, TrainingCommand}}};
  return outputs;
}

// How the page writes a value: counts of five digits and more grouped.
std::string AsWritten(const std::string& value) {
  const bool count =
      !value.empty() && std::all_of(value.begin(), value.end(), [](char c) { return c >= '0' && c <= '9'; });
  return count ? FrenchNumber(std::stoull(value)).toStdString() : value;
}

// A list of blocks is written item by item, a row of the list column by
// column.
std::vector<std::string> PartsOf(const std::string& key, const std::string& value) {
  const char separator = value.find(',') != std::string::npos ? ',' : key.starts_with("ligne") ? ';' : '\0';
  if (separator == '\0') return {value};
  std::vector<std::string> parts;
  std::istringstream items(value);
  for (std::string part; std::getline(items, part, separator);) parts.push_back(part);
  return parts;
}

// The fixture holds no state; it only gives the test its example as parameter.
class HelpExample : public testing::TestWithParam<Example> {};

TEST_P(HelpExample, StatesWhatTheProgramComputes) {
  const Example& example = GetParam();
  if (Outputs().contains(example.kind)) {
    // Kinds of this table are compared as whole blocks, so their data-resultat is not looked at
    // and the test ends here.
    const Output& output = Outputs().at(example.kind);
    EXPECT_EQ(output.shown(example.html), output.computed(example.input));
    return;
  }
  ASSERT_TRUE(Calculations().contains(example.kind)) << "unknown kind of example";
  // With nothing expected the loop below would not run, and the example would pass without
  // checking anything.
  ASSERT_FALSE(example.expected.empty()) << "an example that states no result";
  const Values computed = Calculations().at(example.kind)(example.input);
  const std::string text = help::TextOf(example.html);
  // The loop follows what the example states, not what was computed, so an example may give just
  // some of the results. Each value is checked twice: against the calculation, then for its
  // presence in the visible text.
  for (const auto& [key, expected] : example.expected) {
    ASSERT_TRUE(computed.contains(key)) << key << " is not a result of " << example.kind;
    EXPECT_EQ(expected, computed.at(key)) << key;
    for (const std::string& part : PartsOf(key, expected))
      EXPECT_NE(text.find(AsWritten(part)), std::string::npos) << key << ": the text does not say " << part;
  }
}

std::string NameOf(const testing::TestParamInfo<Example>& info) {
  // GoogleTest accepts only letters, digits and underscores in these names, so "ipv6-liste"
  // becomes "ipv6_liste". The index in front keeps examples of the same kind apart, as names must
  // be unique.
  std::string name = std::to_string(info.index) + "_" + info.param.kind;
  std::replace(name.begin(), name.end(), '-', '_');
  return name;
}

// Each marked element of the page becomes a test of its own, so a new example is covered without
// touching this code as long as its kind is known.
INSTANTIATE_TEST_SUITE_P(HelpPage, HelpExample, testing::ValuesIn(help::ExamplesOf(HelpPage())), NameOf);

// Every section the page links to is there, and so are the examples of each
// kind of calculation (a page whose marks were lost would pass the test above
// with no example at all).
TEST(HelpPage, KeepsItsSectionsAndExamples) {
  // A reference and not a copy: the match results hold iterators into this string, and the search
  // resumes from the end of the last match.
  const std::string& page = HelpPage();
  std::smatch link;
  for (auto it = page.cbegin(); std::regex_search(it, page.cend(), link, std::regex("href=\"#([^\"]+)\""));
       it = link[0].second)
    EXPECT_NE(page.find("id=\"" + link[1].str() + "\""), std::string::npos) << link[1];
  // A set is enough, since one example of a kind satisfies the check.
  std::set<std::string> kinds;
  for (const Example& example : help::ExamplesOf(page)) kinds.insert(example.kind);
  for (const auto& [kind, calculation] : Calculations()) EXPECT_TRUE(kinds.contains(kind)) << kind;
  for (const auto& [kind, output] : Outputs()) EXPECT_TRUE(kinds.contains(kind)) << kind;
}

TEST(FrenchNumber, GroupsCountsOfFiveDigitsAndMore) {
  // Grouping starts at 10000, so 4094 stays in one piece. The space is the narrow no-break one,
  // which keeps a number from being split across lines.
  const std::pair<std::uint64_t, const char*> cases[] = {
      {0, "0"},
      {4094, "4094"},
      {10000, "10\u202F000"},
      {65534, "65\u202F534"},
      {8388608, "8\u202F388\u202F608"},
      {321195030, "321\u202F195\u202F030"},
      {4294967296, "4\u202F294\u202F967\u202F296"},
  };
  for (const auto& [value, text] : cases) EXPECT_EQ(FrenchNumber(value).toStdString(), text) << value;
}

// IPv6 counts go past 2^64: written exactly, as digits or from a 128-bit
// value, and the same in a core message set the French way.
TEST(FrenchNumber, GroupsCountsBeyond64Bits) {
  // The first argument is the high half, so this value is 2^64, one more than 64 bits can hold.
  EXPECT_EQ(FrenchNumber(U128(1, 0)).toStdString(), "18\u202F446\u202F744\u202F073\u202F709\u202F551\u202F616");
  EXPECT_EQ(FrenchNumber(U128::Max()).toStdString(),
            "340\u202F282\u202F366\u202F920\u202F938\u202F463\u202F463\u202F374\u202F607\u202F431\u202F768"
            "\u202F211\u202F455");
  // This is 2^128, one past the largest U128, so it can be given only as digits.
  EXPECT_EQ(FrenchNumber(std::string_view("340282366920938463463374607431768211456")).toStdString(),
            "340\u202F282\u202F366\u202F920\u202F938\u202F463\u202F463\u202F374\u202F607\u202F431\u202F768"
            "\u202F211\u202F456");
  EXPECT_EQ(FrenchNumber(U128(4094)).toStdString(), "4094");
  // Several rules meet in one sentence: the long count is grouped, "018" loses its leading zero,
  // the semicolon gets a narrow no-break space and the guillemets no-break spaces. The 123456
  // between guillemets stays ungrouped because quoted text is left as it is.
  EXPECT_EQ(
      FrenchText("il offre 18446744073709551616 sous-réseaux /64, le plan en demande 018 ; « 123456 »").toStdString(),
      "il offre 18\u202F446\u202F744\u202F073\u202F709\u202F551\u202F616 sous-réseaux /64, le plan en "
      "demande 18\u202F; «\u00A0123456\u00A0»");
  // The digits of an IPv6 address or of a word are no number.
  EXPECT_EQ(
      FrenchText("le réseau fc00::/7 dépasse ce bloc (fc00::/8), ff02::1, 2001:0db8:10000::, ip6.arpa").toStdString(),
      "le réseau fc00::/7 dépasse ce bloc (fc00::/8), ff02::1, 2001:0db8:10000::, ip6.arpa");
  // A colon that starts an IPv6 address keeps its space.
  EXPECT_EQ(FrenchText("Le réseau ::/0 est trop petit : il offre").toStdString(),
            "Le réseau ::/0 est trop petit\u00A0: il offre");
}

TEST(FrenchPercent, WritesOneDecimalAfterACommaAndANarrowSpace) {
  // The decimal is written even when it is zero, as in 0,0 and 100,0. 254 of 256 is 99.21875
  // percent and rounds to 99,2.
  const std::tuple<std::uint64_t, std::uint64_t, const char*> cases[] = {
      {0, 256, "0,0\u202F%"},
      {1, 3, "33,3\u202F%"},
      {254, 256, "99,2\u202F%"},
      {256, 256, "100,0\u202F%"},
  };
  for (const auto& [part, whole, text] : cases) EXPECT_EQ(FrenchPercent(part, whole).toStdString(), text) << part;
}

// Units change where the rounded value reaches 1000, and the decimal goes
// where it reaches 10.
TEST(FrenchFileSize, WritesDecimalUnitsWithOneDecimalBelowTen) {
  // The pairs around each limit matter most. 9949 bytes round to 9,9 ko, but 9950 round to 10 and
  // lose the decimal; 999499 stay at 999 ko, but 999500 would round to 1000 ko and become 1,0 Mo.
  // Zero and one take the singular, and the last case is the largest 64-bit value.
  const std::pair<std::uint64_t, const char*> cases[] = {
      {0, "0\u00A0octet"},
      {1, "1\u00A0octet"},
      {2, "2\u00A0octets"},
      {999, "999\u00A0octets"},
      {1000, "1,0\u00A0ko"},
      {9949, "9,9\u00A0ko"},
      {9950, "10\u00A0ko"},
      {345678, "346\u00A0ko"},
      {999499, "999\u00A0ko"},
      {999500, "1,0\u00A0Mo"},
      {1048576, "1,0\u00A0Mo"},
      {330000000, "330\u00A0Mo"},
      {1234567890, "1,2\u00A0Go"},
      {4'000'000'000'000, "4,0\u00A0To"},
      {18446744073709551615u, "18\u00A0Eo"},
  };
  for (const auto& [bytes, text] : cases) EXPECT_EQ(FrenchFileSize(bytes).toStdString(), text) << bytes;
}

}  // namespace
}  // namespace ventrolis
