/*
 * Solves training exercises a second time, reading the numbers back out of the French statement
 * and recomputing by plain loops over bits and addresses, for comparison with the exercise's own
 * answers. SlowAnswers picks a solver by kind; the solver extracts its data with Groups, works out
 * each answer it knows as a pair of field id and text, and SlowAnswers keeps those the exercise
 * asks for. The patterns follow the wording of the statements, so the two must change together.
 * Address plans come from BitmapPlan, which marks addresses one by one. No state is kept between
 * calls.
 */
#include "Reference.h"

#include <algorithm>
#include <regex>
#include <sstream>
#include <stdexcept>

#include "address/training/Series.h"

namespace ventrolis::training::reference {

// The three low bits of the counter switch the three conventions, so 0 to 7 covers each
// combination; 5, for instance, sets the first and the third. Seeds start at 1, so asking for 0
// seeds gives an empty list.
std::vector<Case> AllCases(std::uint64_t seeds) {
  std::vector<Case> cases;
  for (const KindName& kind : KindNames)
    for (int level = MinLevel; level <= MaxLevel; ++level)
      for (int bits = 0; bits < 8; ++bits)
        for (std::uint64_t seed = 1; seed <= seeds; ++seed)
          cases.push_back({kind.kind, level, {(bits & 1) != 0, (bits & 2) != 0, (bits & 4) != 0}, seed});
  return cases;
}

// Names each input that Make passes on, so a failing case can be rebuilt from its message.
std::string Describe(const Case& c) {
  std::ostringstream text;
  text << IdOf(c.kind) << " niveau " << c.level << " graine " << c.seed
       << (c.conventions.noSubnetZero ? " sans-zero" : "") << (c.conventions.links31 ? " liaisons-31" : "")
       << (c.conventions.inputOrder ? " ordre-saisi" : "");
  return text.str();
}

Exercise Make(const Case& c) { return MakeExercise(c.kind, c.seed, c.level, c.conventions); }

// Searches anywhere in the text unless the pattern anchors itself. The whole match is left out, so
// index 0 is the first parenthesis. A group that took no part comes back as an empty string, which
// callers use to tell alternatives apart; an empty vector means no match.
std::vector<std::string> Groups(const std::string& text, const std::string& pattern) {
  std::smatch match;
  if (!std::regex_search(text, match, std::regex(pattern))) return {};
  std::vector<std::string> groups;
  for (std::size_t i = 1; i < match.size(); ++i) groups.push_back(match[i].str());
  return groups;
}

// Throws where the parser returns an empty optional, so a misread statement stops with the
// offending text in the message. P, A6 and P6 do the same.
Address A(const std::string& text) {
  const auto address = ParseAddress(text);
  if (!address) throw std::runtime_error("not an address: " + text);
  return *address;
}

Prefix P(const std::string& text) {
  const auto prefix = ParsePrefix(text);
  if (!prefix) throw std::runtime_error("not a network: " + text);
  return *prefix;
}

Address6 A6(const std::string& text) {
  const auto address = ParseAddress6(text);
  if (!address) throw std::runtime_error("not an IPv6 address: " + text);
  return *address;
}

Prefix6 P6(const std::string& text) {
  const auto prefix = ParsePrefix6(text);
  if (!prefix) throw std::runtime_error("not an IPv6 network: " + text);
  return *prefix;
}

// Setting one bit at a time makes length 0 come out as 0 without a shift by 32, which is undefined
// on a 32-bit value. 20 gives 255.255.240.0.
std::uint32_t MaskBits(int length) {
  std::uint32_t mask = 0;
  for (int bit = 0; bit < length; ++bit) mask |= 1u << (31 - bit);
  return mask;
}

int LengthOfMaskBits(std::uint32_t mask) {
  int length = 0;
  while (length < 32 && (mask >> (31 - length) & 1u)) ++length;
  return length;
}

std::string LengthText(int length) { return std::string(1, '/').append(std::to_string(length)); }

std::string Dotted(std::uint32_t value) {
  return std::to_string(value >> 24) + '.' + std::to_string(value >> 16 & 255) + '.' +
         std::to_string(value >> 8 & 255) + '.' + std::to_string(value & 255);
}

// The reference points into the exercise's own list, so the exercise must outlive it.
const Field& FieldOf(const Exercise& exercise, const std::string& id) {
  for (const Field& field : exercise.fields)
    if (field.id == id) return field;
  throw std::runtime_error("no field " + id);
}

namespace {

using Answers = std::vector<std::pair<std::string, std::string>>;

// Dots separate the octets of a 32-bit address, after bits 24, 16 and 8; an octet alone has none.
std::string Bits(std::uint32_t value, int width) {
  std::string text;
  for (int bit = width - 1; bit >= 0; --bit) {
    text += (value >> bit & 1u) ? '1' : '0';
    if (width == 32 && bit % 8 == 0 && bit > 0) text += '.';
  }
  return text;
}

// Writes exactly the given number of digits: leading zeros stay, and anything above them is
// dropped.
std::string Hex(std::uint64_t value, int digits, bool upper) {
  const char* alphabet = upper ? "0123456789ABCDEF" : "0123456789abcdef";
  std::string text;
  for (int i = digits - 1; i >= 0; --i) text += alphabet[value >> (4 * i) & 0xF];
  return text;
}

// Network, broadcast, first and last host and hosts, bit by bit: a /31's
// two addresses are its hosts, a /32 its one, neither has a broadcast.
struct Hosts {
  std::uint32_t network, broadcast, first, last;
  std::uint64_t count;
  bool hasBroadcast;
};

Hosts HostsBitByBit(std::uint32_t address, int length) {
  const std::uint32_t mask = MaskBits(length);
  Hosts hosts{address & mask, address | ~mask, 0, 0, 0, length <= 30};
  // From /31 on, the two ends are hosts themselves. The broadcast member still holds the top
  // address then, and hasBroadcast says whether it may be shown as one.
  hosts.first = length <= 30 ? hosts.network + 1 : hosts.network;
  hosts.last = length <= 30 ? hosts.broadcast - 1 : hosts.broadcast;
  // Computed in 64 bits because a /0 shifts by 32. The formula would give 0 for a /31 and -1 for a
  // /32, hence the two special cases.
  hosts.count = length == 32 ? 1 : length == 31 ? 2 : (std::uint64_t{1} << (32 - length)) - 2;
  return hosts;
}

// The prefix goes in front of the field ids: empty for a single network, the need's name and a dot
// in an address plan.
void AddHosts(Answers& answers, const std::string& prefix, const Hosts& hosts) {
  answers.push_back({prefix + "premiere", Dotted(hosts.first)});
  answers.push_back({prefix + "derniere", Dotted(hosts.last)});
  answers.push_back({prefix + "broadcast", hosts.hasBroadcast ? Dotted(hosts.broadcast) : "aucun"});
}

Answers MaskAnswers(const std::string& statement) {
  int length = 0;
  if (auto g = Groups(statement, "le masque /([0-9]+) en"); !g.empty()) length = std::stoi(g[0]);
  if (auto g = Groups(statement, "du masque ([0-9.]+) et"); !g.empty()) length = LengthOfMaskBits(A(g[0]).Value());
  if (auto g = Groups(statement, "au masque inverse ([0-9.]+)\\.$"); !g.empty())
    length = LengthOfMaskBits(~A(g[0]).Value());
  return {{"longueur", LengthText(length)},
          {"masque", Dotted(MaskBits(length))},
          {"masque-inverse", Dotted(~MaskBits(length))}};
}

Answers NetworkAnswers(const std::string& statement) {
  // The outer parenthesis takes index 1, so the length is at 2 and the dotted mask at 3; the one
  // not written is empty.
  const auto g = Groups(statement, "^Pour l'adresse ([0-9.]+)(/([0-9]+)| masque ([0-9.]+)), donner");
  const std::uint32_t address = A(g[0]).Value();
  const int length = g[2].empty() ? LengthOfMaskBits(A(g[3]).Value()) : std::stoi(g[2]);
  const Hosts hosts = HostsBitByBit(address, length);
  Answers answers{{"reseau", Dotted(hosts.network)}, {"machines", std::to_string(hosts.count)}};
  AddHosts(answers, "", hosts);
  return answers;
}

// The subnets that may be used with this many bits; excluding subnet zero also takes away the last
// one, so 3 bits give 8 or 6. With the exclusion, 0 bits would wrap around to a huge count, so
// callers need at least 1 bit, and 2 to get any subnet.
std::uint64_t Numbered(int bits, bool noSubnetZero) { return (std::uint64_t{1} << bits) - (noSubnetZero ? 2 : 0); }

Answers SplitAnswers(const std::string& statement) {
  const bool noSubnetZero = statement.find("sous-réseau zéro exclu") != std::string::npos;
  const Prefix base = P(Groups(statement, "^Découper ([0-9./]+) en")[0]);
  int length = 0;
  if (auto g = Groups(statement, "en au moins ([0-9]+) sous-réseaux"); !g.empty()) {
    // For at least 5 subnets with zero excluded, the second condition first forces 2 bits, which
    // give 2 subnets; 3 bits give 6 and end the search, so a /24 is cut into /27s. Without that
    // condition the wrapped count at 0 bits would stop it at once.
    int bits = 0;
    while (Numbered(bits, noSubnetZero) < std::stoull(g[0]) || (noSubnetZero && bits < 2)) ++bits;
    length = base.Length() + bits;
  } else {
    const std::uint64_t hosts = std::stoull(Groups(statement, "pour ([0-9]+) machines par")[0]);
    // Starts at 1 because 2^1 - 2 is 0, while 0 bits would wrap below zero. 50 machines need 6
    // bits (62 hosts), so a /26.
    int bits = 1;
    while ((std::uint64_t{1} << bits) - 2 < hosts) ++bits;
    length = 32 - bits;
  }
  return {{"longueur", LengthText(length)},
          {"masque", Dotted(MaskBits(length))},
          {"sous-reseaux", std::to_string(Numbered(length - base.Length(), noSubnetZero))},
          {"machines", std::to_string((std::uint64_t{1} << (32 - length)) - 2)}};
}

// The subnets of the network counted one by one from its first address.
Answers NthSubnetAnswers(const std::string& statement) {
  // Index 1 holds the ordinal's ending, so the length is at 2 and the network at 3.
  const auto g = Groups(statement, "le ([0-9]+)(er|e) sous-réseau /([0-9]+) de ([0-9./]+) \\(");
  const bool noSubnetZero = statement.find("sous-réseau zéro exclu") != std::string::npos;
  const std::uint64_t wanted = std::stoull(g[0]);
  const int length = std::stoi(g[2]);
  const Prefix base = P(g[3]);
  const std::uint64_t size = std::uint64_t{1} << (32 - length);
  std::uint64_t number = 0;
  for (std::uint64_t start = base.Network().Value(); start <= base.Last().Value(); start += size) {
    const bool first = start == base.Network().Value(), last = start + size - 1 == base.Last().Value();
    if (noSubnetZero && (first || last)) continue;
    if (++number == wanted)
      return {{"reseau", Dotted(static_cast<std::uint32_t>(start))},
              {"broadcast", Dotted(static_cast<std::uint32_t>(start + size - 1))}};
  }
  throw std::runtime_error("no such subnet: " + statement);
}

Answers SameNetworkAnswers(const std::string& statement) {
  const auto g = Groups(statement, "^([0-9.]+) et ([0-9.]+) sont-elles dans le même /([0-9]+) \\?");
  const std::uint32_t first = A(g[0]).Value(), second = A(g[1]).Value();
  const int length = std::stoi(g[2]);
  bool same = true;
  for (int bit = 0; bit < length; ++bit) same = same && ((first ^ second) >> (31 - bit) & 1u) == 0;
  return {{"meme-reseau", same ? "oui" : "non"},
          {"reseau-1", Dotted(first & MaskBits(length))},
          {"reseau-2", Dotted(second & MaskBits(length))}};
}

// Skipping the dots lets a dotted binary address read as one number. The tests rely on ASCII
// order, digits before capitals before small letters; characters are not checked, so the caller's
// pattern must admit just digits of the base.
std::uint32_t ReadIn(const std::string& text, int base) {
  std::uint32_t value = 0;
  for (const char c : text) {
    if (c == '.') continue;
    value = value * static_cast<std::uint32_t>(base) + static_cast<std::uint32_t>(c <= '9'   ? c - '0'
                                                                                  : c >= 'a' ? c - 'a' + 10
                                                                                             : c - 'A' + 10);
  }
  return value;
}

// Gives all three notations, the stated one included; SlowAnswers drops what is not asked. An
// octet and an address differ in width and in how their decimal form is read and written.
Answers ConversionAnswers(const std::string& statement) {
  const auto g = Groups(statement, "^Écrire l'(octet|adresse) ([0-9A-Fa-f.]+) \\((décimal|binaire|hexadécimal)\\)");
  const bool address = g[0] == "adresse";
  std::uint32_t value = 0;
  if (g[2] == "décimal") value = address ? A(g[1]).Value() : static_cast<std::uint32_t>(std::stoul(g[1]));
  if (g[2] == "binaire") value = ReadIn(g[1], 2);
  if (g[2] == "hexadécimal") value = ReadIn(g[1], 16);
  const int width = address ? 32 : 8;
  return {{"decimal", address ? Dotted(value) : std::to_string(value)},
          {"binaire", Bits(value, width)},
          {"hexadecimal", Hex(value, width / 4, true)}};
}

// The limits follow the leading bits 0, 10, 110 and 1110 of the first octet: 172 lies from 128 to
// 191, so class B.
Answers ClassAnswers(const std::string& statement) {
  const unsigned first = A(Groups(statement, "la classe de ([0-9.]+) et")[0]).Octet(0);
  const char letter = first < 128 ? 'A' : first < 192 ? 'B' : first < 224 ? 'C' : first < 240 ? 'D' : 'E';
  return {{"classe", std::string(1, letter)}};
}

// Items of « a, b, c et d ».
std::vector<std::string> ListItems(const std::string& list) {
  std::vector<std::string> items;
  std::string rest = list;
  // Turning the last « et » into a comma leaves one separator to look for.
  const std::size_t et = rest.rfind(" et ");
  if (et != std::string::npos) rest.replace(et, 4, ", ");
  std::size_t at = 0;
  // The loop has no end condition because the last item has no comma after it: it is pushed first,
  // with a count that substr cuts at the end of the text, and then the loop breaks.
  for (std::size_t comma = rest.find(", ");; comma = rest.find(", ", at)) {
    items.push_back(rest.substr(at, comma - at));
    if (comma == std::string::npos) break;
    at = comma + 2;
  }
  return items;
}

Answers VlsmAnswers(const std::string& statement) {
  const auto g = Groups(
      statement, "^Planifier ([0-9./]+) pour ces besoins \\(([^;)]+)( ; liaisons en /(3[01]))?\\) : (.*)\\. Donner");
  const Prefix network = P(g[0]);
  const bool inputOrder = g[1] == "dans l'ordre saisi";
  // Without the clause on links this group is empty, and links keep ordinary blocks.
  const bool links31 = g[3] == "31";
  std::vector<Need> needs;
  for (const std::string& item : ListItems(g[4])) {
    // An item is a name, a space and a number of machines or the word "liaison". A link counts as
    // 2 hosts, the number BitmapPlan recognises when links take a /31.
    const std::size_t space = item.find(' ');
    const std::string what = item.substr(space + 1);
    needs.push_back({item.substr(0, space), what == "liaison" ? 2u : static_cast<std::uint32_t>(std::stoul(what))});
  }
  // Blocks come back in the order of the needs whatever order they were placed in, so one index
  // serves both lists. The needs must fit the network for a plan to be there.
  const std::vector<Prefix> blocks = *BitmapPlan(network, needs, inputOrder, links31);
  Answers answers;
  for (std::size_t i = 0; i < needs.size(); ++i) {
    const std::string id = needs[i].name + ".";
    const Hosts hosts = HostsBitByBit(blocks[i].Network().Value(), blocks[i].Length());
    answers.push_back({id + "reseau", Dotted(hosts.network)});
    answers.push_back({id + "longueur", LengthText(blocks[i].Length())});
    AddHosts(answers, id, hosts);
  }
  return answers;
}

// The exact summary read off a bitmap of the addresses from the lowest
// network's start: at each address held, the largest aligned block held whole.
Answers SummaryAnswers(const std::string& statement) {
  std::vector<Prefix> routes;
  for (const std::string& item : ListItems(Groups(statement, "^Résumer (.*) : donner")[0])) routes.push_back(P(item));
  // Opposite extremes, so the first route sets both bounds.
  std::uint32_t low = ~0u, high = 0;
  for (const Prefix& route : routes) {
    low = std::min(low, route.Network().Value());
    high = std::max(high, route.Last().Value());
  }
  // One entry for each address between the bounds, gaps included, so the cost grows with the
  // distance between routes and not with their number.
  std::vector<bool> held(std::uint64_t{high} - low + 1);
  for (const Prefix& route : routes)
    for (std::uint64_t a = route.Network().Value(); a <= route.Last().Value(); ++a) held[a - low] = true;
  // The end is checked before the entries, which keeps the index inside the bitmap.
  const auto allHeld = [&](std::uint64_t from, std::uint64_t size) {
    if (from + size - 1 > high) return false;
    for (std::uint64_t a = from; a < from + size; ++a)
      if (!held[a - low]) return false;
    return true;
  };
  std::string exact;
  for (std::uint64_t a = low; a <= high;) {
    if (!held[a - low]) {
      ++a;
      continue;
    }
    int bits = 0;
    while (bits < 32 && a % (std::uint64_t{1} << (bits + 1)) == 0 && allHeld(a, std::uint64_t{1} << (bits + 1))) ++bits;
    if (!exact.empty()) exact += ", ";
    exact += Dotted(static_cast<std::uint32_t>(a)) + LengthText(32 - bits);
    a += std::uint64_t{1} << bits;
  }
  int common = 0;
  while (common < 32 && ((low ^ high) >> (31 - common) & 1u) == 0) ++common;
  return {{"resume", exact}, {"englobant", Dotted(low & MaskBits(common)) + LengthText(common)}};
}

std::string Expanded(Address6 address) {
  std::string text;
  for (int i = 0; i < 8; ++i) {
    if (i > 0) text += ':';
    text += Hex(address.Group(i), 4, false);
  }
  return text;
}

Answers Ipv6FormAnswers(const std::string& statement) {
  const auto g = Groups(statement, "^Écrire ([0-9A-Fa-f:]+) sous sa forme (abrégée|développée)");
  const Address6 address = A6(g[0]);
  return {{"abregee", Rfc5952(address)}, {"developpee", Expanded(address)}};
}

// The same loop as MaskBits, on 128 bits; it too gives 0 for length 0.
U128 Mask6Bits(int length) {
  U128 mask;
  for (int bit = 0; bit < length; ++bit) mask = mask | (U128(1) << (127 - bit));
  return mask;
}

Answers Ipv6PrefixAnswers(const std::string& statement) {
  const auto g = Groups(statement, "^Pour ([0-9a-f:]+)/([0-9]+), donner");
  const Address6 address = A6(g[0]);
  const int length = std::stoi(g[1]);
  const U128 mask = Mask6Bits(length);
  const Address6 network(address.Value() & mask), last(address.Value() | ~mask);
  // The /64 count is 2^(64 - length), so a /48 holds 65536; a prefix longer than 64 holds none.
  return {{"reseau", Rfc5952(network) + LengthText(length)},
          {"premiere", Rfc5952(network)},
          {"derniere", Rfc5952(last)},
          {"sous-reseaux-64", length > 64 ? "0" : std::to_string(std::uint64_t{1} << (64 - length))}};
}

Answers Eui64Answers(const std::string& statement) {
  const auto g = Groups(statement, "de MAC ([0-9a-f:]+) se configure seule \\(EUI-64\\) dans ([0-9a-f:]+)/64 :");
  std::vector<unsigned> mac;
  // Steps over two digits and a colon, so each byte must be written with both its digits.
  for (std::size_t i = 0; i < g[0].size(); i += 3)
    mac.push_back(static_cast<unsigned>(std::stoul(g[0].substr(i, 2), nullptr, 16)));
  // The seventh bit from the left of the first byte is the universal/local bit.
  const unsigned bytes[8] = {mac[0] ^ (1u << 1), mac[1], mac[2], 0xff, 0xfe, mac[3], mac[4], mac[5]};
  std::uint64_t id = 0;
  for (const unsigned byte : bytes) id = id << 8 | byte;
  std::string identifier;
  // Takes the 16-bit groups from the top, with shifts of 48, 32, 16 and 0, and keeps their leading
  // zeros.
  for (int group = 0; group < 4; ++group) {
    if (group > 0) identifier += ':';
    identifier += Hex(id >> (48 - 16 * group) & 0xFFFF, 4, false);
  }
  const Address6 address(A6(g[1]).Value().High(), id);
  return {{"identifiant", identifier}, {"adresse", Rfc5952(address)}};
}

// The labels of the first `labels` octets or nibbles, the last first.
std::string ZoneOf(const std::vector<unsigned>& digits, std::size_t labels, bool ipv6) {
  // Reading the digits backwards gives the order of DNS: 192, 168, 10 become
  // 10.168.192.in-addr.arpa. The test decrements after comparing, so the unsigned index stops
  // after 0 instead of wrapping.
  std::string zone;
  for (std::size_t i = labels; i-- > 0;) zone += (ipv6 ? Hex(digits[i], 1, false) : std::to_string(digits[i])) + '.';
  return zone + (ipv6 ? "ip6.arpa" : "in-addr.arpa");
}

// Cuts the value into octets or nibbles, the most significant first. An IPv4 address sits in the
// low 32 bits, so its first shift is 24.
std::vector<unsigned> DigitsOf(U128 value, bool ipv6) {
  std::vector<unsigned> digits;
  const int unit = ipv6 ? 4 : 8, width = ipv6 ? 128 : 32;
  for (int at = 0; at < width; at += unit)
    digits.push_back(static_cast<unsigned>((value >> (width - unit - at)).Low() & ((1u << unit) - 1)));
  return digits;
}

Answers ZoneAnswers(const std::string& statement) {
  // The exercise has two wordings, one asking for a single zone and one for a range of them; the
  // second is tried when the first does not match.
  auto g = Groups(statement, "^Donner la zone DNS inverse de ([0-9a-f.:/]+)\\.$");
  if (g.empty()) g = Groups(statement, "^Le réseau ([0-9a-f.:/]+) n'est pas");
  const bool ipv6 = g[0].find(':') != std::string::npos;
  int length = 0;
  U128 network, last;
  if (ipv6) {
    const Prefix6 prefix = P6(g[0]);
    length = prefix.Length();
    network = prefix.Addr().Value() & Mask6Bits(length);
    last = network | ~Mask6Bits(length);
  } else {
    const Prefix prefix = P(g[0]);
    length = prefix.Length();
    network = U128(prefix.Addr().Value() & MaskBits(length));
    last = U128(network.Low() | ~MaskBits(length));
  }
  const int unit = ipv6 ? 4 : 8;
  const std::size_t labels = static_cast<std::size_t>((length + unit - 1) / unit);
  const std::string first = ZoneOf(DigitsOf(network, ipv6), labels, ipv6);
  const std::string lastZone = ZoneOf(DigitsOf(last, ipv6), labels, ipv6);
  return {{"zone", first},
          {"premiere-zone", first},
          {"derniere-zone", lastZone},
          {"zones", std::to_string(std::uint64_t{1} << (labels * unit - static_cast<std::size_t>(length)))}};
}

}  // namespace

// The answers follow the order of the exercise's fields, not that of the solver. A field the
// solver has no answer for is left out, so the list can be shorter than the fields.
std::vector<std::pair<std::string, std::string>> SlowAnswers(const Exercise& exercise) {
  const std::string& statement = exercise.statement;
  Answers all;
  switch (exercise.kind) {
    case Kind::Mask:
      all = MaskAnswers(statement);
      break;
    case Kind::Network:
      all = NetworkAnswers(statement);
      break;
    case Kind::Split:
      all = SplitAnswers(statement);
      break;
    case Kind::NthSubnet:
      all = NthSubnetAnswers(statement);
      break;
    case Kind::SameNetwork:
      all = SameNetworkAnswers(statement);
      break;
    case Kind::Conversion:
      all = ConversionAnswers(statement);
      break;
    case Kind::ClassSpace:
      all = ClassAnswers(statement);
      break;
    case Kind::Vlsm:
      all = VlsmAnswers(statement);
      break;
    case Kind::Summary:
      all = SummaryAnswers(statement);
      break;
    case Kind::Ipv6Form:
      all = Ipv6FormAnswers(statement);
      break;
    case Kind::Ipv6Prefix:
      all = Ipv6PrefixAnswers(statement);
      break;
    case Kind::Eui64:
      all = Eui64Answers(statement);
      break;
    case Kind::ReverseZone:
      all = ZoneAnswers(statement);
      break;
  }
  // Only the fields the exercise asks.
  Answers asked;
  for (const Field& field : exercise.fields)
    for (const auto& answer : all)
      if (answer.first == field.id) asked.push_back(answer);
  return asked;
}

std::string Rfc5952(Address6 address) {
  // Starting from a length of 1 leaves a lone zero group as it is, and the strict comparison keeps
  // the leftmost of equal runs: 2001:db8:0:0:1:0:0:1 becomes 2001:db8::1:0:0:1.
  int bestStart = -1, bestLength = 1;
  for (int start = 0; start < 8;) {
    int end = start;
    while (end < 8 && address.Group(end) == 0) ++end;
    if (end - start > bestLength) {
      bestStart = start;
      bestLength = end - start;
    }
    start = end == start ? start + 1 : end;
  }
  const auto group = [&](int i) {
    const std::string digits = Hex(address.Group(i), 4, false);
    // For "0000" the search finds nothing and returns the largest size; the limit of 3 then keeps
    // one "0".
    return digits.substr(std::min<std::size_t>(digits.find_first_not_of('0'), 3));
  };
  std::string text;
  for (int i = 0; i < 8; ++i) {
    if (i == bestStart) {
      text += "::";
      // One less than the run, because the loop adds the last step itself.
      i += bestLength - 1;
      continue;
    }
    // No colon goes at the very start or after the "::", which already ends with one.
    if (!text.empty() && !text.ends_with(':')) text += ':';
    text += group(i);
  }
  return text;
}

// Places each need in the first aligned free block of its size, on a bitmap of the network. One
// need that finds no room makes the whole plan empty; an empty list of needs gives an empty plan.
std::optional<std::vector<Prefix>> BitmapPlan(Prefix network, const std::vector<Need>& needs, bool inputOrder,
                                              bool links31) {
  // The smallest power of two, from 4 up, that holds the hosts plus network and broadcast: 62
  // hosts take 64 addresses, 63 take 128. The sum is made in 64 bits so that a count near 2^32
  // does not wrap.
  const auto sizeOf = [&](std::uint32_t hosts) -> std::uint64_t {
    if (links31 && hosts == 2) return 2;
    std::uint64_t size = 4;
    while (size < std::uint64_t{hosts} + 2) size *= 2;
    return size;
  };
  std::vector<std::size_t> order(needs.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  // Larger blocks go first, then larger needs within one size; the stable sort leaves full ties as
  // typed. Only indices are sorted, so the needs keep their places.
  if (!inputOrder)
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
      const std::uint64_t sa = sizeOf(needs[a].hosts), sb = sizeOf(needs[b].hosts);
      return sa != sb ? sa > sb : needs[a].hosts > needs[b].hosts;
    });
  std::vector<bool> used(network.Size());
  std::vector<Prefix> blocks(needs.size());
  std::uint64_t after = 0;
  for (const std::size_t i : order) {
    const std::uint64_t size = sizeOf(needs[i].hosts);
    // In typed order the search resumes after the last block and does not go back to a gap: 10
    // then 50 hosts take offsets 0 to 15, then 64 to 127. In sorted order it restarts from 0 each
    // time.
    std::uint64_t at = inputOrder ? after : 0;
    // The bound comes first because the scan behind it would otherwise run past the end of the
    // bitmap.
    while (at + size <= used.size() &&
           (at % size != 0 ||
            std::any_of(used.begin() + static_cast<std::ptrdiff_t>(at),
                        used.begin() + static_cast<std::ptrdiff_t>(at + size), [](bool b) { return b; })))
      ++at;
    if (at + size > used.size()) return std::nullopt;
    std::fill(used.begin() + static_cast<std::ptrdiff_t>(at), used.begin() + static_cast<std::ptrdiff_t>(at + size),
              true);
    // Finds the length whose block has this size; 64 addresses give /26.
    int length = 32;
    while ((std::uint64_t{1} << (32 - length)) < size) --length;
    blocks[i] = *Prefix::Make(Address(static_cast<std::uint32_t>(network.Network().Value() + at)), length);
    after = at + size;
  }
  return blocks;
}

}  // namespace ventrolis::training::reference
