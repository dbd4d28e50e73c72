// What the training tests check the exercises against: the values a
// statement gives, read back from its French text as a learner reads them,
// and slow references that compute each answer another way than the core
// (bit by bit, by enumeration, on a bitmap).
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "address/training/Exercise.h"
#include "address/value/Ip.h"
#include "address/value/Ip6.h"

namespace ventrolis::training::reference {

// Every kind, level and combination of conventions, for seeds 1 to seeds.
struct Case {
  Kind kind;
  int level;
  Conventions conventions;
  std::uint64_t seed;
};
std::vector<Case> AllCases(std::uint64_t seeds);
std::string Describe(const Case& c);
Exercise Make(const Case& c);

// The i-th match of a pattern's groups in a text, as strings; empty when the
// text does not match.
std::vector<std::string> Groups(const std::string& text, const std::string& pattern);

Address A(const std::string& text);
Prefix P(const std::string& text);
Address6 A6(const std::string& text);
Prefix6 P6(const std::string& text);

// Bit by bit.
std::uint32_t MaskBits(int length);
int LengthOfMaskBits(std::uint32_t mask);
std::string Dotted(std::uint32_t value);
// « /27 ».
std::string LengthText(int length);

// The field of an exercise by its id.
const Field& FieldOf(const Exercise& exercise, const std::string& id);

// The answers each kind's statement leads to, by the slow way, field id to
// text in the key's own form; the kinds whose answers have no slow way here
// give none.
std::vector<std::pair<std::string, std::string>> SlowAnswers(const Exercise& exercise);

// RFC 5952, group by group: the longest run of two or more zero groups (the
// first of equal ones) as `::`, lower case, no leading zeros.
std::string Rfc5952(Address6 address);

// A plan placed on a bitmap of the network's addresses: sorted by block size
// (then hosts asked, then order given) into the first aligned free room, or
// in the order given, each after the one before. The blocks in the needs'
// order; empty when they do not fit.
std::optional<std::vector<Prefix>> BitmapPlan(Prefix network, const std::vector<Need>& needs, bool inputOrder,
                                              bool links31);

}  // namespace ventrolis::training::reference
