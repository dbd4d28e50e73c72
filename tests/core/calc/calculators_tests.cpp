// The calculators and converters as functions of the field texts: every
// limit of a field from both sides, and the exact texts the fields show.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "address/calc/Calculators.h"
#include "address/facts/Facts.h"
#include "address/text/FieldLimits.h"
#include "address/text/NumberText.h"

using namespace ventrolis;

namespace {

// Takes texts, not numbers, so a test can hand in what a number cannot hold: an empty field, a
// stray blank, "x". Blanks count on the expected side too: "10 " and "10" are different texts, and
// the results use both forms.
OctetTexts Octets(const char* a, const char* b, const char* c, const char* d) { return {a, b, c, d}; }

// Fills the mask calculator's inputs. The supernet text defaults to a slash and two blanks, which
// is an empty prefix field, and it matters only when choice is Supernet.
MaskInputs MaskTab(OctetTexts address, RequestKind kind, const char* count, ClassChoice choice = ClassChoice::Default,
                   const char* supernet = "/  ") {
  // Both counts start empty and only the one that belongs to kind is filled, so a test that wants
  // a text in the other list has to set it afterwards.
  MaskInputs inputs{std::move(address), {choice, supernet}, kind, "", ""};
  (kind == RequestKind::Hosts ? inputs.hostCount : inputs.subnetCount) = count;
  return inputs;
}

// Fills the subnet calculator's inputs with the mask taken from its octets. The prefix stays
// blank, so a result that shows a prefix has derived it from the octets.
SubnetInputs SubnetTab(OctetTexts address, OctetTexts mask, ClassChoice choice = ClassChoice::Default,
                       const char* supernet = "/  ") {
  return {std::move(address), std::move(mask), "/  ", {choice, supernet}, MaskSource::Octets};
}

// Same inputs, but with the mask read from the prefix.
SubnetInputs SubnetTabByPrefix(OctetTexts address, const char* prefix) {
  SubnetInputs inputs = SubnetTab(std::move(address), Octets("255", "255", "255", "0  "));
  inputs.prefix = prefix;
  inputs.maskSource = MaskSource::Prefix;
  return inputs;
}

// An address in class C, not the choice ClassChoice::ClassC. Its octets are typed without padding,
// so an expected "10 " shows that the calculation wrote the field anew.
const OctetTexts ClassC = Octets("192", "168", "10", "10");
const OctetTexts ClassA = Octets("10", "0", "0", "1");

}  // namespace

// 14 hosts plus the subnet and broadcast addresses make 16, which is 4 host bits and so a /28. A
// class C network has 24 bits, which leaves 4 bits for 16 subnets.
TEST(MaskCalculation, ShowsTheMaskCountsAndKeepsTheResult) {
  const MaskCalculation r = Calculate(MaskTab(ClassC, RequestKind::Hosts, "14"));
  EXPECT_EQ(r.stop, MaskStop::None);
  // Address and mask octets come back padded to three characters; the prefix and the counts are
  // expected in their plain length.
  EXPECT_EQ(r.address, Octets("192", "168", "10 ", "10 "));
  EXPECT_EQ(r.defaultClass, "Classe C");
  EXPECT_EQ(r.chosenClass, "Classe C");
  EXPECT_EQ(r.mask, Octets("255", "255", "255", "240"));
  EXPECT_EQ(r.prefix, "/28");
  EXPECT_EQ(r.subnets, "16");
  EXPECT_EQ(r.hosts, "14");
  // ASSERT, not EXPECT: the next line dereferences the optional, which must not happen when it is
  // empty. The same goes for bitRoles below.
  ASSERT_TRUE(r.kept);
  // The kept result holds numbers instead of field texts, together with the row that the count was
  // measured against.
  EXPECT_EQ(*r.kept, (KeptResult{Address(192, 168, 10, 10), Address(255, 255, 255, 240), ClassCRow}));
  ASSERT_TRUE(r.bitRoles);
  // Bits are indexed from 0 at the left. Of 32 bits under /28 in class C, 0 to 23 belong to the
  // network, 24 to 27 to the subnet and 28 to 31 to the host, so these three lines sit on the
  // borders between the parts.
  EXPECT_EQ((*r.bitRoles)[23], (BitRole{'r', clGreen}));
  EXPECT_EQ((*r.bitRoles)[27], (BitRole{'s', clBlue}));
  EXPECT_EQ((*r.bitRoles)[28], (BitRole{'m', clRed}));
  EXPECT_FALSE(r.ClearsList());
}

// A row of prefix length p holds at most 2^(32-p) - 2 hosts or 2^(31-p) subnets. Class C, with p =
// 24, gives 254 and 128; class A, with p = 8, gives 16777214 and 8388608. Most limits appear as a
// pair of rows, the last count accepted and the first refused.
TEST(MaskCalculation, CountsAgainstTheRowsLimits) {
  struct Case {
    OctetTexts address;
    RequestKind kind;
    // A count is read more strictly than an octet: a blank inside or after the digits is refused,
    // and so is 2147483648, one more than a signed 32-bit integer holds. Negative subnet counts
    // are readable and give one subnet, the undivided /24.
    const char* count;
    ClassChoice choice;
    const char* supernet;
    MaskStop stop;
    // The three result texts stay empty on a refusal, so no partial result is shown.
    const char* prefix;
    const char* subnets;
    const char* hosts;
    // The largest count the row takes, filled in for TooLargeCount only. A 0 is a real maximum in
    // the /31 row, which has no room for hosts, and means "not set" beside the other stops.
    std::int32_t maximum;
  };
  const auto H = RequestKind::Hosts, S = RequestKind::Subnets;
  const auto D = ClassChoice::Default, SN = ClassChoice::Supernet;
  // clang-format off
  const Case cases[] = {
      {ClassC, H, "254", D, "/  ", MaskStop::None, "/24", "1", "254", 0},
      {ClassC, H, "255", D, "/  ", MaskStop::TooLargeCount, "", "", "", 254},
      {ClassC, S, "128", D, "/  ", MaskStop::None, "/31", "128", "0", 0},
      {ClassC, S, "129", D, "/  ", MaskStop::TooLargeCount, "", "", "", 128},
      {ClassC, S, "-3", D, "/  ", MaskStop::None, "/24", "1", "254", 0},
      {ClassC, S, "-2147483648", D, "/  ", MaskStop::None, "/24", "1", "254", 0},
      {ClassC, H, "0", D, "/  ", MaskStop::None, "/31", "128", "0", 0},
      {Octets("172", "168", "10", "10"), H, "14", D, "/  ", MaskStop::None, "/28", "4096", "14", 0},
      {ClassA, H, "16777214", D, "/  ", MaskStop::None, "/8", "1", "16777214", 0},
      {ClassA, H, "16777215", D, "/  ", MaskStop::TooLargeCount, "", "", "", 16777214},
      {ClassA, S, "8388608", D, "/  ", MaskStop::None, "/31", "8388608", "0", 0},
      {ClassA, S, "8388609", D, "/  ", MaskStop::TooLargeCount, "", "", "", 8388608},
      {ClassC, H, "0", SN, "/31", MaskStop::None, "/31", "1", "0", 0},
      {ClassC, H, "1", SN, "/31", MaskStop::TooLargeCount, "", "", "", 0},
      {ClassC, S, "1073741824", SN, "/1", MaskStop::None, "/31", "1073741824", "0", 0},
      // A count of 2^31 - 2 hosts wraps when 2 is added: the mask is /31.
      {ClassC, H, "2147483646", SN, "/1", MaskStop::None, "/31", "1073741824", "0", 0},
      {ClassC, H, "2147483647", SN, "/1", MaskStop::TooLargeCount, "", "", "", 2147483646},
      {ClassC, H, "1 4", D, "/  ", MaskStop::BadCount, "", "", "", 0},
      {ClassC, H, "14 ", D, "/  ", MaskStop::BadCount, "", "", "", 0},
      {ClassC, H, "2147483648", D, "/  ", MaskStop::BadCount, "", "", "", 0},
      {ClassC, S, "x", D, "/  ", MaskStop::BadCount, "", "", "", 0},
  };
  // clang-format on
  for (const Case& c : cases) {
    const MaskCalculation r = Calculate(MaskTab(c.address, c.kind, c.count, c.choice, c.supernet));
    // Count and supernet tell the rows apart in a failure message. The kind is not printed, so a
    // new row that repeats both texts would be hard to identify.
    const std::string label = std::string(c.count) + " " + c.supernet;
    EXPECT_EQ(r.stop, c.stop) << label;
    EXPECT_EQ(r.prefix, c.prefix) << label;
    EXPECT_EQ(r.subnets, c.subnets) << label;
    EXPECT_EQ(r.hosts, c.hosts) << label;
    EXPECT_EQ(r.maximum, c.maximum) << label;
    // A result is kept exactly when the calculation ran to its end.
    EXPECT_EQ(r.kept.has_value(), c.stop == MaskStop::None) << label;
    // Both stops in this table, a bad count and one that is too large, clear the list. That does
    // not hold for every stop: a bad address leaves the list alone, as the next test shows.
    EXPECT_EQ(r.ClearsList(), c.stop != MaskStop::None) << label;
  }
}

TEST(MaskCalculation, StopsBeforeTheCountOnAddressAndClass) {
  // With both counts empty the stop is NoCount, which is distinct from a count that cannot be
  // read.
  EXPECT_EQ(Calculate(MaskTab(ClassC, RequestKind::Hosts, "")).stop, MaskStop::NoCount);
  // The other list is empty: the requested one is read, and refused.
  MaskInputs otherList = MaskTab(ClassC, RequestKind::Subnets, "");
  otherList.hostCount = "14";
  EXPECT_EQ(Calculate(otherList).stop, MaskStop::BadCount);

  for (int field = 0; field < 4; ++field) {
    OctetTexts address = ClassC;
    // One past the octet range, in one field at a time, so badField must be the index of that
    // field, counted from 0.
    address[static_cast<std::size_t>(field)] = "256";
    const MaskCalculation r = Calculate(MaskTab(address, RequestKind::Hosts, "14"));
    EXPECT_EQ(r.stop, MaskStop::BadAddress);
    EXPECT_EQ(r.badField, field);
    // An unreadable address leaves the list as it was, unlike a reserved class, which clears it.
    EXPECT_FALSE(r.ClearsList());
  }
  EXPECT_EQ(Calculate(MaskTab(Octets("255", "0", "0", "0"), RequestKind::Hosts, "14")).stop, MaskStop::ReservedClass);

  struct Case {
    const char* supernet;
    MaskStop stop;
    // The row is 5 plus the prefix: /8 gives 13 and /31 gives 36. It stays empty when the text
    // names no row.
    std::optional<int> row;
  };
  // A supernet prefix names a row from /0 (the second reserved row) to /31.
  const Case cases[] = {{"/0 ", MaskStop::ReservedClass, 5},
                        {"/ 8", MaskStop::None, 13},
                        {"/31", MaskStop::TooLargeCount, 36},
                        {"/32", MaskStop::BadSupernet, std::nullopt},
                        {"/  ", MaskStop::BadSupernet, std::nullopt}};
  for (const Case& c : cases) {
    const MaskCalculation r = Calculate(MaskTab(ClassC, RequestKind::Hosts, "14", ClassChoice::Supernet, c.supernet));
    EXPECT_EQ(r.stop, c.stop) << c.supernet;
    // The row is reported even when a later step stops: /31 is refused for its count and /0 for
    // being reserved, yet both have their row. "/ 8" shows that a blank before the digit is
    // skipped.
    EXPECT_EQ(r.classRow, c.row) << c.supernet;
  }
  // A reserved class stops the calculation but still fills in the class name and the bit roles, so
  // the display has something to show for it.
  const MaskCalculation reserved = Calculate(MaskTab(Octets("127", "0", "0", "1"), RequestKind::Hosts, "14"));
  EXPECT_EQ(reserved.chosenClass, "Réservée");
  ASSERT_TRUE(reserved.bitRoles);
  // All bits share one role, since a reserved address has no network, subnet and host parts to
  // tell apart. The flag in third place is set here and left out in the ordinary roles above.
  for (const BitRole& role : *reserved.bitRoles) EXPECT_EQ(role, (BitRole{'r', clFuchsia, true}));
  EXPECT_TRUE(reserved.ClearsList());

  // A forced class replaces the address's own for the arithmetic, while defaultClass still names
  // the class of the address. Two subnets take one bit beyond the 8 of class A, so the mask is a
  // /9, 255.128.0.0.
  const MaskCalculation forced = Calculate(MaskTab(ClassC, RequestKind::Subnets, "2", ClassChoice::ClassA));
  EXPECT_EQ(forced.defaultClass, "Classe C");
  EXPECT_EQ(forced.chosenClass, "Classe A");
  EXPECT_EQ(forced.mask, Octets("255", "128", "0", "0"));
}

// A count one class or supernet too small for names the row that takes it:
// the nearest class, or for a supernet the longest prefix its field takes.
TEST(MaskCalculation, TooLargeCountNamesTheRowThatTakesIt) {
  struct Case {
    RequestKind kind;
    const char* count;
    ClassChoice choice;
    const char* supernet;
    // Empty when no row is large enough. A class is answered with a class only: 16777215 hosts in
    // class A get no supernet as a suggestion.
    std::optional<int> row;
  };
  const auto H = RequestKind::Hosts, S = RequestKind::Subnets;
  const auto D = ClassChoice::Default, SN = ClassChoice::Supernet;
  // Adding a prefix length gives the row of that supernet, so supernet + 23 is /23.
  const int supernet = FirstSupernetRow;
  // clang-format off
  const Case cases[] = {
      {H, "255", D, "/  ", ClassBRow},
      {H, "65534", D, "/  ", ClassBRow},
      {H, "65535", D, "/  ", ClassARow},
      {H, "16777215", ClassChoice::ClassA, "/  ", std::nullopt},
      {S, "129", D, "/  ", ClassBRow},
      {S, "32769", ClassChoice::ClassB, "/  ", ClassARow},
      {H, "300", SN, "/24", supernet + 23},
      {H, "1", SN, "/31", supernet + 30},
      {S, "3", SN, "/30", supernet + 29},
      {H, "16777214", SN, "/9", supernet + 8},
      {H, "16777215", SN, "/9", std::nullopt},
  };
  // clang-format on
  for (const Case& c : cases) {
    const MaskCalculation r = Calculate(MaskTab(ClassC, c.kind, c.count, c.choice, c.supernet));
    EXPECT_EQ(r.stop, MaskStop::TooLargeCount) << c.count << c.supernet;
    // Worked rows: 300 hosts need 302 addresses, hence 9 host bits and /23. One host needs 3
    // addresses, hence /30. Three subnets need 2 bits above the last host bit, hence /29. 16777214
    // hosts just fit /8; one more fits no prefix the field takes.
    EXPECT_EQ(r.answeringRow, c.row) << c.count << c.supernet;
  }
  // A count that fits has no answering row, even though larger rows would take it as well.
  EXPECT_FALSE(Calculate(MaskTab(ClassC, H, "254")).answeringRow);
}

// The check works on the texts before any calculation and offers a replacement for each octet it
// cannot accept. An empty optional means the octet stays as typed.
TEST(MaskCheck, RepairsOctetsAndRefusesSupernetsOutsideEightToThirtyOne) {
  // "1 9.2" needs no repair because blanks and dots inside an octet are skipped, so it reads as
  // 192. The letter and the empty field are replaced by a padded zero, and each such repair fails
  // the check.
  const MaskCheck check = Check(MaskTab(Octets("1 9.2", "x", "", "255"), RequestKind::Hosts, "14"));
  EXPECT_EQ(check.address, (FieldRepairs{std::nullopt, "0  ", "0  ", std::nullopt}));
  EXPECT_FALSE(check.passes);
  // The first pair is written out to fix the element type; the braces after it are converted to
  // that type. The range is narrower than the calculation's, which finds a row for /0 as well.
  for (const auto& [prefix, bad] :
       {std::pair{"/7 ", true}, {"/8 ", false}, {"/31", false}, {"/32", true}, {"/  ", true}}) {
    const MaskCheck c = Check(MaskTab(ClassC, RequestKind::Hosts, "14", ClassChoice::Supernet, prefix));
    EXPECT_EQ(c.badSupernet, bad) << prefix;
    EXPECT_EQ(c.passes, !bad) << prefix;
  }
  // The supernet text is ignored unless Supernet is chosen, so even /99 does no harm beside class
  // B.
  EXPECT_FALSE(Check(MaskTab(ClassC, RequestKind::Hosts, "14", ClassChoice::ClassB, "/99")).badSupernet);
  EXPECT_FALSE(Check(MaskTab(ClassC, RequestKind::Hosts, " ")).passes);
  // A count of blanks is as good as none, and one filled list is enough to make the answer false.
  EXPECT_TRUE(NoCountGiven(" ", ""));
  EXPECT_FALSE(NoCountGiven("", "1"));
}

// Under /28 the last octet 10 splits into 10 AND 240 = 0 for the subnet and 10 for the host.
// Setting all four host bits gives the broadcast address, 15.
TEST(SubnetCalculation, ShowsSubnetBroadcastCountsAndHostNumber) {
  const SubnetCalculation r = Calculate(SubnetTab(ClassC, Octets("255", "255", "255", "240")));
  EXPECT_EQ(r.stop, SubnetStop::None);
  EXPECT_EQ(r.address, Octets("192", "168", "10 ", "10 "));
  EXPECT_EQ(r.mask, Octets("255", "255", "255", "240"));
  EXPECT_EQ(r.prefix, "/28");
  // Subnet and broadcast are expected without padding, in contrast to the address and mask above.
  EXPECT_EQ(r.subnet, Octets("192", "168", "10", "0"));
  EXPECT_EQ(r.broadcast, Octets("192", "168", "10", "15"));
  EXPECT_EQ(r.subnets, "16");
  EXPECT_EQ(r.hosts, "14");
  EXPECT_EQ(r.hostNumber, "10");
  EXPECT_EQ(r.hostPosition, HostPosition::Host);
  EXPECT_EQ(*r.kept, (KeptResult{Address(192, 168, 10, 10), Address(255, 255, 255, 240), ClassCRow}));

  struct Case {
    const char* last;
    const char* prefix;
    HostPosition position;
  };
  // All host bits 0 is the subnet address and all host bits 1 is the broadcast address. With /31
  // there is a single host bit, so the two addresses are exactly these two and none is left for a
  // host.
  const Case cases[] = {{"0", "/  ", HostPosition::SubnetAddress},
                        {"15", "/  ", HostPosition::BroadcastAddress},
                        {"0", "/31", HostPosition::SubnetAddress},
                        {"1", "/31", HostPosition::BroadcastAddress}};
  for (const Case& c : cases) {
    const OctetTexts address = Octets("192", "168", "10", c.last);
    const SubnetCalculation at = std::string(c.prefix) == "/  "
                                     ? Calculate(SubnetTab(address, Octets("255", "255", "255", "240")))
                                     : Calculate(SubnetTabByPrefix(address, c.prefix));
    EXPECT_EQ(at.hostPosition, c.position) << c.last << c.prefix;
  }
  const SubnetCalculation slash31 = Calculate(SubnetTabByPrefix(ClassC, "/31"));
  // Two addresses minus subnet and broadcast leave 0 hosts, shown as "0" and not refused.
  EXPECT_EQ(slash31.hosts, "0");
  EXPECT_EQ(slash31.mask, Octets("255", "255", "255", "254"));
}

// The stops are tried in an order that the rows depend on: an octet out of range is reported as
// such, before the mask as a whole is compared with the class.
TEST(SubnetCalculation, RefusesMasksAtEachLimit) {
  struct Case {
    SubnetInputs inputs;
    SubnetStop stop;
    // Index of the refused octet. It is also 0 for stops that concern no single octet, so read it
    // together with stop.
    int badField;
    // Differs by stop. A field that cannot be read, or an octet outside its range in the middle or
    // at the end, leaves the list alone; a first mask octet of 0, a bad prefix or supernet, a gap
    // in the mask, a mask below its class and a reserved class clear it.
    bool clearsList;
  };
  const auto S = [](const char* a, const char* b, const char* c, const char* d) {
    return SubnetTab(ClassA, Octets(a, b, c, d));
  };
  // clang-format off
  const Case cases[] = {
      {S("0", "0", "0", "0"), SubnetStop::BadFirstMaskOctet, 0, true},
      {S("255", "0", "0", "0"), SubnetStop::None, 0, false},
      {S("128", "0", "0", "0"), SubnetStop::BelowClass, 0, true},
      {S("255", "256", "0", "0"), SubnetStop::BadMaskOctet, 1, false},
      {S("255", "255", "-1", "0"), SubnetStop::BadMaskOctet, 2, false},
      {S("255", "255", "255", "255"), SubnetStop::BadLastMaskOctet, 3, false},
      {S("255", "255", "255", "254"), SubnetStop::None, 0, false},
      {S("255", "0", "255", "0"), SubnetStop::NotContiguous, 0, true},
      {SubnetTab(ClassC, Octets("255", "255", "0", "0")), SubnetStop::BelowClass, 0, true},
      {SubnetTab(ClassC, Octets("255", "255", "255", "0")), SubnetStop::None, 0, false},
      {SubnetTabByPrefix(ClassA, "/7 "), SubnetStop::BadPrefix, 0, true},
      {SubnetTabByPrefix(ClassA, "/8 "), SubnetStop::None, 0, false},
      {SubnetTabByPrefix(ClassA, "/31"), SubnetStop::None, 0, false},
      {SubnetTabByPrefix(ClassA, "/32"), SubnetStop::BadPrefix, 0, true},
      {SubnetTabByPrefix(ClassA, "/  "), SubnetStop::UnreadablePrefix, 0, false},
      {SubnetTab(Octets("224", "0", "0", "1"), Octets("255", "255", "255", "0")), SubnetStop::ReservedClass, 0, true},
      {SubnetTab(ClassC, Octets("255", "255", "255", "0"), ClassChoice::Supernet, "/32"), SubnetStop::BadSupernet, 0, true},
      {SubnetTab(Octets("1", "2", "3", "x"), Octets("255", "255", "255", "0")), SubnetStop::BadAddress, 3, false},
  };
  // clang-format on
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const SubnetCalculation r = Calculate(cases[i].inputs);
    // The rows are labelled by their index, counted from 0, so inserting one in the middle shifts
    // the numbers of those after it.
    EXPECT_EQ(r.stop, cases[i].stop) << "case " << i;
    EXPECT_EQ(r.badField, cases[i].badField) << "case " << i;
    EXPECT_EQ(r.ClearsList(), cases[i].clearsList) << "case " << i;
  }
  // The mask read from its prefix is written back into its octets, before
  // the class refuses it.
  EXPECT_EQ(Calculate(SubnetTabByPrefix(ClassC, "/16")).mask, Octets("255", "255", "0  ", "0  "));
}

// A mask shorter than its row names the row that takes it: the nearest
// class, or for a supernet the supernet of the mask's own length.
TEST(SubnetCalculation, MaskBelowItsClassNamesTheRowThatTakesIt) {
  struct Case {
    const char* prefix;
    ClassChoice choice;
    const char* supernet;
    // /20 under class C goes to class B, the nearest row of 16 bits or fewer; /15 is too short for
    // B and goes to A. A /20 under the /24 supernet goes to the /20 supernet.
    std::optional<int> row;
  };
  const auto D = ClassChoice::Default, SN = ClassChoice::Supernet;
  // clang-format off
  const Case cases[] = {
      {"/20", D, "/  ", ClassBRow},
      {"/16", D, "/  ", ClassBRow},
      {"/15", ClassChoice::ClassC, "/  ", ClassARow},
      {"/20", SN, "/24", FirstSupernetRow + 20},
      {"/8 ", SN, "/9 ", FirstSupernetRow + 8},
  };
  // clang-format on
  for (const Case& c : cases) {
    SubnetInputs inputs = SubnetTabByPrefix(ClassC, c.prefix);
    // SubnetTabByPrefix leaves the class at its default, so the choice is set afterwards.
    inputs.classChoice = {c.choice, c.supernet};
    const SubnetCalculation r = Calculate(inputs);
    EXPECT_EQ(r.stop, SubnetStop::BelowClass) << c.prefix << c.supernet;
    EXPECT_EQ(r.answeringRow, c.row) << c.prefix << c.supernet;
  }
  // Shorter than /8: no class and no supernet the field takes is short enough.
  const SubnetCalculation slash7 = Calculate(SubnetTab(ClassC, Octets("254", "0", "0", "0")));
  // The /7 mask has to be given as the octets 254.0.0.0. Typed as a prefix it would stop earlier
  // with BadPrefix, since that field starts at /8.
  EXPECT_EQ(slash7.stop, SubnetStop::BelowClass);
  EXPECT_FALSE(slash7.answeringRow);
  const SubnetCalculation slash7InASupernet = Calculate(SubnetTab(ClassC, Octets("254", "0", "0", "0"), SN, "/8 "));
  EXPECT_EQ(slash7InASupernet.stop, SubnetStop::BelowClass);
  EXPECT_FALSE(slash7InASupernet.answeringRow);
}

// An octet's replacement depends on its place: the first mask octet becomes 255, because 0 is not
// allowed there, while the address octets and the last mask octet become a padded zero.
TEST(SubnetCheck, RepairsEachFieldToItsOwnText) {
  SubnetCheck check = Check(SubnetTab(Octets("x", "1", "2", "3"), Octets("256", "0", "0", "")));
  EXPECT_EQ(check.address[0], "0  ");
  // No repair is offered for a good octet, so its text in the field is left as it is.
  EXPECT_FALSE(check.address[1]);
  EXPECT_EQ(check.mask[0], "255");
  EXPECT_EQ(check.mask[3], "0  ");
  EXPECT_FALSE(check.passes);
  // An empty last octet is filled in without failing the check.
  check = Check(SubnetTab(ClassC, Octets("255", "255", "255", " . ")));
  // " . " counts as empty, since nothing remains once blanks and dots are skipped.
  EXPECT_EQ(check.mask[3], "0  ");
  EXPECT_TRUE(check.passes);
  // The check reads the last octet as any octet: 255 is the calculation's to refuse.
  EXPECT_TRUE(Check(SubnetTab(ClassC, Octets("255", "255", "255", "255"))).passes);
  EXPECT_EQ(Check(SubnetTab(ClassC, Octets("255", "255", "255", "256"))).mask[3], "0  ");
  // The supernet field has the same lower end as in the mask calculator: /8 passes and /7 does
  // not.
  EXPECT_TRUE(Check(SubnetTab(ClassC, Octets("255", "255", "255", "0"), ClassChoice::Supernet, "/8 ")).passes);
  EXPECT_TRUE(Check(SubnetTab(ClassC, Octets("255", "255", "255", "0"), ClassChoice::Supernet, "/7 ")).badSupernet);
}

// Each calculation fills all three notations, whichever one was typed. Per octet that means
// decimal padded to three characters, two upper-case hex digits and eight binary digits: 168 is A8
// and 10101000.
TEST(AddressConversion, WritesTheThreeNotations) {
  const AddressConversion decimal = Calculate(DecimalAddressInputs{ClassC});
  ASSERT_TRUE(decimal.converted);
  EXPECT_EQ(decimal.decimal, Octets("192", "168", "10 ", "10 "));
  EXPECT_EQ(decimal.hex, "C0A80A0A");
  EXPECT_EQ(decimal.binary, Octets("11000000", "10101000", "00001010", "00001010"));

  const AddressConversion hex = Calculate(HexAddressInputs{"0000000F"});
  ASSERT_TRUE(hex.converted);
  EXPECT_EQ(hex.decimal, Octets("0  ", "0  ", "0  ", "15 "));
  // Lower-case hex digits are refused, not converted to upper case.
  EXPECT_FALSE(Calculate(HexAddressInputs{"c0a80a0a"}).converted);
  // Six digits followed by blanks are refused: the check wants all eight.
  EXPECT_FALSE(Check(HexAddressInputs{"C0A80A  "}));
  EXPECT_TRUE(Check(HexAddressInputs{"FFFFFFFF"}));

  const AddressConversion binary =
      Calculate(BinaryAddressInputs{Octets("11111111", "00000000", "00000001", "10000000")});
  EXPECT_EQ(binary.decimal, Octets("255", "0  ", "1  ", "128"));
  EXPECT_EQ(binary.hex, "FF000180");
  const AddressConversion badBinary = Calculate(BinaryAddressInputs{Octets("1", "0", "1 1", "0")});
  EXPECT_FALSE(badBinary.converted);
  // The fields before it hold fewer than eight digits and are still not the ones reported; the
  // blank inside the third field is what stops the conversion.
  EXPECT_EQ(badBinary.badField, 2);
  EXPECT_FALSE(Check(BinaryAddressInputs{Octets("00000000", "2", "0", "0")}));

  const AddressConversion badDecimal = Calculate(DecimalAddressInputs{Octets("1", "2", "256", "255")});
  EXPECT_FALSE(badDecimal.converted);
  EXPECT_EQ(badDecimal.badField, 2);
  // "-0" reads as 0 and so lies within the range; only 256 gets a replacement.
  EXPECT_EQ(Check(DecimalAddressInputs{Octets("1", "-0", "256", "255")}),
            (FieldRepairs{std::nullopt, std::nullopt, "0  ", std::nullopt}));
}

TEST(MaskConversion, DottedMaskCheckAndConversion) {
  struct CheckCase {
    OctetTexts octets;
    OctetTexts written;
    MaskCheckStop stop;
    // The first refused octet when there are several: in 255.256.x.0 that is 1, although field 2
    // is bad as well.
    int badField;
    const char* typed;  // as a refusal quotes it
  };
  using enum MaskCheckStop;
  // clang-format off
  const CheckCase checks[] = {
      {Octets("2 5.5", "255", "255", "0"), Octets("255", "255", "255", "0  "), None,          0, "255.255.255.0"},
      {Octets("1", "0", "0", "0"),         Octets("1  ", "0  ", "0  ", "0  "), NotContiguous, 0, "1.0.0.0"},
      {Octets("128", "0", "0", "0"),       Octets("128", "0  ", "0  ", "0  "), None,          0, "128.0.0.0"},
      {Octets("0", "0", "0", "0"),         Octets("255", "0  ", "0  ", "0  "), OutOfRange,    0, "0.0.0.0"},
      {Octets("255", "256", "x", "0"),     Octets("255", "255", "255", "0  "), BadOctet,      1, "255.256.x.0"},
      {Octets("255", "255", "255", "254"), Octets("255", "255", "255", "254"), None,          0, "255.255.255.254"},
      {Octets("255", "255", "255", "255"), Octets("255", "255", "255", "0  "), OutOfRange,    3, "255.255.255.255"},
      {Octets("255", "", "0.", "256"),     Octets("255", "255", "0  ", "0  "), BadOctet,      1, "255..0.256"},
  };
  // clang-format on
  for (const CheckCase& c : checks) {
    const DottedMaskCheck check = Check(DottedMaskInputs{c.octets});
    EXPECT_EQ(check.octets, c.written) << c.typed;
    // Repairing the octets does not make the check pass; it reports on what was typed.
    EXPECT_EQ(check.passes, c.stop == None) << c.typed;
    EXPECT_EQ(check.stop, c.stop) << c.typed;
    EXPECT_EQ(check.badField, c.badField) << c.typed;
    // The quoted text drops blanks and dots within an octet but keeps wrong values and empty
    // fields: "0." becomes 0, and the empty octet leaves two dots in a row in "255..0.256".
    EXPECT_EQ(check.typed, c.typed);
  }

  const MaskConversion all = Calculate(DottedMaskInputs{Octets("255", "255", "255", "255")});
  // The enum name is needed: the using enum above makes a bare None mean MaskCheckStop::None in
  // this test.
  EXPECT_EQ(all.stop, MaskConversionStop::None);
  EXPECT_EQ(all.prefix, "/32");
  const MaskConversion first = Calculate(DottedMaskInputs{Octets("128", "0", "0", "0")});
  EXPECT_EQ(first.octets, Octets("128", "0  ", "0  ", "0  "));
  // The prefix is expected without padding, "/1", although the octets beside it are padded.
  EXPECT_EQ(first.prefix, "/1");
  EXPECT_EQ(Calculate(DottedMaskInputs{Octets("0", "0", "0", "0")}).stop, MaskConversionStop::BadFirstOctet);
  const MaskConversion bad = Calculate(DottedMaskInputs{Octets("255", "255", "256", "0")});
  EXPECT_EQ(bad.stop, MaskConversionStop::BadOctet);
  EXPECT_EQ(bad.badField, 2);
  EXPECT_EQ(Calculate(DottedMaskInputs{Octets("255", "0", "255", "0")}).stop, MaskConversionStop::NotContiguous);
}

// Only /32 separates the two: the check refuses it and the conversion turns it into a mask. A
// blank prefix has its own stop, NoPrefix, apart from a number outside the range.
TEST(MaskConversion, PrefixCheckStopsShortOfTheConversionsLimit) {
  struct Case {
    const char* prefix;
    bool checked;
    MaskConversionStop stop;
  };
  const Case cases[] = {{"/0 ", false, MaskConversionStop::BadPrefix}, {"/1 ", true, MaskConversionStop::None},
                        {"/31", true, MaskConversionStop::None},       {"/32", false, MaskConversionStop::None},
                        {"/33", false, MaskConversionStop::BadPrefix}, {"/  ", false, MaskConversionStop::NoPrefix}};
  for (const Case& c : cases) {
    EXPECT_EQ(Check(PrefixMaskInputs{c.prefix}), c.checked) << c.prefix;
    EXPECT_EQ(Calculate(PrefixMaskInputs{c.prefix}).stop, c.stop) << c.prefix;
  }
  EXPECT_EQ(Calculate(PrefixMaskInputs{"/1 "}).octets, Octets("128", "0  ", "0  ", "0  "));
  EXPECT_EQ(Calculate(PrefixMaskInputs{"/32"}).octets, Octets("255", "255", "255", "255"));
  // Nine bits fill the first octet and set the top bit of the second, 128. The blank before the
  // digit is skipped.
  EXPECT_EQ(Calculate(PrefixMaskInputs{"/ 9"}).octets, Octets("255", "128", "0  ", "0  "));
}

// Spells the limits out as plain numbers. The test after this one takes its bounds from the table
// and would follow a changed value without failing, so this is where such a change shows up.
TEST(FieldLimits, HoldTheRangesTheFieldsHaveAlwaysTaken) {
  EXPECT_EQ(FieldLimits.Octet, (Limits{0, 255}));
  EXPECT_EQ(FieldLimits.FirstMaskOctet, (Limits{1, 255}));
  EXPECT_EQ(FieldLimits.LastMaskOctet, (Limits{0, 254}));
  EXPECT_EQ(FieldLimits.SupernetPrefix, (Limits{8, 31}));
  EXPECT_EQ(FieldLimits.ClassRowPrefix, (Limits{0, 31}));
  EXPECT_EQ(FieldLimits.SubnetPrefix, (Limits{8, 31}));
  // One short of the conversion's limit in the next line; the two entries must stay separate for
  // /32 to be converted but not pass the check.
  EXPECT_EQ(FieldLimits.MaskConverterPrefixCheck, (Limits{1, 31}));
  EXPECT_EQ(FieldLimits.MaskConverterPrefix, (Limits{1, 32}));
}

// Each field takes both ends of its limits and refuses one past either: the
// checks and calculations read the table, not a copy of their own.
TEST(FieldLimits, EveryFieldTakesItsLimitsAndNoMore) {
  const auto number = [](int v) { return std::to_string(v); };
  // Builds the text as the field holds it, padded to three characters: 8 gives "/8 " and -1 gives
  // "/-1".
  const auto prefix = [](int v) {
    std::string text = "/";
    return PadTo3(text += std::to_string(v));
  };
  struct Probe {
    const char* field;
    Limits limits;
    // Answers whether the field takes the value. std::function is needed because each lambda has a
    // type of its own and all of them must fit in one array.
    std::function<bool(int)> takes;
  };
  const Probe probes[] = {
      {"address octet", FieldLimits.Octet, [&](int v) { return ReadOctet(number(v)).has_value(); }},
      {"calculators' address octet", FieldLimits.Octet,
       [&](int v) {
         return Calculate(SubnetTab({"10", "0", "0", number(v)}, Octets("255", "0", "0", "0"))).stop !=
                SubnetStop::BadAddress;
       }},
      {"converter's address octet", FieldLimits.Octet,
       [&](int v) {
         // The other octets are valid, so converted depends on the first one alone.
         return Calculate(DecimalAddressInputs{{number(v), "0", "0", "0"}}).converted;
       }},
      {"subnet mask's middle octet", FieldLimits.Octet,
       [&](int v) {
         return Calculate(SubnetTab(ClassA, {"255", number(v), "0", "0"})).stop != SubnetStop::BadMaskOctet;
       }},
      {"mask converter's first octet check", FieldLimits.FirstMaskOctet,
       [&](int v) {
         return Check(DottedMaskInputs{{number(v), "0", "0", "0"}}).octets[0] == PadTo3(number(v));
       }},
      {"mask converter's first octet", FieldLimits.FirstMaskOctet,
       [&](int v) {
         return Calculate(DottedMaskInputs{{number(v), "0", "0", "0"}}).stop != MaskConversionStop::BadFirstOctet;
       }},
      {"mask converter's middle octet", FieldLimits.Octet,
       [&](int v) {
         return Calculate(DottedMaskInputs{{"255", number(v), "0", "0"}}).stop != MaskConversionStop::BadOctet;
       }},
      {"wildcard octet", FieldLimits.Octet,
       [&](int v) {
         return Calculate(WildcardInputs{{"0", "0", "0", number(v)}}).stop != MaskConversionStop::BadOctet;
       }},
      {"wildcard's prefix", FieldLimits.MaskConverterPrefixCheck,
       [&](int v) {
         return Calculate(WildcardInputs{FieldOctets(Wildcard(v))}).stop != MaskConversionStop::BadWildcard;
       }},
      {"first mask octet", FieldLimits.FirstMaskOctet,
       [&](int v) {
         const auto inputs = SubnetTab(ClassA, {number(v), "0", "0", "0"});
         return Calculate(inputs).stop != SubnetStop::BadFirstMaskOctet;
       }},
      {"last mask octet", FieldLimits.LastMaskOctet,
       [&](int v) {
         const auto inputs = SubnetTab(ClassA, {"255", "255", "255", number(v)});
         return Calculate(inputs).stop != SubnetStop::BadLastMaskOctet;
       }},
      {"mask converter's last octet", FieldLimits.LastMaskOctet,
       [&](int v) {
         // passes works as the probe because both ends, 0 and 254, also make a mask without a gap.
         // A value in between, such as 253, would fail for another reason.
         return Check(DottedMaskInputs{{"255", "255", "255", number(v)}}).passes;
       }},
      {"mask calculator's address check", FieldLimits.Octet,
       [&](int v) {
         // The count of 2 is valid, so the result hangs on the octet alone.
         return Check(MaskTab({"10", "0", "0", number(v)}, RequestKind::Hosts, "2")).passes;
       }},
      {"subnet calculator's address check", FieldLimits.Octet,
       [&](int v) {
         return Check(SubnetTab({"10", "0", number(v), "0"}, Octets("255", "0", "0", "0"))).passes;
       }},
      {"subnet calculator's mask octet check", FieldLimits.Octet,
       [&](int v) {
         return Check(SubnetTab(ClassA, {"255", number(v), "0", "0"})).passes;
       }},
      {"subnet calculator's last mask octet check", FieldLimits.Octet,
       [&](int v) {
         // Takes 255, unlike the calculation's probe above, which ends at 254: the check treats
         // the last octet like any other.
         return Check(SubnetTab(ClassA, {"255", "255", "255", number(v)})).passes;
       }},
      {"converter's address check", FieldLimits.Octet,
       [&](int v) {
         // Taken means that no octet needs a replacement.
         return !Repairs(Check(DecimalAddressInputs{{"10", number(v), "0", "0"}}));
       }},
      {"mask calculator's supernet check", FieldLimits.SupernetPrefix,
       [&](int v) {
         return !Check(MaskTab(ClassC, RequestKind::Hosts, "2", ClassChoice::Supernet, prefix(v).c_str())).badSupernet;
       }},
      {"subnet calculator's supernet check", FieldLimits.SupernetPrefix,
       [&](int v) {
         const auto inputs =
             SubnetTab(ClassC, Octets("255", "255", "255", "254"), ClassChoice::Supernet, prefix(v).c_str());
         // Asks for the flag and the overall result, so a supernet within the limits must not fail
         // the check in some other way.
         return !Check(inputs).badSupernet && Check(inputs).passes;
       }},
      {"supernet row", FieldLimits.ClassRowPrefix,
       [&](int v) {
         // Asks for the row directly, because a whole calculation would stop at /0 for its
         // reserved class and hide that the row was found.
         return ChooseClassRow({ClassChoice::Supernet, prefix(v)}, ClassCRow).has_value();
       }},
      {"subnet prefix", FieldLimits.SubnetPrefix,
       [&](int v) { return Calculate(SubnetTabByPrefix(ClassA, prefix(v).c_str())).stop != SubnetStop::BadPrefix; }},
      {"mask converter's prefix check", FieldLimits.MaskConverterPrefixCheck,
       [&](int v) { return Check(PrefixMaskInputs{prefix(v)}); }},
      {"mask converter's prefix", FieldLimits.MaskConverterPrefix,
       [&](int v) { return Calculate(PrefixMaskInputs{prefix(v)}).stop != MaskConversionStop::BadPrefix; }},
  };
  // Tries four values per field: both ends and the neighbour outside each. EXPECT lets the loop go
  // on after a failure, so one run names every field that is off.
  for (const Probe& p : probes) {
    EXPECT_TRUE(p.takes(p.limits.Low)) << p.field;
    EXPECT_TRUE(p.takes(p.limits.High)) << p.field;
    EXPECT_FALSE(p.takes(p.limits.Low - 1)) << p.field;
    EXPECT_FALSE(p.takes(p.limits.High + 1)) << p.field;
  }
}
