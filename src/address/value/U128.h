// An unsigned 128-bit number held as two 64-bit halves, so that it behaves the
// same with every compiler (unsigned __int128 is an extension). Arithmetic
// (sums, differences, products) wraps modulo 2^128, as unsigned integers do; shifts by 0, 64 and 128 or more
// are defined here, where a 64-bit shift by 64 would not be.
#pragma once

#include <bit>
#include <compare>
#include <cstdint>

namespace ventrolis {

class U128 {
 public:
  constexpr U128() = default;
  constexpr explicit U128(std::uint64_t low) : lo_(low) {}
  constexpr U128(std::uint64_t high, std::uint64_t low) : hi_(high), lo_(low) {}
  static constexpr U128 Max() { return U128(~std::uint64_t{0}, ~std::uint64_t{0}); }

  constexpr std::uint64_t High() const { return hi_; }
  constexpr std::uint64_t Low() const { return lo_; }
  constexpr bool IsZero() const { return (hi_ | lo_) == 0; }

  friend constexpr U128 operator&(U128 a, U128 b) { return {a.hi_ & b.hi_, a.lo_ & b.lo_}; }
  friend constexpr U128 operator|(U128 a, U128 b) { return {a.hi_ | b.hi_, a.lo_ | b.lo_}; }
  friend constexpr U128 operator^(U128 a, U128 b) { return {a.hi_ ^ b.hi_, a.lo_ ^ b.lo_}; }
  constexpr U128 operator~() const { return {~hi_, ~lo_}; }

  // Any count: 0 keeps the value, 128 or more (or a negative count) gives 0.
  constexpr U128 operator<<(int n) const {
    if (n == 0) return *this;
    if (n < 0 || n >= 128) return {};
    if (n >= 64) return {lo_ << (n - 64), 0};
    return {hi_ << n | lo_ >> (64 - n), lo_ << n};
  }
  constexpr U128 operator>>(int n) const {
    if (n == 0) return *this;
    if (n < 0 || n >= 128) return {};
    if (n >= 64) return {0, hi_ >> (n - 64)};
    return {hi_ >> n, lo_ >> n | hi_ << (64 - n)};
  }

  friend constexpr U128 operator+(U128 a, U128 b) {
    const std::uint64_t low = a.lo_ + b.lo_;
    return {a.hi_ + b.hi_ + (low < a.lo_ ? 1 : 0), low};
  }
  friend constexpr U128 operator-(U128 a, U128 b) { return {a.hi_ - b.hi_ - (a.lo_ < b.lo_ ? 1 : 0), a.lo_ - b.lo_}; }
  // Modulo 2^128, from the four products of the 32-bit halves of the low
  // words; the high words add only to the high word.
  friend constexpr U128 operator*(U128 a, U128 b) {
    const std::uint64_t aLow = a.lo_ & 0xFFFF'FFFF, aHigh = a.lo_ >> 32;
    const std::uint64_t bLow = b.lo_ & 0xFFFF'FFFF, bHigh = b.lo_ >> 32;
    const std::uint64_t low = aLow * bLow, cross1 = aLow * bHigh, cross2 = aHigh * bLow;
    const std::uint64_t middle = (low >> 32) + (cross1 & 0xFFFF'FFFF) + (cross2 & 0xFFFF'FFFF);
    const std::uint64_t high = aHigh * bHigh + (cross1 >> 32) + (cross2 >> 32) + (middle >> 32);
    return {high + a.hi_ * b.lo_ + a.lo_ * b.hi_, middle << 32 | (low & 0xFFFF'FFFF)};
  }
  // The maximum wraps to 0, and 0 to the maximum.
  constexpr U128 AddOne() const { return *this + U128(1); }
  constexpr U128 SubOne() const { return *this - U128(1); }

  // Bit i counts from the most significant, 0 to 127, as prefix lengths do.
  constexpr bool BitFromTop(int i) const { return !((*this >> (127 - i)) & U128(1)).IsZero(); }
  // The leading `length` bits kept, every later one set (or cleared): the last
  // (or first) address of a block of that length. Lengths are clamped to 0..128.
  constexpr U128 BitsSetFrom(int length) const { return *this | ~MaskOfLength(length); }
  constexpr U128 BitsClearedFrom(int length) const { return *this & MaskOfLength(length); }

  // The number of trailing zero bits, 128 for 0.
  constexpr int CountrZero() const { return lo_ != 0 ? std::countr_zero(lo_) : 64 + std::countr_zero(hi_); }
  // The number of bits needed to write the value: 0 for 0, 128 for the maximum.
  constexpr int BitWidth() const {
    return hi_ != 0 ? 64 + static_cast<int>(std::bit_width(hi_)) : static_cast<int>(std::bit_width(lo_));
  }

  // `length` leading ones, the rest zeros; lengths outside 0..128 are clamped.
  static constexpr U128 MaskOfLength(int length) { return length <= 0 ? U128() : ~(Max() >> length); }

  // The high half compares first, as the declaration order makes it.
  constexpr auto operator<=>(const U128&) const = default;

 private:
  std::uint64_t hi_ = 0;
  std::uint64_t lo_ = 0;
};

}  // namespace ventrolis
