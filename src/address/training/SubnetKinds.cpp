// The kinds that split a network: the mask for N subnets or N hosts, and the
// n-th subnet, each counted under the subnet-zero convention asked.
#include <algorithm>
#include <bit>
#include <string>

#include "address/calc/Calculators.h"
#include "address/calc/ClassTable.h"
#include "address/facts/Facts.h"
#include "address/rows/SubnetRows.h"
#include "address/text/NumberText.h"
#include "address/training/Diagnoses.h"
#include "address/training/Making.h"

namespace ventrolis::training::detail {

namespace {

// A network to split: a /24 at level 1, /16 to /24 at level 2, /8 to /24 at
// level 3.
Prefix BaseNetwork(Draw& draw) {
  // At level 1 the length is fixed and no number is drawn for it, so the draws that follow start
  // one earlier than at the other levels.
  const int length = draw.level == 1 ? 24 : draw.random.Between(draw.level == 2 ? 16 : 8, 24);
  // Masked clears the host bits, as the subnets are counted from the network's own address.
  return Prefix::Make(HostAddress(draw), length)->Masked();
}

// Subnets that s bits of subnet give: 2^s, or 2^s - 2 without the all-zeros
// and all-ones subnets.
std::uint64_t SubnetsOf(int bits, bool noSubnetZero) {
  // Three bits give 8 subnets, or 6 without subnet zero. One bit without subnet zero gives 0, and
  // zero bits would wrap below zero, so callers keep at least one subnet bit.
  const std::uint64_t all = std::uint64_t{1} << bits;
  return noSubnetZero ? all - 2 : all;
}

std::string SubnetsFormula(int bits, bool noSubnetZero) {
  return PowerText(bits) + (noSubnetZero ? " − 2 = " : " = ") + std::to_string(SubnetsOf(bits, noSubnetZero));
}

std::string HostsFormula(int hostBits) {
  return PowerText(hostBits) + " − 2 = " + std::to_string((std::uint64_t{1} << hostBits) - 2);
}

// The mask the subnet calculator's rule gives for count subnets of the
// network, under either convention: 2^n - 2 subnets need two more.
int LengthForSubnets(std::int32_t count, int baseLength, bool noSubnetZero) {
  // The count is raised before the rule is applied: 7 subnets take 3 bits with subnet zero, but 7
  // + 2 = 9 takes 4 without it. The base network is passed as a row of the class table, not as a
  // length.
  return MaskLength(MaskForSubnets(noSubnetZero ? count + 2 : count, FirstSupernetRow + baseLength));
}

// The four answers travel together so that the helpers below can add matching mistakes to each of
// them. FieldsOf fills them by position, so the order of the members matters.
struct SplitFields {
  Field length, mask, subnets, hosts;
};

// All four answers follow from one length: a /24 cut into /26 gives 4 subnets, or 2 without subnet
// zero, and 2^6 − 2 = 62 hosts in each.
SplitFields FieldsOf(int length, int baseLength, bool noSubnetZero) {
  return {MakeField("longueur", "Longueur", Notation::Length, PrefixText(length)),
          MakeField("masque", "Masque", Notation::Mask, MaskText(length)),
          MakeField("sous-reseaux", "Sous-réseaux", Notation::Count,
                    std::to_string(SubnetsOf(length - baseLength, noSubnetZero))),
          MakeField("machines", "Machines par sous-réseau", Notation::Count,
                    std::to_string((std::uint64_t{1} << (32 - length)) - 2))};
}

// Every field as a learner who chose another length writes it.
void AddOtherLength(SplitFields& fields, int length, int baseLength, bool noSubnetZero, std::string_view diagnosis) {
  // The wrong answers come from the same function as the right ones, so a learner who picked
  // another length and then worked correctly from it is recognised in every field.
  const SplitFields other = FieldsOf(length, baseLength, noSubnetZero);
  AddMistake(fields.length, other.length.answer, diagnosis);
  AddMistake(fields.mask, other.mask.answer, diagnosis);
  AddMistake(fields.subnets, other.subnets.answer, diagnosis);
  AddMistake(fields.hosts, other.hosts.answer, diagnosis);
}

void AddCommonMistakes(SplitFields& fields, Prefix base, int length, const Conventions& conventions) {
  const bool noSubnetZero = conventions.noSubnetZero;
  const std::string_view otherRule = noSubnetZero ? Diagnoses::SubnetZeroUsed : Diagnoses::MinusTwoRule;
  // With a single subnet bit the rule without subnet zero gives 0 subnets, which is no answer to
  // expect from a learner, so two bits are required.
  if (length - base.Length() >= 2)
    AddMistake(fields.subnets, std::to_string(SubnetsOf(length - base.Length(), !noSubnetZero)), otherRule);
  // For a /26 this is 64 in place of 62: the network and broadcast addresses were not taken off.
  AddMistake(fields.hosts, std::to_string(std::uint64_t{1} << (32 - length)), Diagnoses::ForgotReserved);
  const int classLength = DefaultLength(base.Addr());
  if (classLength < 32) AddMistake(fields.mask, MaskText(classLength), Diagnoses::ClassMask);
  AddMistake(fields.mask, ToString(Wildcard(length)), Diagnoses::WildcardForMask);
}

// The network, its subnet bits and its host bits as the mask calculator
// colours them.
BitsStep SplitBits(Prefix base, int length) {
  // The roles start from the table row of the base network, so the bits between the base length
  // and the new length can be shown as subnet bits.
  return {{{"réseau", base.Network().Value()}, {"masque", MaskOfLength(length)}},
          FillBitRoles(FirstSupernetRow + base.Length(), length)};
}

Exercise SplitBySubnets(Draw& draw, Prefix base) {
  const bool noSubnetZero = draw.conventions.noSubnetZero;
  // Stopping at 30 leaves at least two host bits, and the level caps the width further: a /24
  // allows 6 subnet bits, cut to 5 at level 1.
  const int most = std::min(30 - base.Length(), draw.level == 1 ? 5 : draw.level == 2 ? 8 : 14);
  // One bit without subnet zero would leave no subnet at all, so that convention starts at two.
  const int least = noSubnetZero ? 2 : 1;
  const int bits = draw.random.Between(least, std::max(least, most));
  // More than the bits before give, no more than these give; two at least.
  const std::uint64_t fewer = bits > least ? SubnetsOf(bits - 1, noSubnetZero) : 1;
  // The count is drawn so that exactly the chosen number of bits is needed. With 3 bits and subnet
  // zero allowed, fewer is 4 and the count runs from 5 to 8; without subnet zero, fewer is 2 and
  // it runs from 3 to 6.
  const auto count = static_cast<std::int32_t>(fewer + 1 + draw.random.Below(SubnetsOf(bits, noSubnetZero) - fewer));
  const int length = LengthForSubnets(count, base.Length(), noSubnetZero);
  SplitFields fields = FieldsOf(length, base.Length(), noSubnetZero);
  AddCommonMistakes(fields, base, length, draw.conventions);
  // The same count is solved under the other convention, which may change the length: 4 subnets
  // take 2 bits with subnet zero and 3 without. The subnets field then follows that other
  // convention as well.
  const int otherLength = LengthForSubnets(count, base.Length(), !noSubnetZero);
  if (otherLength <= 32)
    AddOtherLength(fields, otherLength, base.Length(), !noSubnetZero,
                   noSubnetZero ? Diagnoses::SubnetZeroUsed : Diagnoses::MinusTwoRule);

  Exercise exercise;
  exercise.kind = Kind::Split;
  exercise.statement = "Découper " + ToString(base) + " en au moins " + std::to_string(count) + " sous-réseaux (" +
                       std::string(SubnetZeroText(draw.conventions)) +
                       "). Donner la longueur de préfixe, le masque, le nombre de sous-réseaux et de machines par "
                       "sous-réseau.";
  exercise.fields = {fields.length, fields.mask, fields.subnets, fields.hosts};
  const int subnetBits = length - base.Length();
  std::string search = std::string("s bits de sous-réseau donnent 2^s") + (noSubnetZero ? " − 2" : "") +
                       " sous-réseaux (" + std::string(SubnetZeroText(draw.conventions)) + ") : ";
  // The comparison with one bit fewer shows why s is the smallest width that works. At the least
  // width there is no useful smaller case to show.
  if (subnetBits > least)
    search += SubnetsFormula(subnetBits - 1, noSubnetZero) + " < " + std::to_string(count) + " ≤ ";
  search += SubnetsFormula(subnetBits, noSubnetZero) + ", donc s = " + std::to_string(subnetBits);
  exercise.solution = {
      TextStep{search},
      TextStep{"longueur = " + std::to_string(base.Length()) + " + " + std::to_string(subnetBits) + " = /" +
               std::to_string(length) + " ; masque " + MaskText(length)},
      SplitBits(base, length),
      TextStep{"sous-réseaux = " + SubnetsFormula(subnetBits, noSubnetZero)},
      TextStep{"machines par sous-réseau = " + PowerText(32 - length) + " − 2 = " + fields.hosts.answer},
  };
  return exercise;
}

Exercise SplitByHosts(Draw& draw, Prefix base) {
  const bool noSubnetZero = draw.conventions.noSubnetZero;
  // At least one subnet bit, two without subnet zero.
  const int most = 32 - base.Length() - (noSubnetZero ? 2 : 1);
  // Two host bits are the minimum, as they give the first non-zero number of hosts, 2^2 − 2 = 2.
  // The upper limit keeps the subnet bits reserved above, then applies the level's cap.
  const int hostBits = draw.random.Between(2, std::min(most, draw.level == 1 ? 7 : draw.level == 2 ? 12 : 22));
  const std::uint64_t fewer = hostBits > 2 ? (std::uint64_t{1} << (hostBits - 1)) - 2 : 0;
  // As with the subnets, the count needs exactly the chosen bits: for 6 host bits, fewer is 30 and
  // the count runs from 31 to 62. With the cap of 22 bits it stays well within 32 bits.
  const auto count =
      static_cast<std::int32_t>(fewer + 1 + draw.random.Below(((std::uint64_t{1} << hostBits) - 2) - fewer));
  // The length comes from the calculator's rule and not from hostBits, yet the solution prints
  // both in one equation, so the two must agree: 6 host bits go with a /26.
  const int length = MaskLength(MaskForHosts(count));
  SplitFields fields = FieldsOf(length, base.Length(), noSubnetZero);
  AddCommonMistakes(fields, base, length, draw.conventions);
  // The two reserved addresses forgotten: 2^h >= count.
  const int forgetfulBits = std::max(1, static_cast<int>(std::bit_width(static_cast<std::uint32_t>(count) - 1)));
  // For 31 machines, bit_width(30) = 5 leads to a /27, which holds only 30 hosts. For 40 machines,
  // forgetting the reserved addresses still leads to the right /26. The test keeps at least one
  // subnet bit, without which the count of subnets could wrap below zero.
  if (32 - forgetfulBits > base.Length())
    AddOtherLength(fields, 32 - forgetfulBits, base.Length(), noSubnetZero, Diagnoses::ForgotReserved);

  Exercise exercise;
  exercise.kind = Kind::Split;
  exercise.statement = "Découper " + ToString(base) + " en sous-réseaux pour " + std::to_string(count) +
                       " machines par sous-réseau (" + std::string(SubnetZeroText(draw.conventions)) +
                       "). Donner la longueur de préfixe, le masque, le nombre de sous-réseaux et de machines par "
                       "sous-réseau.";
  exercise.fields = {fields.length, fields.mask, fields.subnets, fields.hosts};
  std::string search = "h bits de machine donnent 2^h − 2 machines : ";
  if (hostBits > 2) search += HostsFormula(hostBits - 1) + " < " + std::to_string(count) + " ≤ ";
  search += HostsFormula(hostBits) + ", donc h = " + std::to_string(hostBits);
  exercise.solution = {
      TextStep{search},
      TextStep{"longueur = 32 − " + std::to_string(hostBits) + " = /" + std::to_string(length) + " ; masque " +
               MaskText(length)},
      SplitBits(base, length),
      TextStep{"sous-réseaux = " + PowerText(length - base.Length()) + (noSubnetZero ? " − 2" : "") + " = " +
               fields.subnets.answer + " (" + std::string(SubnetZeroText(draw.conventions)) + ")"},
      TextStep{"machines par sous-réseau = " + HostsFormula(hostBits)},
  };
  return exercise;
}

}  // namespace

Exercise MakeSplit(Draw& draw) {
  const Prefix base = BaseNetwork(draw);
  // The base network is drawn before the choice of question. Swapping the two would change the
  // exercise a seed gives.
  return draw.random.OneIn(2) ? SplitBySubnets(draw, base) : SplitByHosts(draw, base);
}

namespace {

// The first blocks, and those around the one asked when it lies further:
// the candidate boundaries a learner counts through.
ListStep Boundaries(const SubnetRows& rows, std::uint64_t block) {
  ListStep list{"frontières des blocs", {}, -1};
  const auto add = [&](std::uint64_t i) {
    // The position in the list is recorded, not the block number, because skipped blocks and
    // ellipses shift the items. It has to be read before the push, while size() is still the index
    // of the new item.
    if (i == block) list.marked = static_cast<int>(list.items.size());
    list.items.push_back("n° " + std::to_string(i) + " : " + ToString(Address(rows.Subnet(i))));
  };
  const std::uint64_t count = rows.Count();
  // Up to 12 blocks are listed in full, without ellipses.
  if (count <= 12) {
    for (std::uint64_t i = 0; i < count; ++i) add(i);
    return list;
  }
  // The first three, then the asked block between its neighbours.
  const std::uint64_t from = block > 3 ? block - 1 : 0;
  // The range reaches one block past the one asked, covers at least blocks 0 to 2, and stops at
  // the last block.
  const std::uint64_t to = std::min(std::max<std::uint64_t>(block + 1, 2), count - 1);
  // For block 9 of 16 the list reads 0, 1, 2, an ellipsis, 8, 9, 10, an ellipsis, and the marked
  // position is 5. The bound on from prevents a block from being listed twice.
  for (std::uint64_t i = 0; i < 3 && i < from; ++i) add(i);
  // A gap exists only when from is above 3: for block 4 the range starts at 3, directly after the
  // first three.
  if (from > 3) list.items.push_back("…");
  for (std::uint64_t i = from; i <= to; ++i) add(i);
  // No ellipsis follows when the range already ends on the last block.
  if (to + 1 < count) list.items.push_back("…");
  return list;
}

}  // namespace

Exercise MakeNthSubnet(Draw& draw) {
  const bool noSubnetZero = draw.conventions.noSubnetZero;
  const Prefix base = BaseNetwork(draw);
  const int least = noSubnetZero ? 2 : 1;
  // The subnets go no further than /30, so each has at least two usable hosts and a broadcast of
  // its own.
  const int most = std::min(30 - base.Length(), draw.level == 1 ? 6 : draw.level == 2 ? 8 : 12);
  const int bits = draw.random.Between(least, std::max(least, most));
  const int length = base.Length() + bits;
  const std::uint64_t numbered = SubnetsOf(bits, noSubnetZero);
  // Numbers run from 1 to the count under the convention asked. Without subnet zero, 3 bits give n
  // from 1 to 6, so neither block 0 nor block 7 can be asked.
  const std::uint64_t n = 1 + draw.random.Below(numbered);
  // Without subnet zero, the subnet numbered 1 is the second block.
  const std::uint64_t block = noSubnetZero ? n : n - 1;
  const SubnetRows rows(base.Network().Value(), base.Length(), length);

  // Cutting a /24 into /27 with subnet zero allowed, the 3rd subnet is block 2: network .64,
  // broadcast .95.
  Field network = MakeField("reseau", "Réseau", Notation::Address, ToString(Address(rows.Subnet(block))));
  network.blockLength = length;
  Field broadcast = MakeField("broadcast", "Broadcast", Notation::Address, ToString(Address(rows.Broadcast(block))));
  // The block the same number would name under the other convention. In the example above it is
  // block 3, with .96 and .127 as the mistaken answers.
  const std::uint64_t otherBlock = noSubnetZero ? n - 1 : n;
  const std::string_view otherRule = noSubnetZero ? Diagnoses::SubnetZeroUsed : Diagnoses::MinusTwoRule;
  // With subnet zero allowed, the last number has no counterpart: among 4 blocks, n = 4 would
  // point to block 4, one past the end.
  if (otherBlock < rows.Count()) {
    AddMistake(network, ToString(Address(rows.Subnet(otherBlock))), otherRule);
    AddMistake(broadcast, ToString(Address(rows.Broadcast(otherBlock))), otherRule);
  }
  // A broadcast that is the last IPv4 address has no next network, and adding one would wrap to
  // zero.
  if (rows.Broadcast(block) != ~0u)
    AddMistake(broadcast, ToString(Address(rows.Broadcast(block) + 1)), Diagnoses::NextNetwork);

  Exercise exercise;
  exercise.kind = Kind::NthSubnet;
  exercise.statement = "Quel est le " + Ordinal(n) + " sous-réseau " + PrefixText(length) + " de " + ToString(base) +
                       " (" + std::string(SubnetZeroText(draw.conventions)) +
                       ") ? Donner son adresse et son broadcast.";
  exercise.fields = {network, broadcast};
  // The solution reaches the network by multiplication: for block 2 of 32 addresses, 2 × 32 = 64
  // is added to the base, and 32 − 1 more gives the broadcast.
  const std::uint64_t size = std::uint64_t{1} << (32 - length);
  exercise.solution = {
      TextStep{"taille de bloc = " + PowerText(32 - length) + " = " + std::to_string(size) + " adresses"},
      TextStep{noSubnetZero ? "sous-réseau zéro exclu : le bloc n° 0 n'est pas numéroté, le 1er sous-réseau est le "
                              "bloc n° 1, le " +
                                  Ordinal(n) + " le bloc n° " + std::to_string(block)
                            : "sous-réseau zéro permis : le 1er sous-réseau est le bloc n° 0, le " + Ordinal(n) +
                                  " le bloc n° " + std::to_string(block)},
      Boundaries(rows, block),
      TextStep{"réseau = " + ToString(base.Network()) + " + " + std::to_string(block) + " × " + std::to_string(size) +
               " = " + network.answer},
      TextStep{"broadcast = réseau + " + std::to_string(size) + " − 1 = " + broadcast.answer},
  };
  return exercise;
}

}  // namespace ventrolis::training::detail
