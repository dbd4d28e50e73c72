// Marking: every right answer, in every notation a field accepts, is right
// with nothing said; every known mistake, made as a learner makes it, is
// recognised and named; a VLSM plan valid under another convention is valid
// and told so.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <map>

#include "Reference.h"
#include "address/facts/Facts.h"
#include "address/training/AnswerText.h"
#include "address/training/Diagnoses.h"
#include "address/training/Marking.h"
#include "address/training/Series.h"

namespace ventrolis::training {
namespace {

using namespace reference;

// The lambda takes unsigned char because std::tolower is undefined for negative values, and the
// UTF-8 bytes of accented French text are negative where char is signed.
std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}
std::string Upper(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
  return text;
}

// Works on any dotted text: binary octets and the Binary notation's keys both pass through it.
std::string Spaced(const std::string& dottedGroups) {
  std::string text = dottedGroups;
  std::replace(text.begin(), text.end(), '.', ' ');
  return text;
}

std::string WithoutDots(std::string text) {
  text.erase(std::remove(text.begin(), text.end(), '.'), text.end());
  return text;
}

// Walks from the top bit down and puts a dot after bits 24, 16 and 8. The test bit > 0 keeps a dot
// from trailing after the last octet.
std::string BinaryGroups(std::uint32_t value) {
  std::string text;
  for (int bit = 31; bit >= 0; --bit) {
    text += (value >> bit & 1u) ? '1' : '0';
    if (bit % 8 == 0 && bit > 0) text += '.';
  }
  return text;
}

// Writes exactly the number of digits asked, highest first, with leading zeros: 10 in two digits
// is "0A". Bits above those digits are dropped, so callers mask or shift the value to fit.
std::string HexText(std::uint32_t value, int digits) {
  std::string text;
  for (int i = digits - 1; i >= 0; --i) text += "0123456789ABCDEF"[value >> (4 * i) & 0xF];
  return text;
}

// Counts from the right end: in "1048576" a separator falls where 6 and then 3 digits remain,
// giving 1 048 576. The test i > 0 keeps "512" from starting with one. The separator is a string
// because the no-break spaces take several bytes in UTF-8.
std::string Grouped(const std::string& digits, const std::string& space) {
  std::string text;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) text += space;
    text += digits[i];
  }
  return text;
}

// The key as a learner may write it in each form the field accepts.
std::vector<std::string> RightForms(const Field& field) {
  const std::string& key = field.answer;
  switch (field.notation) {
    case Notation::Address:
    case Notation::Mask: {
      // A key of "aucun" holds no address, so it must leave here, before A() is asked to parse it.
      if (key == "aucun") return {"aucun", "Aucune", " - "};
      const std::uint32_t v = A(key).Value();
      std::vector<std::string> forms{key,
                                     " " + key + "\t",
                                     BinaryGroups(v),
                                     WithoutDots(BinaryGroups(v)),
                                     Spaced(BinaryGroups(v)),
                                     HexText(v, 8),
                                     "0x" + Lower(HexText(v, 8))};
      // Hexadecimal in dotted pairs, when a letter tells it from decimal.
      const std::string pairs = HexText(v >> 24, 2) + '.' + HexText(v >> 16 & 255, 2) + '.' + HexText(v >> 8 & 255, 2) +
                                '.' + HexText(v & 255, 2);
      if (pairs.find_first_of("ABCDEF") != std::string::npos) forms.push_back(pairs);
      if (field.notation == Notation::Mask) forms.push_back(LengthText(std::popcount(v)));
      return forms;
    }
    case Notation::Length:
      // The key starts with its slash; substr(1) gives the bare number, "27" for "/27".
      return {key, key.substr(1), " " + key + " "};
    case Notation::Count:
      // Thousands may be set apart by a narrow no-break space, a plain space or a no-break space,
      // the ones a French text or a keyboard produces.
      return {key, Grouped(key, "\u202f"), Grouped(key, " "), Grouped(key, "\u00a0")};
    case Notation::YesNo:
      return {key, Upper(key), key.substr(0, 1), Upper(key.substr(0, 1))};
    case Notation::ClassLetter:
      return {key, Lower(key), "classe " + key, "Classe " + Lower(key)};
    case Notation::AddressSpace: {
      std::vector<std::string> forms{key, Lower(key), Upper(key)};
      // Splits a key such as "abc (RFC 1918)" into its name and its reference, each accepted
      // alone. With the space found at 3, the reference starts at 5, past the space and the
      // parenthesis, and runs 13 - 3 - 2 = 8 characters up to the closing one.
      const std::size_t rfc = key.find(" (RFC");
      if (rfc != std::string::npos) {
        forms.push_back(key.substr(0, rfc));
        forms.push_back(key.substr(rfc + 2, key.find(')', rfc) - rfc - 2));
      }
      return forms;
    }
    case Notation::Binary: {
      std::vector<std::string> forms{key, WithoutDots(key), Spaced(key)};
      // An octet may also be split into two groups of four bits, or lose its leading zeros:
      // 00101100 becomes 101100. For 00000000 no '1' is found, and the cap at index 7 leaves a
      // single 0 rather than running past the end.
      if (field.width == 8) {
        forms.push_back(key.substr(0, 4) + " " + key.substr(4));
        const std::string short_ = key.substr(std::min(key.find('1'), std::size_t{7}));
        forms.push_back(short_);
      }
      return forms;
    }
    case Notation::Hexadecimal: {
      std::vector<std::string> forms{key, Lower(key), "0x" + key};
      // Eight digits are also tried as four pairs, with dots and with spaces. Shorter values may
      // instead drop one leading zero: "0A" becomes "A" and "00" becomes "0".
      if (field.width == 32) {
        forms.push_back(key.substr(0, 2) + '.' + key.substr(2, 2) + '.' + key.substr(4, 2) + '.' + key.substr(6));
        forms.push_back(key.substr(0, 2) + ' ' + key.substr(2, 2) + ' ' + key.substr(4, 2) + ' ' + key.substr(6));
      } else if (key[0] == '0') {
        forms.push_back(key.substr(1));
      }
      return forms;
    }
    case Notation::Decimal:
      return {key, " " + key};
    case Notation::Network:
      return {key, " " + key};
    case Notation::Networks: {
      std::vector<std::string> parts;
      // Starting comma at 0 lets the loop enter once, so a key of one network still gives one
      // part. After the last part comma is npos; the step then wraps at around, but the condition
      // ends the loop before at is used again.
      for (std::size_t at = 0, comma = 0; comma != std::string::npos; at = comma + 2) {
        comma = key.find(", ", at);
        parts.push_back(key.substr(at, comma == std::string::npos ? comma : comma - at));
      }
      // A list is judged as a set: the same networks backwards with semicolons, or parted by two
      // spaces, must be as right as the key.
      std::string reversed, spaced;
      for (auto it = parts.rbegin(); it != parts.rend(); ++it) {
        if (!reversed.empty()) reversed += ';';
        reversed += *it;
      }
      for (const std::string& part : parts) {
        if (!spaced.empty()) spaced += "  ";
        spaced += part;
      }
      return {key, reversed, spaced};
    }
    case Notation::Address6: {
      std::vector<std::string> forms{key, Upper(key)};
      // The key may carry a length, and A6 takes an address alone, so the text is cut at the
      // slash. With no slash, npos makes substr keep the whole key.
      const std::size_t slash = key.find('/');
      const Address6 address = A6(key.substr(0, slash));
      char expanded[Address6MaxLength];
      // The buffer is filled while the arguments are evaluated, before the string is built from
      // it.
      forms.emplace_back(expanded, WriteExpanded(expanded, address));
      // The length is optional both ways: a bare key also accepts the field's block length after
      // it, and a key with a length also accepts the address alone.
      if (field.blockLength >= 0 && slash == std::string::npos) forms.push_back(key + LengthText(field.blockLength));
      if (slash != std::string::npos) forms.push_back(key.substr(0, slash));
      return forms;
    }
    case Notation::Short6:
      return {key, " " + key};
    case Notation::Expanded6:
      return {key, Upper(key)};
    case Notation::InterfaceId: {
      std::string short_;
      // The key is made of four-digit groups, so each starts 5 characters after the last. Leading
      // zeros are dropped but the cap at 3 keeps one digit of "0000": 0211:22ff:0000:0001 becomes
      // 211:22ff:0:1.
      for (std::size_t at = 0; at < key.size(); at += 5) {
        const std::string group = key.substr(at, 4);
        if (!short_.empty()) short_ += ':';
        short_ += group.substr(std::min(group.find_first_not_of('0'), std::size_t{3}));
      }
      return {key, short_, Upper(key), "::" + short_};
    }
    case Notation::Zone:
      return {key, key + ".", Upper(key)};
  }
  // Reached only by a notation the switch does not name; the key itself is then the one form
  // tried.
  return {key};
}

// Each form is marked on its own first, then the keys are marked together. They are gathered in
// the order of the fields, so the whole exercise must score full marks without a note.
TEST(TrainingMarking, RightAnswersInEveryFormAreRightWithNothingSaid) {
  for (const Case& c : AllCases(12)) {
    const Exercise exercise = Make(c);
    std::vector<std::string> keys;
    for (const Field& field : exercise.fields) {
      keys.push_back(field.answer);
      for (const std::string& form : RightForms(field)) {
        const FieldMark mark = MarkField(field, form);
        EXPECT_TRUE(mark.right && mark.answered && mark.diagnosis.empty())
            << Describe(c) << " " << field.id << " « " << form << " » for key " << field.answer << ": "
            << mark.diagnosis;
      }
    }
    const ExerciseMark mark = Mark(exercise, keys);
    EXPECT_EQ(mark.Scored(), (Score{static_cast<int>(keys.size()), static_cast<int>(keys.size())})) << Describe(c);
    EXPECT_EQ(mark.note, "") << Describe(c);
  }
}

TEST(TrainingMarking, EmptyAndUnreadableAnswersAreToldApart) {
  const Exercise exercise = MakeExercise(Kind::Network, 3, 2, {});
  const Field& network = FieldOf(exercise, "reseau");
  EXPECT_EQ(MarkField(network, "  "), (FieldMark{false, false, std::string(Diagnoses::Unanswered)}));
  EXPECT_EQ(MarkField(network, "10.0.0.256"), (FieldMark{false, true, std::string(Diagnoses::Unreadable)}));
  const ExerciseMark mark = Mark(exercise, {});
  EXPECT_EQ(mark.Scored(), (Score{0, 5}));
}

// A wrong value is never right, whatever its form.
TEST(TrainingMarking, AnotherValueIsWrong) {
  for (const Case& c : AllCases(6)) {
    for (const Field& field : Make(c).fields) {
      if (field.notation != Notation::Address || field.answer == "aucun") continue;
      const std::string other = Dotted(A(field.answer).Value() ^ 0x100u);
      EXPECT_FALSE(MarkField(field, other).right) << Describe(c) << " " << field.id;
    }
  }
}

// The diagnosis a learner's answer gets, or a failure naming the case.
std::string DiagnosisOf(const Exercise& exercise, const std::string& id, const std::string& answer) {
  const FieldMark mark = MarkField(FieldOf(exercise, id), answer);
  // The expectation does not stop the test, so the diagnosis is still returned for the caller to
  // compare.
  EXPECT_FALSE(mark.right) << id << " « " << answer << " » is right: " << exercise.statement;
  return mark.diagnosis;
}

// Some kinds ask for different fields from one exercise to the next, so the planters check for a
// field here before they reach for it through FieldOf.
bool Has(const Exercise& exercise, const std::string& id) {
  return std::any_of(exercise.fields.begin(), exercise.fields.end(), [&](const Field& f) { return f.id == id; });
}

// How many cases planted each diagnosis: every one is met.
struct Planted {
  std::map<std::string, int> count;
  // Plants one wrong answer and counts it under the diagnosis expected, even when another one came
  // back. The counts thus tell which mistakes were tried; the expectations tell whether they were
  // recognised.
  void Check(const Exercise& exercise, const std::string& id, const std::string& answer, const std::string& expected,
             const Case& c) {
    EXPECT_EQ(DiagnosisOf(exercise, id, answer), expected)
        << Describe(c) << " " << id << " « " << answer << " »: " << exercise.statement;
    ++count[expected];
  }
};

// The historical class read from the first octet: 10 gives 8, 172 gives 16, 192 gives 24. Octets
// from 224 up also give 24, though classes D and E have no network length of their own.
int ClassLength(std::uint32_t address) {
  const unsigned first = address >> 24;
  return first < 128 ? 8 : first < 192 ? 16 : 24;
}

// Each mistake is planted only where it differs from the right answer. Without those guards a
// coincidence, such as an address that is already its network's first, would be marked right and
// fail DiagnosisOf.
void PlantIpv4Mistakes(const Exercise& e, const Case& c, Planted& planted) {
  const auto slow = SlowAnswers(e);
  const auto key = [&](const std::string& id) { return FieldOf(e, id).answer; };
  switch (e.kind) {
    case Kind::Mask:
      // The mask and its inverse are swapped, each given as the answer to the other.
      if (Has(e, "masque") && Has(e, "masque-inverse")) {
        planted.Check(e, "masque", key("masque-inverse"), std::string(Diagnoses::WildcardForMask), c);
        planted.Check(e, "masque-inverse", key("masque"), std::string(Diagnoses::MaskForWildcard), c);
      }
      break;
    case Kind::Network: {
      const int length = FieldOf(e, "reseau").blockLength;
      const auto g = Groups(e.statement, "l'adresse ([0-9.]+)");
      const std::uint32_t address = A(g[0]).Value();
      // A /31 or /32 reserves no addresses, so forgetting them is no mistake there. For a /27 the
      // wrong count is 32 instead of 30.
      if (length <= 30) {
        planted.Check(e, "machines", std::to_string(std::uint64_t{1} << (32 - length)),
                      std::string(Diagnoses::ForgotReserved), c);
        if (key("broadcast") != "255.255.255.255")
          planted.Check(e, "broadcast", Dotted(A(key("broadcast")).Value() + 1), std::string(Diagnoses::NextNetwork),
                        c);
      }
      // Every address is a /32 boundary, and an address equal to its network would be the right
      // answer, so neither is planted.
      if (length < 32 && key("reseau") != g[0]) planted.Check(e, "reseau", g[0], Diagnoses::NotABoundary(length), c);
      if ((address & MaskBits(ClassLength(address))) != A(key("reseau")).Value())
        planted.Check(e, "reseau", Dotted(address & MaskBits(ClassLength(address))), std::string(Diagnoses::ClassMask),
                      c);
      break;
    }
    case Kind::Split: {
      const bool noZero = c.conventions.noSubnetZero;
      const int length = std::stoi(key("longueur").substr(1));
      const Prefix base = P(Groups(e.statement, "^Découper ([0-9./]+) en")[0]);
      planted.Check(e, "machines", std::to_string(std::uint64_t{1} << (32 - length)),
                    std::string(Diagnoses::ForgotReserved), c);
      const int bits = length - base.Length();
      // The mistake depends on the convention in force. With three borrowed bits, a learner who
      // must leave subnet zero out answers 8, and one who may use it answers 6.
      const std::string_view rule = noZero ? Diagnoses::SubnetZeroUsed : Diagnoses::MinusTwoRule;
      if (bits >= 2)
        planted.Check(e, "sous-reseaux", std::to_string((std::uint64_t{1} << bits) - (noZero ? 0 : 2)),
                      std::string(rule), c);
      planted.Check(e, "masque", Dotted(~MaskBits(length)), std::string(Diagnoses::WildcardForMask), c);
      if (const auto wanted = Groups(e.statement, "en au moins ([0-9]+) sous-réseaux"); !wanted.empty()) {
        // The other rule's length: 2^s - 2 subnets where 2^s were asked, or the reverse.
        int other = 0;
        // For 7 subnets, 2^3 - 2 = 6 is too few, so the minus-two rule borrows 4 bits where 3
        // would do. The test other < 2 in the loop is needed because 2^0 - 2 wraps to a huge
        // unsigned number and would end the search at once.
        const std::uint64_t n = std::stoull(wanted[0]);
        while (((std::uint64_t{1} << other) - (noZero ? 0 : 2)) < n || (!noZero && other < 2)) ++other;
        // Both rules often agree on the length, and the wrong one may run past /32; neither case
        // can be planted.
        if (base.Length() + other != length && base.Length() + other <= 32)
          planted.Check(e, "longueur", LengthText(base.Length() + other), std::string(rule), c);
      } else {
        // Host bits sized without the two reserved addresses: 31 machines seem to fit in 5 bits, a
        // /27, when 33 addresses need 6. For 30 machines both ways give 5 bits, so there is
        // nothing to plant.
        const std::uint64_t hosts = std::stoull(Groups(e.statement, "pour ([0-9]+) machines")[0]);
        int bits2 = 0;
        while ((std::uint64_t{1} << bits2) < hosts) ++bits2;
        // A single machine would need 0 bits; raising this to 1 makes the longest length tried a
        // /31.
        bits2 = std::max(bits2, 1);
        if (32 - bits2 != length && 32 - bits2 > base.Length())
          planted.Check(e, "longueur", LengthText(32 - bits2), std::string(Diagnoses::ForgotReserved), c);
      }
      // Where the class length is the length found, the class mask is the right answer.
      if (ClassLength(base.Network().Value()) != length)
        planted.Check(e, "masque", Dotted(MaskBits(ClassLength(base.Network().Value()))),
                      std::string(Diagnoses::ClassMask), c);
      break;
    }
    case Kind::NthSubnet: {
      const auto g = Groups(e.statement, "le ([0-9]+)(er|e) sous-réseau /([0-9]+) de ([0-9./]+) \\(");
      // Group 1 is the ordinal's ending, "er" or "e", so the length is group 2 and the base
      // network group 3.
      const std::uint64_t n = std::stoull(g[0]);
      const int length = std::stoi(g[2]);
      const Prefix base = P(g[3]);
      const bool noZero = c.conventions.noSubnetZero;
      const std::uint64_t size = std::uint64_t{1} << (32 - length);
      // The other numbering: from block 1 where block 0 counts, or the reverse.
      const std::uint64_t otherBlock = noZero ? n - 1 : n;
      if (otherBlock < (base.Size() / size))
        planted.Check(e, "reseau", Dotted(static_cast<std::uint32_t>(base.Network().Value() + otherBlock * size)),
                      std::string(noZero ? Diagnoses::SubnetZeroUsed : Diagnoses::MinusTwoRule), c);
      if (key("broadcast") != "255.255.255.255")
        planted.Check(e, "broadcast", Dotted(A(key("broadcast")).Value() + 1), std::string(Diagnoses::NextNetwork), c);
      // In blocks of two addresses or more, one past the network address is never itself a
      // boundary.
      planted.Check(e, "reseau", Dotted(A(key("reseau")).Value() + 1), Diagnoses::NotABoundary(length), c);
      break;
    }
    case Kind::SameNetwork: {
      const auto g = Groups(e.statement, "^([0-9.]+) et ([0-9.]+) sont-elles dans le même /([0-9]+)");
      const int length = std::stoi(g[2]);
      const std::uint32_t first = A(g[0]).Value();
      if (length < 32 && Dotted(first) != key("reseau-1"))
        planted.Check(e, "reseau-1", g[0], Diagnoses::NotABoundary(length), c);
      if (ClassLength(first) != length && (first & MaskBits(ClassLength(first))) != A(key("reseau-1")).Value())
        planted.Check(e, "reseau-1", Dotted(first & MaskBits(ClassLength(first))), std::string(Diagnoses::ClassMask),
                      c);
      break;
    }
    case Kind::Summary: {
      const std::string exact = key("resume"), cover = key("englobant");
      // When the exact summary is the covering network itself, giving the cover is right, not a
      // mistake.
      if (exact != cover) {
        const Prefix network = P(cover);
        std::uint64_t held = 0;
        for (std::size_t at = 0, comma = 0; comma != std::string::npos; at = comma + 2) {
          comma = exact.find(", ", at);
          held += P(exact.substr(at, comma == std::string::npos ? comma : comma - at)).Size();
        }
        planted.Check(e, "resume", cover, Diagnoses::CoverIsNotExact(network.Size() - held), c);
      }
      const Prefix network = P(cover);
      const std::uint32_t lowest = A(Groups(e.statement, "^Résumer ([0-9.]+)/")[0]).Value();
      const int classLength = ClassLength(network.Network().Value());
      // Planted only where the class network is wider than the cover; at equal lengths it would be
      // the cover.
      if (classLength < network.Length())
        planted.Check(e, "englobant",
                      Dotted(network.Network().Value() & MaskBits(classLength)) + LengthText(classLength),
                      std::string(Diagnoses::ClassMask), c);
      if (network.Length() < 32 && (lowest & ~MaskBits(network.Length())) != 0)
        planted.Check(e, "englobant", Dotted(lowest) + LengthText(network.Length()),
                      Diagnoses::NotABoundary(network.Length()), c);
      break;
    }
    default:
      break;
  }
  (void)slow;
}

// An IPv6 address written with `::` over the groups from start (length of
// them, 0 for none), each group with leading zeros to width digits.
std::string Written6(Address6 address, int start, int length, bool padFirstGroup, bool upper) {
  // With length 0 no `::` is written. For 2001:db8:0:0:1:0:0:1, start 5 and length 2 give
  // 2001:db8:0:0:1::1.
  std::string text;
  for (int i = 0; i < 8; ++i) {
    if (length > 0 && i == start) {
      text += "::";
      // Leaves i on the run's last group; the loop's own step then moves past it.
      i += length - 1;
      continue;
    }
    // No colon is added after `::`, which already ends with one.
    if (!text.empty() && !text.ends_with(':')) text += ':';
    std::string group = HexText(address.Group(i), 4);
    // Padding applies to the group at index 1 alone. The others lose their leading zeros, and the
    // cap at 3 keeps one digit of a zero group.
    if (!(padFirstGroup && i == 1)) group = group.substr(std::min(group.find_first_not_of('0'), std::size_t{3}));
    text += upper ? group : Lower(group);
  }
  return text;
}

struct Run {
  int start, length;
};

// Runs come in address order and each is as long as it can be; PlantIpv6Mistakes relies on both to
// tell the first of equal runs from a later one.
std::vector<Run> ZeroRuns(Address6 address) {
  std::vector<Run> runs;
  for (int i = 0; i < 8; ++i) {
    if (address.Group(i) != 0) continue;
    int end = i;
    while (end < 8 && address.Group(end) == 0) ++end;
    runs.push_back({i, end - i});
    // The group at end is not zero or lies past the last one, so the loop's step may skip it.
    i = end;
  }
  return runs;
}

void PlantIpv6Mistakes(const Exercise& e, const Case& c, Planted& planted) {
  const auto key = [&](const std::string& id) { return FieldOf(e, id).answer; };
  switch (e.kind) {
    case Kind::Ipv6Form: {
      // Some exercises of this kind have no short form to give, and these mistakes concern nothing
      // else.
      if (!Has(e, "abregee")) break;
      const Address6 address = A6(key("abregee"));
      const std::vector<Run> runs = ZeroRuns(address);
      // Starting at length 1 means a lone zero group never becomes the longest, and the strict
      // comparison keeps the first of equal runs. A start of -1 means that nothing may be
      // shortened.
      Run longest{-1, 1};
      for (const Run& run : runs)
        if (run.length > longest.length) longest = run;
      for (const Run& run : runs) {
        if (run.start == longest.start) continue;
        const std::string text = Written6(address, run.start, run.length, false, false);
        // Length 1 is tested first, so a lone zero group gets its own diagnosis whatever the
        // longest run is. What is neither single nor shorter than the longest is as long as it,
        // and comes later.
        const std::string_view expected = run.length == 1               ? Diagnoses::SingleZeroGroup
                                          : run.length < longest.length ? Diagnoses::NotLongestRun
                                                                        : Diagnoses::LaterEqualRun;
        planted.Check(e, "abregee", text, std::string(expected), c);
      }
      // Without a run to shorten, writing every group out is the right answer.
      if (longest.start >= 0)
        planted.Check(e, "abregee", Written6(address, 0, 0, false, false), std::string(Diagnoses::RunNotShortened), c);
      // The documentation prefix's 0db8 keeps its leading zero.
      planted.Check(e, "abregee",
                    Written6(address, longest.start, longest.start >= 0 ? longest.length : 0, true, false),
                    std::string(Diagnoses::LeadingZeros), c);
      planted.Check(e, "abregee", Upper(key("abregee")), std::string(Diagnoses::UpperCase), c);
      break;
    }
    case Kind::Eui64: {
      const auto g = Groups(e.statement, "de MAC ([0-9a-f:]+) se");
      const std::string mac = WithoutDots(g[0]);
      std::string unflipped;
      // Takes the MAC's octets at offsets 0, 3, 6 and so on, and puts ff:fe in the middle without
      // touching the first octet. 00:11:22:33:44:55 gives 0011:22ff:fe33:4455 where
      // 0211:22ff:fe33:4455 is right.
      const std::string digits = mac.substr(0, 2) + mac.substr(3, 2) + ":" + mac.substr(6, 2) + "ff:fe" +
                                 mac.substr(9, 2) + ":" + mac.substr(12, 2) + mac.substr(15, 2);
      planted.Check(e, "identifiant", digits, std::string(Diagnoses::UniversalLocalBit), c);
      const Address6 address = A6(key("adresse"));
      // The same mistake in the full address: the interface identifier is the low 64 bits, and XOR
      // with 0x02 in its top byte undoes the flip made in the key.
      const Address6 wrong(address.Value().High(), address.Value().Low() ^ (std::uint64_t{0x02} << 56));
      char text[Address6MaxLength];
      planted.Check(e, "adresse", std::string(text, WriteAddress(text, wrong)),
                    std::string(Diagnoses::UniversalLocalBit), c);
      break;
    }
    case Kind::ReverseZone: {
      const std::string id = Has(e, "zone") ? "zone" : "premiere-zone";
      const std::string zone = key(id);
      const bool ipv6 = zone.ends_with("ip6.arpa");
      const std::string suffix = ipv6 ? "ip6.arpa" : "in-addr.arpa";
      std::vector<std::string> labels;
      // The extra 1 removes the dot before the suffix, leaving the labels alone.
      std::string rest = zone.substr(0, zone.size() - suffix.size() - 1);
      // Peels labels off the right end, which puts them back in address order: 2.0.192 gives 192,
      // 0, 2. The leftmost label has no dot before it and is added after the loop.
      for (std::size_t dot; (dot = rest.rfind('.')) != std::string::npos; rest = rest.substr(0, dot))
        labels.push_back(rest.substr(dot + 1));
      labels.push_back(rest);
      if (labels.size() < 2) break;
      std::string direct;
      for (const std::string& label : labels) direct += label + '.';
      // Labels that read the same both ways, such as 10.1.10, give the right zone even when left
      // in order, so they are not planted.
      if (direct + suffix != zone)
        planted.Check(e, id, direct + suffix, std::string(ipv6 ? Diagnoses::NibblesInOrder : Diagnoses::OctetsInOrder),
                      c);
      break;
    }
    default:
      break;
  }
}

// Both planters see every case; each leaves the kinds it does not handle untouched.
TEST(TrainingMarking, EveryKnownMistakeIsNamed) {
  Planted planted;
  for (const Case& c : AllCases(15)) {
    const Exercise exercise = Make(c);
    PlantIpv4Mistakes(exercise, c, planted);
    PlantIpv6Mistakes(exercise, c, planted);
  }
  // The guards in the planters can skip a mistake in silence, so each diagnosis must have been
  // planted at least once over all the cases. A text missing from the map counts as 0 and fails.
  for (const std::string_view diagnosis :
       {Diagnoses::ForgotReserved, Diagnoses::MinusTwoRule, Diagnoses::SubnetZeroUsed, Diagnoses::NextNetwork,
        Diagnoses::ClassMask, Diagnoses::WildcardForMask, Diagnoses::MaskForWildcard, Diagnoses::UniversalLocalBit,
        Diagnoses::NotLongestRun, Diagnoses::LaterEqualRun, Diagnoses::SingleZeroGroup, Diagnoses::RunNotShortened,
        Diagnoses::LeadingZeros, Diagnoses::UpperCase, Diagnoses::NibblesInOrder, Diagnoses::OctetsInOrder})
    EXPECT_GT(planted.count[std::string(diagnosis)], 0) << diagnosis << " never planted";
  // This diagnosis changes with the length, so one length, /27, stands for the rest.
  EXPECT_GT(planted.count[Diagnoses::NotABoundary(27)], 0);
}

// The exact text a course sets.
TEST(TrainingMarking, BoundaryIsSaidWithTheBlockSize) {
  // A /27 block has 2^(32 - 27) = 32 addresses, a step in the last octet. A /21 block steps by
  // 2^(24 - 21) = 8 in the third, so the octet must be named.
  EXPECT_EQ(Diagnoses::NotABoundary(27),
            "ce n'est pas une frontière de bloc : les réseaux /27 commencent à un multiple de 32");
  EXPECT_EQ(
      Diagnoses::NotABoundary(21),
      "ce n'est pas une frontière de bloc : les réseaux /21 commencent à un multiple de 8 dans le troisième octet");
  // A length that ends on an octet has no step to give within one, so the text says how the
  // address ends.
  EXPECT_EQ(Diagnoses::NotABoundary(16), "ce n'est pas une frontière de bloc : un réseau /16 finit par .0.0");
}

}  // namespace
}  // namespace ventrolis::training
