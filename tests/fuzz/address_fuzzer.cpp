// libFuzzer target over the address arithmetic: every routine on arbitrary
// texts and numbers. Only the two exception classes may come out, and the
// notations must convert back to what they came from.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "address/aggregate/Aggregate.h"
#include "address/calc/ClassTable.h"
#include "address/plan/Plan.h"
#include "address/text/NumberText.h"

using namespace ventrolis;

namespace {

// An abort is no exception, so a failed check ends the run even inside the catch-all of
// ExpectOnlyProgramExceptions, and unlike assert it survives a build with NDEBUG.
void Require(bool condition) {
  if (!condition) std::abort();
}

// Takes up to four bytes, high byte first, and moves the caller's data and size past them. Short
// input is not an error: the bytes 01 02 give 258, and no bytes give 0.
std::uint32_t ReadWord(const std::uint8_t*& data, std::size_t& size) {
  std::uint32_t word = 0;
  for (int i = 0; i < 4 && size > 0; ++i, ++data, --size) word = word << 8 | *data;
  return word;
}

// A 32-character bit text from a word, built without the routines under test.
std::string BitsOf(std::uint32_t value) {
  std::string bits;
  for (int bit = 31; bit >= 0; --bit) bits += (value >> bit & 1u) ? '1' : '0';
  return bits;
}

template <class F>
void ExpectOnlyProgramExceptions(F call) {
  // A plain return passes too. When one of the two allowed exceptions is thrown, the checks after
  // that point in the lambda are skipped, so they bind accepted texts only.
  try {
    call();
  } catch (const ERangeError&) {
  } catch (const EConvertError&) {
  } catch (...) {
    std::abort();
  }
}

void CheckTexts(const std::string& text, std::int32_t lo, std::int32_t hi) {
  ExpectOnlyProgramExceptions([&] {
    const std::int32_t value = StrToIntRange(text, lo, hi);
    Require(value >= lo && value <= hi);
    Require(std::to_string(value) == std::to_string(std::strtoll(text.c_str(), nullptr, 10)));
  });
  Require(RemoveSpaces(text).find(' ') == std::string::npos);
  Require(RemoveDots(text).find('.') == std::string::npos);
  Require(PadTo3(text).size() == std::max<std::size_t>(3, text.size()));
  ExpectOnlyProgramExceptions([&] {
    const std::string bits = HexToBin(text);
    Require(bits.size() == 4 * text.size() && IsBinaryText(bits));
  });
  ExpectOnlyProgramExceptions([&] {
    const std::int32_t value = BinToInt(text);
    Require(IsBinaryText(text));
    // The width is the text's own length, so leading zeros come back: "0101" reads as 5 and is
    // written in 4 digits. Stopping at 31 digits keeps the sign bit out of the value.
    if (text.size() <= 31) Require(IntToBin(static_cast<std::uint32_t>(value), static_cast<int>(text.size())) == text);
  });
  const auto hex = ParseHexAddress(text);
  // The check goes one way: a text HexToBin takes must also be an address to ParseHexAddress, but
  // a throw from HexToBin asks nothing of it.
  ExpectOnlyProgramExceptions([&] {
    HexToBin(text);
    Require(hex.has_value());
  });
  const auto octet = ReadOctet(text);
  Require(!octet || (*octet >= 0 && *octet <= 255));
  // Called outside the exception wrapper with the results dropped: anything thrown here, even one
  // of the two program exceptions, ends the run.
  ParseInt(text);
  ReadPrefix(text);
}

void CheckWords(std::uint32_t a, std::uint32_t b, std::int32_t n) {
  const std::string bitsA = BitsOf(a), bitsB = BitsOf(b);
  // With bit 31 set BinToInt's result is negative; the cast back to unsigned restores the word.
  Require(static_cast<std::uint32_t>(BinToInt(bitsA)) == a);
  Require(IntToBin(a, 32) == bitsA && BitsText(Address(a)) == bitsA);
  Require(ParseHexAddress(HexText(Address(a)))->Value() == a);
  (void)bitsB;

  const std::int32_t prefix = static_cast<std::int32_t>(b % 33);
  Require(MaskLength(Address(MaskOfLength(prefix))) == prefix);
  Require(IsContiguousMask(Address(MaskOfLength(prefix))));
  // Adding one to a run of low ones carries through all of them. For 0xFFFFFF00 the inverse is
  // 0xFF, and 0xFF & 0x100 is 0; for 0xFF00FF00 the result is 0x00FF0000, so the mask has a hole.
  // For 0 the sum wraps to 0, which counts as contiguous.
  Require(IsContiguousMask(Address(a)) == ((~a & (~a + 1)) == 0));  // the zeros are all at the end

  // n is any 32-bit number, negative ones included, and the mask must still have a length from 1
  // to 31.
  const Address hostMask = MaskForHosts(n);
  Require(IsContiguousMask(hostMask) && MaskLength(hostMask) >= 1 && MaskLength(hostMask) <= 31);
  // Rows run from 1 to 36, so row 0 of ClassTable is never asked for.
  const int row = static_cast<int>(a % 36) + 1;
  const Address subnetMask = MaskForSubnets(n, row);
  Require(IsContiguousMask(subnetMask) && MaskLength(subnetMask) >= ClassTable[row].NetBits);
  for (const BitRole& role : FillBitRoles(row, prefix))
    Require(role.Letter == 'r' || role.Letter == 's' || role.Letter == 'm');
}

// Blocks in address order, each on its own boundary, none touching the next
// when they come from a summary.
void RequireBlocksCover(const std::vector<Prefix>& blocks, std::uint64_t first, std::uint64_t last) {
  // 64 bits, because one past the last address of the whole space is 4294967296. Each block must
  // start where the one before ended, so a gap, an overlap or an empty list fails.
  std::uint64_t next = first;
  for (const Prefix& block : blocks) {
    Require(block == block.Masked() && block.Network().Value() == next);
    next += block.Size();
  }
  Require(next == last + 1);
}

void CheckLists(const std::string& text, std::uint32_t a, std::uint32_t b) {
  const Range range{Address(std::min(a, b)), Address(std::max(a, b))};
  RequireBlocksCover(RangeToPrefixes(range), range.first.Value(), range.last.Value());

  if (auto parsed = ParseEntryList(text); auto* entries = std::get_if<std::vector<Range>>(&parsed)) {
    auto copy = *entries;
    const std::vector<Range> runs = MergeRanges(copy);
    std::vector<Prefix> blocks = Summarize(*entries);
    std::uint64_t held = 0;
    for (const Range& run : runs) held += run.Size();
    std::uint64_t summed = 0;
    for (const Prefix& block : blocks) summed += block.Size();
    // Merged runs and summary blocks must hold the same number of addresses: summarizing neither
    // adds nor drops one.
    Require(held == summed);
    if (const auto cover = Covering(copy)) Require(cover->network.Size() - cover->outside == held);
  }

  if (const auto parsed = ParseNeedLines(text); const auto* needs = std::get_if<std::vector<Need>>(&parsed)) {
    // The options from b's high bits: the order typed, a margin of 0 to 1023 %
    // (beyond 1000 the core still computes), /31 links.
    PlanOptions options{(b >> 8 & 1) != 0, std::nullopt, (b >> 9 & 1) != 0};
    // Bit 10 turns the margin on and bits 11 to 20 give it; otherwise it stays unset, which
    // differs from a margin of 0.
    if ((b >> 10 & 1) != 0) options.margin = b >> 11 & 1023;
    const auto outcome = Plan(*Prefix::Make(Address(a), static_cast<int>(b % 33)), *needs, options);
    if (const auto* plan = std::get_if<PlanLayout>(&outcome)) {
      // Every block on its own boundary, and blocks and unused blocks tile
      // the network exactly.
      std::uint64_t size = 0;
      for (const PlannedBlock& block : plan->blocks) {
        Require(block.block == block.block.Masked() && block.block.Size() >= 2);
        size += block.block.Size();
      }
      for (const Prefix& block : plan->unused) size += block.Size();
      Require(size == plan->network.Size());
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Three words come off the front before the text is made from what is left, so the text starts
  // at byte 12; the order of these reads fixes the meaning of saved inputs.
  const std::uint32_t a = ReadWord(data, size);
  const std::uint32_t b = ReadWord(data, size);
  const auto n = static_cast<std::int32_t>(ReadWord(data, size));
  CheckWords(a, b, n);
  // Ordering the two numbers gives CheckTexts a range whose low end never exceeds its high end.
  const std::int32_t lo = std::min<std::int32_t>(static_cast<std::int32_t>(a), n);
  const std::int32_t hi = std::max<std::int32_t>(static_cast<std::int32_t>(a), n);
  const std::string text(reinterpret_cast<const char*>(data), size);
  CheckTexts(text, lo, hi);
  CheckLists(text, a, b);
  return 0;
}
