#include "Model6Facts.h"

#include <arpa/inet.h>

#include <QStringList>
#include <array>
#include <cstdint>
#include <vector>

namespace session_fuzz {

namespace {

constexpr U128 One = 1;

U128 NetworkOf(U128 address, int length) { return address & ~HostMask6(length); }

U128 FromText(const char* text) {
  std::array<std::uint8_t, 16> bytes{};
  inet_pton(AF_INET6, text, bytes.data());
  U128 value = 0;
  for (std::uint8_t byte : bytes) value = value << 8 | byte;
  return value;
}

QString Hex(unsigned value, int digits) { return QStringLiteral("%1").arg(value, digits, 16, QLatin1Char('0')); }

unsigned Nibble(U128 address, int i) { return static_cast<unsigned>(address >> (124 - 4 * i)) & 0xF; }

// 2^k written in decimal, exactly up to 2^128: doubled digit by digit.
QString PowerOfTwo(int k) {
  std::vector<int> digits{1};  // least significant first
  for (int i = 0; i < k; ++i) {
    int carry = 0;
    for (int& digit : digits) {
      const int twice = 2 * digit + carry;
      digit = twice % 10;
      carry = twice / 10;
    }
    if (carry) digits.push_back(carry);
  }
  QString text;
  for (auto it = digits.rbegin(); it != digits.rend(); ++it) text += QChar('0' + *it);
  return text;
}

// French typography: from five digits on, groups of three apart by a narrow
// no-break space.
QString Grouped(const QString& digits) {
  if (digits.size() <= 4) return digits;
  QString text;
  for (qsizetype i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) text += QChar(0x202F);
    text += digits[i];
  }
  return text;
}

QString Dotted(std::uint32_t value) {
  return QStringLiteral("%1.%2.%3.%4")
      .arg(value >> 24)
      .arg(value >> 16 & 0xFF)
      .arg(value >> 8 & 0xFF)
      .arg(value & 0xFF);
}

struct Block {
  U128 first;
  int length;
  QString name;
  bool Holds(U128 address) const { return NetworkOf(address, length) == first; }
};

Block MakeBlock(const char* first, int length, const char* name) { return {FromText(first), length, name}; }

const QString Multicast = QStringLiteral("Multidiffusion");

// IANA's IPv6 Special-Purpose Address Registry, and the blocks RFC 4291 sets
// apart; fc00::/7's two halves (RFC 4193 §3.1: L = 1 is the locally assigned
// half, L = 0 is left undefined).
const std::vector<Block>& SpecialBlocks() {
  static const std::vector<Block> blocks{
      MakeBlock("::", 128, "Adresse non spécifiée (RFC 4291)"),
      MakeBlock("::1", 128, "Bouclage (RFC 4291)"),
      MakeBlock("::ffff:0:0", 96, "Adresse IPv4 mappée (RFC 4291)"),
      MakeBlock("64:ff9b::", 96, "Traduction IPv4/IPv6, NAT64 (RFC 6052)"),
      MakeBlock("64:ff9b:1::", 48, "Traduction IPv4/IPv6 locale (RFC 8215)"),
      MakeBlock("100::", 64, "Préfixe de rejet (RFC 6666)"),
      MakeBlock("100:0:0:1::", 64, "Préfixe IPv6 factice (RFC 9780)"),
      MakeBlock("2001::", 23, "Réservé aux protocoles IETF (RFC 2928)"),
      MakeBlock("2001::", 32, "Teredo (RFC 4380)"),
      MakeBlock("2001:1::1", 128, "Anycast PCP (RFC 7723)"),
      MakeBlock("2001:1::2", 128, "Anycast TURN (RFC 8155)"),
      MakeBlock("2001:1::3", 128, "Anycast DNS-SD SRP (RFC 9665)"),
      MakeBlock("2001:2::", 48, "Tests de performance (RFC 5180)"),
      MakeBlock("2001:3::", 32, "AMT (RFC 7450)"),
      MakeBlock("2001:4:112::", 48, "AS112-v6 (RFC 7535)"),
      MakeBlock("2001:10::", 28, "ORCHID, obsolète (RFC 4843)"),
      MakeBlock("2001:20::", 28, "ORCHIDv2 (RFC 7343)"),
      MakeBlock("2001:30::", 28, "Identifiants DRIP (RFC 9374)"),
      MakeBlock("2001:db8::", 32, "Documentation (RFC 3849)"),
      MakeBlock("2002::", 16, "6to4 (RFC 3056)"),
      MakeBlock("2620:4f:8000::", 48, "Délégation directe AS112 (RFC 7534)"),
      MakeBlock("3fff::", 20, "Documentation (RFC 9637)"),
      MakeBlock("5f00::", 16, "Identifiants de segments SRv6 (RFC 9602)"),
      MakeBlock("fc00::", 8, "Adresses locales uniques, moitié non attribuée (RFC 4193)"),
      MakeBlock("fd00::", 8, "Adresses locales uniques (RFC 4193)"),
      MakeBlock("fe80::", 10, "Local au lien (RFC 4291)"),
      MakeBlock("fec0::", 10, "Site local, obsolète (RFC 3879)"),
      MakeBlock("ff00::", 8, "Multidiffusion"),
  };
  return blocks;
}

// The rest of the space as IANA's IPv6 Address Space registry divides it:
// 2000::/3 is global unicast, every other block of it is reserved.
const std::vector<Block>& RegistryBlocks() {
  static const char* const Reserved = "Réservé par l'IETF (RFC 4291)";
  static const std::vector<Block> blocks{
      MakeBlock("::", 8, Reserved),
      MakeBlock("100::", 8, Reserved),
      MakeBlock("200::", 7, Reserved),
      MakeBlock("400::", 6, Reserved),
      MakeBlock("800::", 5, Reserved),
      MakeBlock("1000::", 4, Reserved),
      MakeBlock("2000::", 3, "Unicast global (RFC 4291)"),
      MakeBlock("4000::", 3, Reserved),
      MakeBlock("6000::", 3, Reserved),
      MakeBlock("8000::", 3, Reserved),
      MakeBlock("a000::", 3, Reserved),
      MakeBlock("c000::", 3, Reserved),
      MakeBlock("e000::", 4, Reserved),
      MakeBlock("f000::", 5, Reserved),
      MakeBlock("f800::", 6, Reserved),
      MakeBlock("fe00::", 9, Reserved),
  };
  return blocks;
}

// The most specific block that holds the address.
const Block& BlockOf(U128 address) {
  const Block* best = nullptr;
  for (const Block& block : SpecialBlocks())
    if (block.Holds(address) && (!best || block.length > best->length)) best = &block;
  if (best) return *best;
  for (const Block& block : RegistryBlocks())
    if (block.Holds(address)) return block;
  return RegistryBlocks().front();  // the registry's blocks tile the rest
}

// RFC 7346's scopes, by the fourth hexadecimal digit.
QString ScopeName(unsigned scope) {
  switch (scope) {
    case 0x1:
      return QStringLiteral("interface");
    case 0x2:
      return QStringLiteral("lien");
    case 0x3:
      return QStringLiteral("domaine");
    case 0x4:
      return QStringLiteral("administration");
    case 0x5:
      return QStringLiteral("site");
    case 0x8:
      return QStringLiteral("organisation");
    case 0xE:
      return QStringLiteral("globale");
    case 0x0:
    case 0xF:
      return QStringLiteral("réservée");
    default:
      return QStringLiteral("non attribuée");
  }
}

QString NameIn(const Block& block, U128 address) {
  if (block.name != Multicast) return block.name;
  return Multicast + ", portée " + ScopeName(Nibble(address, 3)) + " (RFC 4291)";
}

QString BlockText(U128 first, int length) { return Canonical6(first) + QStringLiteral("/%1").arg(length); }

// A last 64 bits with fffe in their middle (bits 24-39) are a modified
// EUI-64 (RFC 4291 appendix A): the MAC is the identifier without them, the
// universal/local bit (0x02 of the first byte) flipped back.
QString InterfaceIdentifier(U128 address) {
  const auto identifier = static_cast<std::uint64_t>(address);
  QStringList groups;
  for (int shift = 48; shift >= 0; shift -= 16) groups << Hex(identifier >> shift & 0xFFFF, 4);
  QString text = groups.join(QLatin1Char(':'));
  if ((identifier >> 24 & 0xFFFF) != 0xFFFE) return text;
  QStringList mac;
  for (int byte : {0, 1, 2, 5, 6, 7}) {
    const unsigned value = (identifier >> (56 - 8 * byte) & 0xFF) ^ (byte == 0 ? 0x02 : 0);
    mac << Hex(value, 2);
  }
  return text + " (EUI-64, MAC " + mac.join(QLatin1Char(':')) + ')';
}

// The four forms that carry an IPv4 address: mapped (RFC 4291 §2.5.5.2) and
// NAT64's well-known prefix (RFC 6052) in their last 32 bits, 6to4 in bits
// 16-47 (RFC 3056 §2), a Teredo client's in the last 32 bits flipped (RFC
// 4380 §4).
QString EmbeddedIpv4(U128 address) {
  const auto last32 = static_cast<std::uint32_t>(address);
  if (NetworkOf(address, 96) == FromText("::ffff:0:0")) return Dotted(last32) + " (IPv4 mappée)";
  if (NetworkOf(address, 96) == FromText("64:ff9b::")) return Dotted(last32) + " (NAT64, RFC 6052)";
  if (NetworkOf(address, 16) == FromText("2002::"))
    return Dotted(static_cast<std::uint32_t>(address >> 80)) + " (6to4, RFC 3056)";
  if (NetworkOf(address, 32) == FromText("2001::")) return Dotted(~last32) + " (client Teredo, RFC 4380)";
  return {};
}

// The first `nibbles` hexadecimal digits, the last first (RFC 3596 §2.5).
QString ZoneName(U128 network, int nibbles) {
  QString zone;
  for (int i = nibbles - 1; i >= 0; --i) zone += QString::number(Nibble(network, i), 16) + '.';
  return zone + "ip6.arpa";
}

// A length between nibbles takes every zone of the next nibble boundary.
QString ReverseZone(U128 network, int length) {
  const int nibbles = (length + 3) / 4;
  if (length % 4 == 0) return ZoneName(network, nibbles);
  const int zoneLength = 4 * nibbles;
  const U128 last = network | (HostMask6(length) & ~HostMask6(zoneLength));
  return ZoneName(network, nibbles) + " … " + ZoneName(last, nibbles) +
         QStringLiteral(" (%1 zones)").arg(1 << (zoneLength - length));
}

// French typography, as a window sets the names: « RFC » and its number are
// one word, and « ; » has a narrow no-break space before it.
QString AsTheWindowSetsIt(QString name) {
  return name.replace(QStringLiteral("RFC "), QStringLiteral("RFC\u00A0"))
      .replace(QStringLiteral(" ;"), QStringLiteral("\u202F;"));
}

}  // namespace

U128 HostMask6(int length) { return length == 0 ? ~U128{0} : (One << (128 - length)) - 1; }

// A network wider than the block its address falls in says so, naming both;
// /0 is the default route.
QString AddressSpace6(U128 address, int length) {
  if (length == 0) return QStringLiteral("Tout l'espace d'adressage (route par défaut)");
  const Block& block = BlockOf(address);
  const QString name = NameIn(block, address);
  if (length >= block.length) return name;
  return name + " ; le réseau " + BlockText(NetworkOf(address, length), length) + " dépasse ce bloc (" +
         BlockText(block.first, block.length) + ')';
}

Facts6 ModelFacts6(U128 address, int length) {
  const int hostBits = 128 - length;
  return {Grouped(PowerOfTwo(hostBits)) + QStringLiteral(" (2^%1)").arg(hostBits),
          length <= 64 ? Grouped(PowerOfTwo(64 - length)) : QStringLiteral("0"),
          length >= 64 ? InterfaceIdentifier(address) : QString(),
          AsTheWindowSetsIt(EmbeddedIpv4(address)),
          AsTheWindowSetsIt(AddressSpace6(address, length)),
          ReverseZone(NetworkOf(address, length), length)};
}

}  // namespace session_fuzz
