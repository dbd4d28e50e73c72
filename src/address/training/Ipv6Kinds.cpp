// The kinds on IPv6 and on names: writing an address, a prefix's bounds, an
// EUI-64 identifier, and the reverse DNS zone of either family.
#include <algorithm>
#include <array>
#include <string>

#include "address/calc/Calculators.h"
#include "address/facts/Eui64.h"
#include "address/facts/Facts.h"
#include "address/facts/Facts6.h"
#include "address/text/NumberText.h"
#include "address/training/AnswerText.h"
#include "address/training/Diagnoses.h"
#include "address/training/Making.h"
#include "address/value/Ip6.h"

namespace ventrolis::training::detail {

namespace {

using Groups = std::array<std::uint16_t, 8>;

// Groups go in from the most significant: each turn moves the value 16 bits up, so groups[0] ends
// in the top 16 bits and groups[7] in the lowest.
Address6 AddressOf(const Groups& groups) {
  U128 value;
  for (const std::uint16_t group : groups) value = value << 16 | U128(group);
  return Address6(value);
}

std::string Expanded(Address6 address) {
  char text[Address6MaxLength];
  return std::string(text, WriteExpanded(text, address));
}

// A group that is not zero, often short enough to have leading zeros when
// written out.
std::uint16_t NonZeroGroup(Draw& draw) {
  // The 1 added keeps zero out: the result lies in 1 to 0xff one time in two, else in 1 to 0xffff.
  // FormGroups relies on it, since a zero here would lengthen or add a run.
  const std::uint64_t top = draw.random.OneIn(2) ? 0x100 : 0x10000;
  return static_cast<std::uint16_t>(1 + draw.random.Below(top - 1));
}

// Runs of zero groups after the documentation prefix, as lengths with one
// group between them: different lengths at level 2; at level 3 equal ones,
// a single zero group, or a run to the end.
struct ZeroLayout {
  int first;
  int second;  // 0: one run only
  bool toTheEnd = false;
};
// The two lengths of a pair differ, so one run is the longest and `::` has one place to go. A pair
// with its separating group must fit the six groups after 2001:db8; {1, 4} fills them, 1 + 1 + 4.
constexpr std::array<ZeroLayout, 8> TwoRuns{{{1, 2}, {2, 1}, {1, 3}, {3, 1}, {2, 3}, {3, 2}, {1, 4}, {4, 1}}};
// {2, 2} is the tie, where the first run is shortened; {1, 0} is a lone zero group, written 0 with
// no `::`; the last two put the run in the final groups.
constexpr std::array<ZeroLayout, 4> EdgeRuns{{{2, 2}, {1, 0}, {3, 0, true}, {2, 0, true}}};

// Fills the six free groups with non-zero values first and clears some after, so the only zero
// groups are those the layout asks for.
Groups FormGroups(Draw& draw) {
  Groups groups{0x2001, 0x0db8};
  for (std::size_t i = 2; i < 8; ++i) groups[i] = NonZeroGroup(draw);
  const auto zero = [&](int from, int length) {
    for (int i = from; i < from + length; ++i) groups[static_cast<std::size_t>(i)] = 0;
  };
  if (draw.level == 1) {
    const int length = draw.random.Between(2, 5);
    // The start stops at 8 - length to keep the run inside the address: a run of 5 starts at group
    // 2 or 3, and from 3 it covers groups 3 to 7.
    zero(draw.random.Between(2, 8 - length), length);
    return groups;
  }
  // The || binds before the ?:, so level 2 picks from TwoRuns without drawing OneIn, and level 3
  // does so one time in three. Each draw moves the random sequence on, so adding or removing one
  // changes the exercises a seed gives.
  const ZeroLayout layout = draw.level == 2 || draw.random.OneIn(3) ? draw.random.Pick(std::span(TwoRuns))
                                                                    : draw.random.Pick(std::span(EdgeRuns));
  // Counted back from the eighth group: a first of 3 clears groups 5 to 7. The second length is
  // not read here.
  if (layout.toTheEnd) {
    zero(8 - layout.first, layout.first);
  } else {
    // The runs where there is room for them and the group between.
    const int room = 6 - (layout.first + layout.second + (layout.second > 0 ? 1 : 0));
    // Room is the number of places the layout can slide: {1, 2} takes 4 groups of 6, leaving 2, so
    // it starts at group 2, 3 or 4; {2, 3} leaves 0 and starts at 2.
    const int start = 2 + draw.random.Between(0, room);
    zero(start, layout.first);
    // The + 1 skips the group kept non-zero between the runs; without it the two would merge into
    // one longer run.
    if (layout.second > 0) zero(start + layout.first + 1, layout.second);
  }
  return groups;
}

// The groups `::` stands for, as the writer of RFC 5952's form chose them:
// those it writes no digits of.
GroupsStep RunOf(Address6 address) {
  // A run length of 0 means the address has no `::`, and the start then says nothing. Asking the
  // text writer, not searching for zeros again, keeps the worked solution in agreement with the
  // key, ties included.
  GroupsStep step{address, 0, 0};
  for (int group = 0; group < 8; ++group) {
    if (GroupTextOffset(address, group) >= 0) continue;
    if (step.runLength == 0) step.runStart = group;
    ++step.runLength;
  }
  return step;
}

// Gives the same steps whichever way the question was asked, as the last one shows both forms.
Solution FormSolution(Address6 address) {
  const GroupsStep run = RunOf(address);
  std::string groups;
  for (int i = 0; i < 8; ++i) {
    // Sixteen bits make at most four hexadecimal digits. The buffer holds no terminator, so append
    // is told where the digits stop.
    char digits[4];
    if (i > 0) groups += ' ';
    groups.append(digits, WriteGroup(digits, address.Group(i)));
  }
  Solution steps{run, TextStep{"les huit groupes sans leurs zéros de tête : " + groups}};
  // Groups are numbered from 0 in the step and from 1 in the sentence, both ends included: a start
  // of 4 and a length of 3 read « les groupes 5 à 7 ».
  if (run.runLength == 0)
    steps.push_back(TextStep{"aucune suite de deux groupes de zéros ou plus : pas de « :: », un groupe nul s'écrit 0"});
  else
    steps.push_back(TextStep{
        "la plus longue suite de groupes de zéros (la première s'il y en a deux aussi longues) : "
        "les groupes " +
        std::to_string(run.runStart + 1) + " à " + std::to_string(run.runStart + run.runLength) + ", écrits « :: »"});
  steps.push_back(TextStep{"forme abrégée : " + ToString(address) + " ; forme développée : " + Expanded(address)});
  return steps;
}

std::string Upper(std::string text) {
  for (char& c : text)
    if (c >= 'a' && c <= 'f') c = static_cast<char>(c - 'a' + 'A');
  return text;
}

}  // namespace

// Draws the address, then which way to convert it: shortening is asked three times in four at
// level 1 and one time in two beyond. The key is written from the address itself, so capitals in
// the statement don't reach it.
Exercise MakeIpv6Form(Draw& draw) {
  const Address6 address = AddressOf(FormGroups(draw));
  const bool shorten = draw.level == 1 ? !draw.random.OneIn(4) : draw.random.OneIn(2);
  Exercise exercise;
  exercise.kind = Kind::Ipv6Form;
  if (shorten) {
    // Written out in capitals at level 3, as some devices print them.
    const std::string given = draw.level == 3 && draw.random.OneIn(2) ? Upper(Expanded(address)) : Expanded(address);
    exercise.statement = "Écrire " + given + " sous sa forme abrégée (RFC 5952).";
    exercise.fields = {MakeField("abregee", "Forme abrégée", Notation::Short6, ToString(address))};
  } else {
    exercise.statement = "Écrire " + ToString(address) + " sous sa forme développée (huit groupes de quatre chiffres).";
    exercise.fields = {MakeField("developpee", "Forme développée", Notation::Expanded6, Expanded(address))};
  }
  exercise.solution = FormSolution(address);
  return exercise;
}

namespace {

// Level 1 keeps to the usual delegations, level 2 to nibble boundaries up
// to /64, level 3 is off the nibble or beyond /64.
int DrawLength6(Draw& draw) {
  static constexpr std::array<int, 3> Usual{48, 56, 64};
  switch (draw.level) {
    case 1:
      return draw.random.Pick(std::span(Usual));
    case 2:
      // Gives /32 to /64 in steps of 4.
      return 4 * draw.random.Between(8, 16);
    default: {
      const int length = draw.random.OneIn(4) ? draw.random.Between(65, 127) : draw.random.Between(33, 63);
      // Moving a multiple of 4 up by one keeps each range: 36 becomes 37, 60 becomes 61 and 124
      // becomes 125, so neither 64 nor 128 comes out. PrefixSolution then has a digit to split at
      // this level.
      return length % 4 == 0 ? length + 1 : length;
    }
  }
}

Address6 DocumentationHost(Draw& draw) {
  Groups groups{0x2001, 0x0db8};
  for (std::size_t i = 2; i < 8; ++i) groups[i] = draw.random.OneIn(3) ? 0 : NonZeroGroup(draw);
  // A last group of zero would often make the address its own network and give the answer away;
  // with it set, the address differs from its network for any length up to /112.
  if (groups[7] == 0) groups[7] = 1;
  return AddressOf(groups);
}

// Works the prefix out by hand in four steps: the digits kept, the network, the last address and
// the count of /64s. A length off a multiple of 4 also shows the AND on the digit it cuts.
Solution PrefixSolution(const Prefix6& prefix) {
  const int length = prefix.Length();
  const int digits = length / 4;
  Solution steps;
  std::string kept = PrefixText(length) + " : ";
  if (length % 4 == 0) {
    kept += std::to_string(digits) + " chiffres hexadécimaux gardés (" + std::to_string(length) + " = 4 × " +
            std::to_string(digits) + "), les autres à 0";
  } else {
    // The digit after the whole ones is brought down to the low four bits: for /57, 14 digits are
    // whole and the shift is 124 - 56 = 68. The shift can't go negative, as a /128 takes the other
    // branch.
    const unsigned nibble = static_cast<unsigned>((prefix.Addr().Value() >> (124 - 4 * digits)).Low() & 0xF);
    const unsigned bits = static_cast<unsigned>(length % 4);
    // Ones for the bits kept, from the left; the final & 0xF drops those shifted out of the digit.
    // For /57 one bit is kept, the mask is 1000, and a digit b (1011) becomes 8.
    const unsigned mask = (0xFu << (4 - bits)) & 0xF;
    kept += std::to_string(digits) + " chiffres entiers et " + std::to_string(bits) + (bits > 1 ? " bits" : " bit") +
            " du suivant : " + HexDigits(nibble, 1) + " (" + LowBits(nibble, 4) + ") ET " + LowBits(mask, 4) + " → " +
            LowBits(nibble & mask, 4) + ", soit " + HexDigits(nibble & mask, 1);
  }
  steps.push_back(TextStep{kept});
  steps.push_back(TextStep{"réseau et première adresse : " + ToString(prefix.Network()) +
                           " ; en IPv6 aucune adresse n'est retirée pour un broadcast"});
  steps.push_back(TextStep{"dernière adresse : les " + std::to_string(128 - length) +
                           " bits de machine à 1 : " + ToString(prefix.Last())});
  // Past /64 the exponent 64 - length would be negative, hence the separate sentence. A /56 gives
  // 2^8 = 256 and a /64 gives 2^0 = 1.
  steps.push_back(TextStep{length > 64
                               ? "un /" + std::to_string(length) + " est plus long qu'un /64 : 0 sous-réseau /64"
                               : "sous-réseaux /64 : " + PowerText(64 - length) + " = " + Subnets64Text(prefix)});
  return steps;
}

}  // namespace

Exercise MakeIpv6Prefix(Draw& draw) {
  // Make's result is read unchecked because DrawLength6 stays within /32 to /127. The host bits
  // are kept, since finding the network is part of the question.
  const Prefix6 prefix = *Prefix6::Make(DocumentationHost(draw), DrawLength6(draw));
  const AddressFactTexts facts = DescribeAddress({prefix, {}}, CountDigits::Plain);
  Field network = MakeField("reseau", "Réseau", Notation::Address6, facts.network);
  network.blockLength = prefix.Length();
  Exercise exercise;
  exercise.kind = Kind::Ipv6Prefix;
  exercise.statement = "Pour " + ToString(prefix) +
                       ", donner le réseau, la première et la dernière adresse, et le nombre de sous-réseaux /64.";
  exercise.fields = {network, MakeField("premiere", "Première adresse", Notation::Address6, facts.first),
                     MakeField("derniere", "Dernière adresse", Notation::Address6, facts.last),
                     MakeField("sous-reseaux-64", "Sous-réseaux /64", Notation::Count, facts.subnets64)};
  exercise.solution = PrefixSolution(prefix);
  return exercise;
}

namespace {

// Makers' prefixes of a MAC, universal (the U/L bit clear) at levels 1 and
// 2, locally administered at level 3 one time in two.
MacAddress DrawMac(Draw& draw) {
  MacAddress mac;
  for (std::uint8_t& byte : mac) byte = static_cast<std::uint8_t>(draw.random.Below(256));
  if (draw.level == 1) mac[0] = 0;
  mac[0] &= static_cast<std::uint8_t>(~1u);  // a unicast MAC
  // The random byte may hold either value of the bit, so it is forced both ways. When it is set,
  // the learner has to turn it off: a first byte of 02 becomes 00, where at level 1 it is 00 that
  // becomes 02.
  if (draw.level < 3 || draw.random.OneIn(2))
    mac[0] &= static_cast<std::uint8_t>(~UniversalLocalBit);
  else
    mac[0] |= UniversalLocalBit;
  return mac;
}

// A byte as a MAC writes it: two lower-case digits.
std::string ByteText(unsigned byte) {
  static constexpr char Digits[] = "0123456789abcdef";
  return {Digits[byte >> 4 & 0xF], Digits[byte & 0xF]};
}

// Keeps the upper 64 bits and takes the identifier as the lower 64, which is right only for a /64,
// the one length MakeEui64 uses.
Address6 WithIdentifier(const Prefix6& prefix, std::uint64_t id) {
  return Address6(prefix.Network().Value().High(), id);
}

}  // namespace

// Computes the identifier twice, with and without the U/L bit inverted, and carries both through
// the same texts: the first pair becomes the keys, the second the known mistakes.
Exercise MakeEui64(Draw& draw) {
  const MacAddress mac = DrawMac(draw);
  // Level 1 uses the link-local fe80::/64 one time in two. The other prefix comes from a host
  // address, so it is masked for the statement to show a network.
  const Prefix6 prefix = draw.level == 1 && draw.random.OneIn(2)
                             ? *Prefix6::Make(Address6(0xfe80'0000'0000'0000, 0), 64)
                             : Prefix6::Make(DocumentationHost(draw), 64)->Masked();
  const std::uint64_t id = Eui64InterfaceId(mac), unflipped = Eui64WithoutFlip(mac);
  Field identifier = MakeField("identifiant", "Identifiant d'interface", Notation::InterfaceId, IdentifierText(id));
  Field address = MakeField("adresse", "Adresse", Notation::Address6, ToString(WithIdentifier(prefix, id)));
  AddMistake(identifier, IdentifierText(unflipped), Diagnoses::UniversalLocalBit);
  AddMistake(address, ToString(WithIdentifier(prefix, unflipped)), Diagnoses::UniversalLocalBit);

  Exercise exercise;
  exercise.kind = Kind::Eui64;
  exercise.statement = "Une interface de MAC " + MacText(mac) + " se configure seule (EUI-64) dans " +
                       ToString(prefix) + " : donner son identifiant d'interface et son adresse.";
  // The fields are copied here, so their mistakes must be added before; the steps below still read
  // the answers of the originals.
  exercise.fields = {identifier, address};
  const std::string text = MacText(mac);
  // An exclusive or inverts the bit whichever value it had: 00 gives 02, and 02 gives 00.
  const unsigned flipped = mac[0] ^ UniversalLocalBit;
  // The cuts count on a MAC of two digits a byte and one separator: of 00:1b:21:3c:4d:5e, the
  // first 8 characters are 00:1b:21, the ninth is the colon dropped, and the rest is 3c:4d:5e.
  exercise.solution = {
      TextStep{"MAC " + text + " : coupée en deux, " + text.substr(0, 8) + " | " + text.substr(9)},
      TextStep{"ff:fe inséré au milieu : " + text.substr(0, 8) + ":ff:fe:" + text.substr(9)},
      TextStep{"bit U/L (0x02) du premier octet inversé : " + text.substr(0, 2) + " (" + LowBits(mac[0], 8) + ") → " +
               ByteText(flipped) + " (" + LowBits(flipped, 8) + ")"},
      TextStep{"identifiant d'interface : " + identifier.answer},
      TextStep{"adresse = préfixe + identifiant : " + address.answer},
  };
  return exercise;
}

namespace {

// The labels of a reverse name in the direct order: what a learner who
// forgets to reverse them writes.
std::string InDirectOrder(const std::string& zone) {
  const std::size_t suffix =
      zone.rfind(".in-addr.arpa") != std::string::npos ? zone.rfind(".in-addr.arpa") : zone.rfind(".ip6.arpa");
  // A text with neither suffix comes back unchanged; given as a mistake it would read as the key,
  // and AddMistake drops it.
  if (suffix == std::string::npos) return zone;
  std::vector<std::string> labels;
  std::string_view rest = std::string_view(zone).substr(0, suffix);
  // Labels are taken off the right end, which puts them in direct order: 2.0.192.in-addr.arpa
  // gives 192, 0, 2 and so 192.0.2.in-addr.arpa. The loop ends with the leftmost label still in
  // rest, added after it.
  for (std::size_t dot = rest.rfind('.'); dot != std::string_view::npos; dot = rest.rfind('.')) {
    labels.emplace_back(rest.substr(dot + 1));
    rest = rest.substr(0, dot);
  }
  labels.emplace_back(rest);
  std::string direct;
  for (const std::string& label : labels) direct += label + '.';
  // Each label already brought its dot, so the suffix is taken without its own.
  return direct + zone.substr(suffix + 1);
}

// The flag says which of the two prefixes was drawn; the other keeps its default value and must
// not be read.
struct ZoneNetwork {
  bool ipv6 = false;
  Prefix prefix;
  Prefix6 prefix6;
};

// An IPv4 network at an octet boundary at level 1; also IPv6 on a nibble at
// level 2; off those boundaries, over several zones, at level 3.
ZoneNetwork DrawZoneNetwork(Draw& draw) {
  ZoneNetwork network;
  network.ipv6 = draw.level > 1 && draw.random.OneIn(2);
  if (network.ipv6) {
    // Level 3 moves a multiple of 4 up by one on the next line, so the network always spans
    // several zones: a /37 needs the 8 zones of its /40s.
    int length = draw.level == 2 ? 4 * draw.random.Between(8, 16) : draw.random.Between(33, 63);
    if (draw.level == 3 && length % 4 == 0) ++length;
    network.prefix6 = Prefix6::Make(DocumentationHost(draw), length)->Masked();
  } else {
    // Gives /8, /16 or /24. Level 3 draws this too before replacing it with 12 to 23, where 16
    // becomes 17, so the draw counts in the random sequence at every level.
    int length = 8 * draw.random.Between(1, 3);
    if (draw.level == 3) length = draw.random.Between(12, 23);
    if (draw.level == 3 && length % 8 == 0) ++length;
    network.prefix = Prefix::Make(HostAddress(draw), length)->Masked();
  }
  return network;
}

}  // namespace

// Asks for one zone when the network falls on a label boundary, else for the first, the last and
// how many there are. Both families share the code, with 4 bits a label in IPv6 and 8 in IPv4.
Exercise MakeReverseZone(Draw& draw) {
  const ZoneNetwork network = DrawZoneNetwork(draw);
  const ZoneSpan zones = network.ipv6 ? ReverseZones(network.prefix6) : ReverseZones(network.prefix);
  const std::string given = network.ipv6 ? ToString(network.prefix6) : ToString(network.prefix);
  const std::string_view direct = network.ipv6 ? Diagnoses::NibblesInOrder : Diagnoses::OctetsInOrder;
  Exercise exercise;
  exercise.kind = Kind::ReverseZone;
  if (zones.count == 1) {
    Field zone = MakeField("zone", "Zone", Notation::Zone, zones.first);
    // A /8 has a single label, which reads the same in both orders; AddMistake then leaves the
    // mistake out.
    AddMistake(zone, InDirectOrder(zones.first), direct);
    exercise.statement = "Donner la zone DNS inverse de " + given + ".";
    exercise.fields = {zone};
  } else {
    Field first = MakeField("premiere-zone", "Première zone", Notation::Zone, zones.first);
    Field last = MakeField("derniere-zone", "Dernière zone", Notation::Zone, zones.last);
    AddMistake(first, InDirectOrder(zones.first), direct);
    AddMistake(last, InDirectOrder(zones.last), direct);
    exercise.statement = "Le réseau " + given +
                         " n'est pas sur une frontière de zone : donner la première et la dernière des zones DNS "
                         "inverses qui le servent, et leur nombre.";
    exercise.fields = {first, last,
                       MakeField("zones", "Nombre de zones", Notation::Count, std::to_string(zones.count))};
  }
  const int length = network.ipv6 ? network.prefix6.Length() : network.prefix.Length();
  const int unit = network.ipv6 ? 4 : 8;
  // Rounds up to whole labels: a /20 gives (20 + 7) / 8 = 3 octets, so its zones are those of its
  // /24s, 16 of them.
  const int labels = (length + unit - 1) / unit;
  const std::string what = network.ipv6 ? "chiffres hexadécimaux" : "octets";
  exercise.solution.push_back(TextStep{PrefixText(length) + " : les " + std::to_string(labels) + " premiers " + what +
                                       " du réseau, à l'envers, séparés par des points, puis " +
                                       (network.ipv6 ? "ip6.arpa" : "in-addr.arpa")});
  if (zones.count > 1)
    exercise.solution.push_back(TextStep{PrefixText(length) + " n'est pas un multiple de " + std::to_string(unit) +
                                         " : il faut les zones du /" + std::to_string(labels * unit) + ", " +
                                         std::to_string(zones.count) + " zones, de " + zones.first + " à " +
                                         zones.last});
  else
    exercise.solution.push_back(TextStep{"zone : " + zones.first});
  return exercise;
}

}  // namespace ventrolis::training::detail
