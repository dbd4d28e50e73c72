// The two families through the one interface a template sees: what is written
// reads back, and a block is its network, its last offset and its last address
// whatever the width, from the whole space to a single address.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "address/value/Family.h"

namespace ventrolis {
namespace {

template <class A>
A RandomAddress(std::mt19937_64& random);
template <>
Address RandomAddress(std::mt19937_64& random) {
  return Address(static_cast<std::uint32_t>(random()));
}
template <>
Address6 RandomAddress(std::mt19937_64& random) {
  return Address6(random(), random());
}

template <class A>
std::vector<A> Samples() {
  using Value = typename Family<A>::Value;
  std::vector<A> samples{A(Value{}), A(static_cast<Value>(~Value{}))};
  std::mt19937_64 random(11);
  for (int i = 0; i < 30; ++i) samples.push_back(RandomAddress<A>(random));
  return samples;
}

template <class A>
class FamilyTest : public testing::Test {};
using Families = testing::Types<Address, Address6>;
TYPED_TEST_SUITE(FamilyTest, Families);

TYPED_TEST(FamilyTest, WrittenTextsReadBack) {
  using F = Family<TypeParam>;
  for (const TypeParam a : Samples<TypeParam>()) {
    const std::string text = ToString(a);
    EXPECT_LE(text.size(), F::AddressMaxLength);
    EXPECT_EQ(F::Parse(text), a) << text;
    for (int length = 0; length <= F::Bits; ++length) {
      const auto prefix = *F::Prefix::Make(a, length);
      const std::string prefixText = ToString(prefix);
      EXPECT_LE(prefixText.size(), F::PrefixMaxLength);
      ASSERT_EQ(F::ParsePrefix(prefixText), prefix) << prefixText;
    }
  }
  EXPECT_FALSE(F::Parse("not an address"));
  EXPECT_FALSE(F::ParsePrefix("not/a/prefix"));
}

TYPED_TEST(FamilyTest, ABlockIsItsNetworkAndLastOffset) {
  using F = Family<TypeParam>;
  using Value = typename F::Value;
  for (const TypeParam a : Samples<TypeParam>()) {
    for (int length = 0; length <= F::Bits; ++length) {
      const auto p = *F::Prefix::Make(a, length);
      const Value offset = F::LastOffset(p);
      ASSERT_EQ(p.Network().Value() + offset, p.Last().Value()) << length;
      ASSERT_EQ(F::LastOffset(RangeOf(p)), offset);
      // The offset is HostBits ones: adding one gives a single bit, or wraps
      // to zero for the whole space.
      const Value size = offset + Value(1);
      ASSERT_EQ(F::TrailingZeros(size), F::Bits - length) << length;
      ASSERT_TRUE(p.Contains(p.Network()) && p.Contains(p.Last()) && p.Contains(a));
      ASSERT_EQ(p.Masked().Addr(), p.Network());
      if (!(p.Network().Value() == Value{})) {
        ASSERT_GE(F::TrailingZeros(p.Network().Value()), F::Bits - length);
      }
    }
  }
}

}  // namespace
}  // namespace ventrolis
