// The IPv6 parsers and writers against glibc's inet_pton and inet_ntop where
// they read and write alike, against a slow RFC 5952 writer of our own that
// works on the text, and on every form of text that is not an address.
#include <arpa/inet.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "address/value/Ip6.h"

namespace ventrolis {
namespace {

std::array<std::uint16_t, 8> GroupsOf(Address6 a) {
  std::array<std::uint16_t, 8> groups{};
  for (int i = 0; i < 8; ++i) groups[static_cast<std::size_t>(i)] = a.Group(i);
  return groups;
}

// Random addresses with long zero runs, ties between runs and single zero
// groups, which are where the compressed form goes wrong.
std::vector<Address6> SampleAddresses() {
  std::vector<Address6> samples{Address6(),
                                Address6(0, 1),
                                Address6(U128::Max()),
                                Address6(1, 0),
                                Address6(0, 0xffff'c000'0201),
                                Address6(0, 0xc000'0201),
                                Address6(0x2001'0db8'0000'0000, 1),
                                Address6(0x0001'0000'0000'0001, 0)};
  std::mt19937_64 random(42);
  for (int i = 0; i < 4000; ++i) {
    std::uint64_t halves[2] = {random(), random()};
    for (std::uint64_t& half : halves) {
      for (int group = 0; group < 4; ++group) {
        if (random() % 2 != 0) half &= ~(std::uint64_t{0xFFFF} << (16 * group));
      }
    }
    samples.emplace_back(halves[0], halves[1]);
  }
  return samples;
}

// RFC 5952 done on the text: all eight groups in short hexadecimal, then the
// first of the longest runs of `:0` groups (two or more) cut out.
std::string SlowCanonical(Address6 a) {
  const auto g = GroupsOf(a);
  char buffer[64];
  if (a.Value().High() == 0 && g[4] == 0 && g[5] == 0xffff) {
    std::snprintf(buffer, sizeof buffer, "::ffff:%d.%d.%d.%d", g[6] >> 8, g[6] & 0xFF, g[7] >> 8, g[7] & 0xFF);
    return buffer;
  }
  std::string text;
  for (const std::uint16_t group : g) {
    std::snprintf(buffer, sizeof buffer, ":%x", group);
    text += buffer;
  }
  text += ':';
  for (int run = 8; run >= 2; --run) {
    std::string zeros;
    for (int i = 0; i < run; ++i) zeros += ":0";
    const auto at = text.find(zeros + ':');
    if (at == std::string::npos) continue;
    text.replace(at, zeros.size() + 1, "::");
    break;
  }
  // The colons that framed the groups, where no `::` took them.
  if (text.starts_with(":") && !text.starts_with("::")) text.erase(0, 1);
  if (text.ends_with(":") && !text.ends_with("::")) text.pop_back();
  return text;
}

std::optional<Address6> Pton(const std::string& text) {
  unsigned char bytes[16];
  if (inet_pton(AF_INET6, text.c_str(), bytes) != 1) return std::nullopt;
  std::uint64_t high = 0, low = 0;
  for (int i = 0; i < 8; ++i) {
    high = high << 8 | bytes[i];
    low = low << 8 | bytes[i + 8];
  }
  return Address6(high, low);
}

std::string Ntop(Address6 a) {
  unsigned char bytes[16];
  for (int i = 0; i < 16; ++i) bytes[i] = static_cast<unsigned char>(a.Group(i / 2) >> (i % 2 == 0 ? 8 : 0));
  char text[INET6_ADDRSTRLEN];
  return inet_ntop(AF_INET6, bytes, text, sizeof text);
}

TEST(Ip6WriteTest, CanonicalFormMatchesTheSlowWriterAndGlibc) {
  for (const Address6 a : SampleAddresses()) {
    const std::string written = ToString(a);
    ASSERT_EQ(written, SlowCanonical(a)) << Ntop(a);
    ASSERT_LE(written.size(), Address6MaxLength);
    // glibc writes ::/96 with a dotted tail (the deprecated IPv4-compatible
    // form) where RFC 5952 does not; it agrees on everything else.
    const bool compatible = a.Value().High() == 0 && a.Value().Low() >> 32 == 0 && a.Group(6) != 0;
    if (!compatible) {
      ASSERT_EQ(written, Ntop(a));
    }
  }
}

TEST(Ip6WriteTest, ContractExamplesAndEdges) {
  const std::pair<Address6, const char*> cases[] = {
      {Address6(), "::"},
      {Address6(0, 1), "::1"},
      {Address6(1, 0), "0:0:0:1::"},
      {Address6(U128::Max()), "ffff:ffff:ffff:ffff:ffff:ffff:ffff:ffff"},
      {Address6(0x2001'0db8'0000'0000, 1), "2001:db8::1"},
      {Address6(0x2001'0db8'0000'0001, 0x0000'0000'0000'0001), "2001:db8:0:1::1"},   // a single zero group
      {Address6(0x2001'0000'0000'0001, 0x0001'0000'0000'0001), "2001::1:1:0:0:1"},   // the first of two runs
      {Address6(0x2001'0db8'0000'0001, 0x0001'0000'0000'0000), "2001:db8:0:1:1::"},  // the longer run
      {Address6(0, 0xffff'c000'0201), "::ffff:192.0.2.1"},                           // IPv4-mapped
      {Address6(0x0064'ff9b'0000'0000, 0xc633'6407), "64:ff9b::c633:6407"},          // no other mixed form
      {Address6(0, 0xc000'0201), "::c000:201"},
      {Address6(0xFE80'0000'0000'0000, 0x0211'22FF'FE33'4455), "fe80::211:22ff:fe33:4455"},
  };
  for (const auto& [address, text] : cases) EXPECT_EQ(ToString(address), text);
  EXPECT_EQ(ToString(*Prefix6::Make(Address6(0x2001'0db8'0000'0000, 0), 32)), "2001:db8::/32");
  EXPECT_EQ(ToString(*Prefix6::Make(Address6(U128::Max()), 128)), "ffff:ffff:ffff:ffff:ffff:ffff:ffff:ffff/128");
  char expanded[Address6MaxLength];
  EXPECT_EQ(std::string(expanded, WriteExpanded(expanded, Address6(0x2001'0db8'0000'0000, 1))),
            "2001:0db8:0000:0000:0000:0000:0000:0001");
  EXPECT_EQ(std::string(expanded, WriteExpanded(expanded, Address6())), "0000:0000:0000:0000:0000:0000:0000:0000");
}

// Every way RFC 4291 lets an address be written: either case, leading zeros,
// `::` over any run of zero groups (not only the longest), a dotted tail.
std::string RandomForm(Address6 a, std::mt19937_64& random) {
  const auto g = GroupsOf(a);
  std::vector<std::string> groups;
  for (const std::uint16_t group : g) {
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, random() % 2 ? "%x" : random() % 2 ? "%04X" : "%02x", group);
    groups.emplace_back(buffer);
  }
  const bool dotted = random() % 4 == 0;
  if (dotted) {
    char buffer[20];
    std::snprintf(buffer, sizeof buffer, "%d.%d.%d.%d", g[6] >> 8, g[6] & 0xFF, g[7] >> 8, g[7] & 0xFF);
    groups.resize(6);
    groups.emplace_back(buffer);
  }
  std::vector<std::size_t> zeros;
  for (std::size_t i = 0; i < (dotted ? 6u : 8u); ++i)
    if (g[i] == 0) zeros.push_back(i);
  std::size_t gapFirst = 9, gapEnd = 9;
  if (!zeros.empty() && random() % 3 != 0) {
    gapFirst = gapEnd = zeros[random() % zeros.size()];
    while (gapEnd < (dotted ? 6u : 8u) && g[gapEnd] == 0 && random() % 4 != 0) ++gapEnd;
    if (gapEnd == gapFirst) ++gapEnd;
  }
  std::string text;
  for (std::size_t i = 0; i < groups.size(); ++i) {
    const std::size_t at = dotted && i == 6 ? 6 : i;
    if (at >= gapFirst && at < gapEnd) {
      if (at == gapFirst) text += "::";
      continue;
    }
    if (!text.empty() && !text.ends_with("::")) text += ':';
    text += groups[i];
  }
  return text;
}

TEST(Ip6ParseTest, EveryWrittenFormReadsAsGlibcReadsIt) {
  std::mt19937_64 random(7);
  for (const Address6 a : SampleAddresses()) {
    for (int k = 0; k < 3; ++k) {
      const std::string text = RandomForm(a, random);
      const auto parsed = ParseAddress6(text);
      ASSERT_TRUE(parsed) << text << ": " << parsed.Reason();
      ASSERT_EQ(*parsed, a) << text;
      ASSERT_EQ(Pton(text), a) << text;
    }
    char expanded[Address6MaxLength];
    ASSERT_EQ(*ParseAddress6(std::string(expanded, WriteExpanded(expanded, a))), a);
    ASSERT_EQ(*ParseAddress6(ToString(a)), a);
  }
}

TEST(Ip6ParseTest, ContractExamples) {
  EXPECT_EQ(*ParseAddress6("::ffff:192.0.2.1"), Address6(0, 0xffff'c000'0201));
  EXPECT_EQ(*ParseAddress6("64:ff9b::198.51.100.7"), Address6(0x0064'ff9b'0000'0000, 0xc633'6407));
  EXPECT_EQ(*ParseAddress6("2001:DB8::1"), Address6(0x2001'0db8'0000'0000, 1));
  EXPECT_EQ(*ParseAddress6("::"), Address6());
  EXPECT_EQ(*ParseAddress6("1:2:3:4:5:6:7::"), Address6(0x0001'0002'0003'0004, 0x0005'0006'0007'0000));
  EXPECT_EQ(*ParseAddress6("::2:3:4:5:6:7:8"), Address6(0x0000'0002'0003'0004, 0x0005'0006'0007'0008));
  EXPECT_EQ(*ParseAddress6("::1.2.3.4"), Address6(0, 0x0102'0304));
  const auto zoned = ParseZonedPrefix6("fe80::1%eth0");
  ASSERT_TRUE(zoned);
  EXPECT_EQ(zoned->zone, "eth0");
  EXPECT_EQ(zoned->prefix, *Prefix6::Make(Address6(0xfe80'0000'0000'0000, 1), 128));
  EXPECT_EQ(GivenAddressText(*zoned), "fe80::1%eth0");
  const auto network = ParsePrefix6("2001:db8::1/064");
  ASSERT_TRUE(network);
  EXPECT_EQ(network->Length(), 64);
  EXPECT_EQ(network->Addr(), Address6(0x2001'0db8'0000'0000, 1));  // host bits kept
  EXPECT_EQ(ParseZonedPrefix6("fe80::1%en-0.a_B/10")->prefix.Length(), 10);
  EXPECT_EQ(ParseZonedPrefix6("fe80::1%en-0.a_B/10")->zone, "en-0.a_B");
  EXPECT_EQ(ParseZonedPrefix6("::/0")->prefix.Length(), 0);
  EXPECT_EQ(ParseZonedPrefix6(std::string("fe80::1%") + std::string(32, 'z'))->zone.size(), 32u);
}

// A zone index names the link an address is reached on: every reader takes it
// and ignores it, only ParseZonedPrefix6 keeps it for the « Adresse » line.
TEST(Ip6ParseTest, EveryReaderTakesAZoneAndIgnoresIt) {
  const Address6 linkLocal(0xfe80'0000'0000'0000, 1);
  EXPECT_EQ(*ParseAddress6("fe80::1%eth0"), linkLocal);
  EXPECT_EQ(*ParsePrefix6("fe80::1%br-lan/64"), *Prefix6::Make(linkLocal, 64));
  EXPECT_EQ(*ParseNetwork6("fe80::1%eth0"), *Prefix6::Make(linkLocal, 128));
  EXPECT_EQ(*ParseNetwork6("fe80::1%eth0/10"), *Prefix6::Make(linkLocal, 10));
  EXPECT_EQ(*ParseNetwork6("2001:db8::/48"), *Prefix6::Make(Address6(0x2001'0db8'0000'0000, 0), 48));
  EXPECT_EQ(ParseNetwork6("2001:db8::/129").Reason(), "le préfixe /129 n'est pas entre /0 et /128");
  EXPECT_EQ(ParseAddress6("fe80::1%eth0/64").Reason(), "une longueur de préfixe n'a pas sa place ici");
  EXPECT_EQ(ParsePrefix6("fe80::1%eth0").Reason(), "la longueur du préfixe manque : « /n » doit suivre l'adresse");
  // A zone may hold dashes: the range's own dash is the one both ends read around.
  const Range6 link{linkLocal, Address6(0xfe80'0000'0000'0000, 9)};
  for (const char* range : {"fe80::1%eth0-fe80::9%eth0", "fe80::1%br-lan - fe80::9%br-lan", "fe80::1 - fe80::9%a-b-c",
                            "fe80::1%br-lan-fe80::9"}) {
    const auto parsed = ParseRange6(range);
    ASSERT_TRUE(parsed) << range << ": " << parsed.Reason();
    EXPECT_EQ(*parsed, link) << range;
  }
  const std::pair<const char*, std::size_t> dashes[] = {{"10.0.0.1-10.0.0.9", 8},
                                                        {"::1 - ::9", 4},
                                                        {"fe80::1%br-lan - fe80::9", 15},
                                                        {"fe80::1%br-lan", std::string_view::npos},
                                                        {"fe80::1%br-lan/64", std::string_view::npos},
                                                        {"2001:db8::1", std::string_view::npos},
                                                        {"fe80::1%br-lan-junk", std::string_view::npos},
                                                        {"fe80::1%br-lan - junk", 10}};
  for (const auto& [text, dash] : dashes) EXPECT_EQ(RangeDash(text), dash) << text;
}

}  // namespace
}  // namespace ventrolis
