/*
 * Turns a typed IPv6 address into the results and the subnet list it should produce. ReadText
 * splits off the length and the zone and leaves the address itself to inet_pton; ModelIpv6 and
 * ModelList6 both start from its Read. Addresses are held as 16 bytes, most significant first, for
 * masking and text, and pass through ValueOf and BytesOf where a U128 is needed. Address texts
 * other than the expanded form come from Canonical, so equal addresses are spelled alike.
 */
#include "Model6.h"

#include <arpa/inet.h>

#include <QRegularExpression>
#include <array>
#include <cstdint>

#include "Model6Facts.h"

namespace session_fuzz {

namespace {

using Bytes = std::array<std::uint8_t, 16>;

struct Read {
  Bytes address{};
  // Stays 128 without a slash, so a bare address is a network of one.
  int length = 128;
};

// The dotted tail's octets as the program reads them: decimal, where a
// leading zero is no fault (glibc refuses it).
QString WithoutLeadingZeros(const QString& address) {
  if (!address.contains(QLatin1Char('.'))) return address;
  // Without a colon this is -1 and the whole text counts as the tail. Parts that are not one to
  // three digits are left alone for inet_pton to refuse.
  const qsizetype colon = address.lastIndexOf(QLatin1Char(':'));
  QStringList octets = address.mid(colon + 1).split(QLatin1Char('.'));
  static const QRegularExpression decimal(QStringLiteral("^[0-9]{1,3}$"));
  for (QString& octet : octets)
    if (decimal.match(octet).hasMatch()) octet = QString::number(octet.toInt());
  return address.left(colon + 1) + octets.join(QLatin1Char('.'));
}

std::optional<Read> ReadText(const QString& typed) {
  QString text = typed.trimmed();
  Read read;
  // The length is cut before the zone, so `fe80::1%eth0/64` is read, while a zone written after
  // the length fails the digits test.
  if (const qsizetype slash = text.lastIndexOf(QLatin1Char('/')); slash >= 0) {
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,3}$"));
    const QString length = text.mid(slash + 1);
    if (!digits.match(length).hasMatch() || length.toInt() > 128) return std::nullopt;
    read.length = length.toInt();
    text.truncate(slash);
  }
  if (const qsizetype percent = text.indexOf(QLatin1Char('%')); percent >= 0) {
    static const QRegularExpression zone(QStringLiteral("^[A-Za-z0-9._-]{1,32}$"));
    if (!zone.match(text.mid(percent + 1)).hasMatch()) return std::nullopt;
    text.truncate(percent);
  }
  // Also refuses an address left empty, as in `/64` alone, and a blank before the slash.
  static const QRegularExpression plain(QStringLiteral("^[0-9A-Fa-f:.]+$"));
  if (!plain.match(text).hasMatch()) return std::nullopt;
  if (inet_pton(AF_INET6, WithoutLeadingZeros(text).toLatin1().constData(), read.address.data()) != 1)
    return std::nullopt;
  return read;
}

Bytes Masked(Bytes bytes, int length, bool ones) {
  // Bit 0 is the top bit of the first byte: length 20 starts at mask 0x08 of byte 2, and 128
  // changes nothing.
  for (int bit = length; bit < 128; ++bit) {
    const auto mask = static_cast<std::uint8_t>(0x80 >> (bit % 8));
    bytes[static_cast<std::size_t>(bit / 8)] = ones ? (bytes[bit / 8] | mask) : (bytes[bit / 8] & ~mask);
  }
  return bytes;
}

std::uint16_t Group(const Bytes& b, int i) {
  return static_cast<std::uint16_t>(b[static_cast<std::size_t>(2 * i)] << 8 | b[static_cast<std::size_t>(2 * i + 1)]);
}

// glibc's text, but for the IPv4-compatible form (`::1.2.3.4`) it still
// writes and RFC 5952 no longer does.
QString Canonical(const Bytes& b) {
  bool compatible = Group(b, 6) != 0;
  for (int i = 0; i < 6; ++i) compatible = compatible && Group(b, i) == 0;
  if (compatible) return QStringLiteral("::%1:%2").arg(Group(b, 6), 0, 16).arg(Group(b, 7), 0, 16);
  char text[INET6_ADDRSTRLEN];
  inet_ntop(AF_INET6, b.data(), text, sizeof text);
  return QString::fromLatin1(text);
}

Bytes BytesOf(U128 value) {
  Bytes bytes{};
  for (int i = 15; i >= 0; --i, value >>= 8) bytes[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(value);
  return bytes;
}

U128 ValueOf(const Bytes& bytes) {
  U128 value = 0;
  for (std::uint8_t byte : bytes) value = value << 8 | byte;
  return value;
}

}  // namespace

QString Canonical6(U128 address) { return Canonical(BytesOf(address)); }

std::optional<QStringList> ModelIpv6(const QString& text) {
  const std::optional<Read> read = ReadText(text);
  if (!read) return std::nullopt;
  QStringList expanded;
  for (int i = 0; i < 8; ++i) expanded << QStringLiteral("%1").arg(Group(read->address, i), 4, 16, QLatin1Char('0'));
  const Bytes network = Masked(read->address, read->length, false);
  // The facts are taken from the address as typed, not from the masked network.
  const Facts6 facts = ModelFacts6(ValueOf(read->address), read->length);
  return QStringList{expanded.join(QLatin1Char(':')),
                     Canonical(network) + QStringLiteral("/%1").arg(read->length),
                     Canonical(network),
                     Canonical(Masked(read->address, read->length, true)),
                     facts.addresses,
                     facts.subnets64,
                     facts.interfaceIdentifier,
                     facts.embeddedIpv4,
                     facts.addressSpace,
                     facts.reverseZone};
}

std::optional<List6> ModelList6(const QString& text, const QString& split) {
  const std::optional<Read> read = ReadText(text);
  static const QRegularExpression slashDigits(QStringLiteral("^/([0-9]{1,3}) *$"));
  const QRegularExpressionMatch digits = slashDigits.match(split);
  if (!read || !digits.hasMatch()) return std::nullopt;
  const int length = digits.captured(1).toInt();
  // The limit of 63 keeps the shift in List6::Count within 64 bits. A /48 split into /64 has 65536
  // rows.
  if (length < read->length || length > 128 || length - read->length > 63) return std::nullopt;
  const Bytes network = Masked(read->address, read->length, false);
  return List6{ValueOf(network), read->length, length, Canonical(network) + QStringLiteral("/%1").arg(read->length)};
}

U128 List6::First(std::uint64_t i) const {
  // OR is enough because the network's host bits are zero; i must stay below Count(). Length 0 is
  // handled apart since a shift by 128 is undefined. In 2001:db8::/48 split into /64, i = 1 gives
  // 2001:db8:0:1::.
  return network | (length == 0 ? 0 : static_cast<U128>(i) << (128 - length));
}

U128 List6::Last() const { return network | HostMask6(networkLength); }

QStringList List6::Row(std::uint64_t i) const {
  const U128 first = First(i);
  const QString firstText = Canonical(BytesOf(first));
  return {QString::number(i + 1), firstText + QStringLiteral("/%1").arg(length), firstText,
          Canonical(BytesOf(first | HostMask6(length)))};
}

bool IsIpv6Warning(const QString& text) {
  // Tests the opening only, so the reason after it may vary; the space before the colon is a
  // no-break one.
  return text.startsWith(QStringLiteral("L'adresse IPv6 est incorrecte\u00A0: "));
}

bool IsSplitWarning(const QString& text) {
  const bool split = text.startsWith(QStringLiteral("La longueur des sous-réseaux manque.")) ||
                     text.startsWith(QStringLiteral("Le préfixe /")) ||
                     text.startsWith(QStringLiteral("Découper en /"));
  // An opening alone is not enough: the line naming the network must be there too.
  return split && text.contains(QStringLiteral("\rPour le réseau "));
}

}  // namespace session_fuzz
