// What one algorithm written once for both families (the plan, the summary,
// the list's rows) needs to know of each beyond the members their values share
// (Network, Last, Length, Masked, Contains, Value, the WriteAddress and
// WritePrefix overloads): the number type, the width, the text lengths, the
// parsers, and block sizes as last offsets, which hold 2^128 - 1 where the
// size 2^128 would not fit.
#pragma once

#include <bit>
#include <cstdint>
#include <optional>
#include <string_view>

#include "address/value/Ip.h"
#include "address/value/Ip6.h"

namespace ventrolis {

template <class A>
struct Family;

template <>
struct Family<Address> {
  using Value = std::uint32_t;
  using Prefix = ventrolis::Prefix;
  using Range = ventrolis::Range;
  static constexpr int Bits = MaxPrefixLength;
  static constexpr std::size_t AddressMaxLength = DottedMaxLength;
  static constexpr std::size_t PrefixMaxLength = DottedMaxLength + 3;

  static std::optional<Address> Parse(std::string_view text) { return ParseAddress(text); }
  static std::optional<Prefix> ParsePrefix(std::string_view text) { return ventrolis::ParsePrefix(text); }
  // Size - 1.
  static constexpr Value LastOffset(const Prefix& p) { return ~p.Mask(); }
  static constexpr Value LastOffset(const Range& r) { return r.last.Value() - r.first.Value(); }
  // Bits for 0.
  static constexpr int TrailingZeros(Value v) { return std::countr_zero(v); }
};

template <>
struct Family<Address6> {
  using Value = U128;
  using Prefix = Prefix6;
  using Range = Range6;
  static constexpr int Bits = MaxPrefixLength6;
  static constexpr std::size_t AddressMaxLength = Address6MaxLength;
  static constexpr std::size_t PrefixMaxLength = Prefix6MaxLength;

  static std::optional<Address6> Parse(std::string_view text) { return Optional(ParseAddress6(text)); }
  static std::optional<Prefix> ParsePrefix(std::string_view text) { return Optional(ParsePrefix6(text)); }
  static constexpr Value LastOffset(const Prefix& p) { return p.LastOffset(); }
  static constexpr Value LastOffset(const Range& r) { return r.LastOffset(); }
  static constexpr int TrailingZeros(Value v) { return v.CountrZero(); }

 private:
  // The reason is for a message; an algorithm only needs the value.
  template <class T>
  static std::optional<T> Optional(const Parsed<T>& parsed) {
    return parsed ? std::optional<T>(*parsed) : std::nullopt;
  }
};

}  // namespace ventrolis
