// What the makers of the kinds share: the draw they make an exercise from,
// the building of fields and known mistakes, and the small texts of the
// statements and the steps.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "address/training/Exercise.h"
#include "address/training/Random.h"
#include "address/value/Ip.h"

namespace ventrolis::training::detail {

struct Draw {
  SeriesRandom& random;
  int level;
  const Conventions& conventions;
};

Field MakeField(std::string id, std::string label, Notation notation, std::string answer);
// The mistake, unless it reads as the key or as a mistake the field knows.
void AddMistake(Field& field, const std::string& value, std::string_view diagnosis);

// The dotted mask of a length: 255.255.255.224 for 27.
std::string MaskText(int length);

// « 1er », « 2e », « 17e ».
std::string Ordinal(std::uint64_t n);
// « 2^5 ».
std::string PowerText(int exponent);
// Two and more items joined by commas and a final « et ».
std::string JoinedWithAnd(const std::vector<std::string>& items);

// An address of class A, B or C that a course would give: private at level
// 1 mostly, any unicast block of those classes beyond.
Address HostAddress(Draw& draw);

// The binary AND of an address and its mask, the bits in the roles the mask
// calculator gives them for the address's class.
BitsStep AndStep(Address address, int length);

// The makers, one a kind.
Exercise MakeMask(Draw& draw);
Exercise MakeNetwork(Draw& draw);
Exercise MakeSplit(Draw& draw);
Exercise MakeNthSubnet(Draw& draw);
Exercise MakeSameNetwork(Draw& draw);
Exercise MakeConversion(Draw& draw);
Exercise MakeClassSpace(Draw& draw);
Exercise MakeVlsm(Draw& draw);
Exercise MakeSummary(Draw& draw);
Exercise MakeIpv6Form(Draw& draw);
Exercise MakeIpv6Prefix(Draw& draw);
Exercise MakeEui64(Draw& draw);
Exercise MakeReverseZone(Draw& draw);

}  // namespace ventrolis::training::detail
