#include "address/text/Chars.h"

namespace ventrolis {

namespace {

// What a first byte promises: how many continuation bytes follow, and the
// bounds of the first of them, which rule out overlong forms, surrogates and
// values beyond U+10FFFF; the later ones are 0x80 to 0xBF. Continuations of
// -1: the byte starts no sequence.
struct Lead {
  int continuations;
  int low = 0x80, high = 0xBF;
};

constexpr Lead LeadOf(unsigned char c) {
  if (c < 0x80) return {0};
  if (c >= 0xC2 && c <= 0xDF) return {1};
  if (c >= 0xE0 && c <= 0xEF) return {2, c == 0xE0 ? 0xA0 : 0x80, c == 0xED ? 0x9F : 0xBF};
  if (c >= 0xF0 && c <= 0xF4) return {3, c == 0xF0 ? 0x90 : 0x80, c == 0xF4 ? 0x8F : 0xBF};
  return {-1};
}

unsigned char Byte(std::string_view text, std::size_t i) { return static_cast<unsigned char>(text[i]); }

}  // namespace

std::size_t Utf8SequenceLength(std::string_view text) {
  if (text.empty()) return 0;
  const Lead lead = LeadOf(Byte(text, 0));
  if (lead.continuations < 0) return 0;
  const auto length = static_cast<std::size_t>(lead.continuations) + 1;
  if (text.size() < length) return 0;
  if (length > 1 && (Byte(text, 1) < lead.low || Byte(text, 1) > lead.high)) return 0;
  for (std::size_t i = 2; i < length; ++i) {
    if ((Byte(text, i) & 0xC0) != 0x80) return 0;
  }
  return length;
}

std::string_view CharacterAt(std::string_view text, std::size_t i) {
  const std::string_view rest = text.substr(i);
  const std::size_t length = Utf8SequenceLength(rest);
  return rest.substr(0, length == 0 ? 1 : length);
}

bool Utf8Check::Feed(std::string_view bytes) {
  if (need_ < 0) return false;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const unsigned char c = Byte(bytes, i);
    if (need_ > 0) {
      if (c < low_ || c > high_) return Broken();
      low_ = 0x80;
      high_ = 0xBF;
      --need_;
      continue;
    }
    const Lead lead = LeadOf(c);
    if (lead.continuations < 0) return Broken();
    need_ = lead.continuations;
    low_ = lead.low;
    high_ = lead.high;
  }
  return true;
}

bool Utf8Check::Broken() {
  need_ = -1;
  return false;
}

bool IsUtf8(std::string_view text) {
  Utf8Check check;
  return check.Feed(text) && check.Complete();
}

}  // namespace ventrolis
