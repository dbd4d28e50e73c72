// The kinds on one address and its mask: a mask's notations, an address's
// network, and two addresses in one network.
#include <algorithm>
#include <bit>
#include <string>

#include "address/calc/Calculators.h"
#include "address/calc/ClassTable.h"
#include "address/facts/Facts.h"
#include "address/text/NumberText.h"
#include "address/training/AnswerText.h"
#include "address/training/Diagnoses.h"
#include "address/training/Making.h"

namespace ventrolis::training::detail {

namespace {

// Level 1 keeps to the last octet and the octet boundaries, level 2 takes
// any boundary a subnet has hosts on, level 3 every length.
int DrawLength(Draw& draw) {
  // The lengths drawn here run from 1 to 32 and never reach 0, so the kinds below have a network
  // part to ask about.
  switch (draw.level) {
    case 1:
      return draw.random.OneIn(4) ? 8 * draw.random.Between(1, 3) : draw.random.Between(25, 30);
    case 2:
      return draw.random.Between(8, 30);
    default:
      // Drawn evenly, /31 and /32 would come up only 2 times in 32. One draw in three is reserved
      // for them because they follow their own rules: no broadcast, and no "− 2" in the host
      // count.
      return draw.random.OneIn(3) ? draw.random.Between(31, 32) : draw.random.Between(1, 32);
  }
}

// The length of a network around a host address: at level 3 a supernet of
// the address's class one time in three.
int DrawNetworkLength(Draw& draw, Address address) {
  if (draw.level == 3 && draw.random.OneIn(3)) {
    // A default length of 24 gives 17 to 23 and a default of 8 gives 1 to 7, so the supernet is at
    // least one bit shorter than the class network and still has a length of 1 or more.
    const int classLength = DefaultLength(address);
    return draw.random.Between(classLength - 7, classLength - 1);
  }
  // Reached at levels 1 and 2, and at level 3 when the supernet was not drawn.
  return DrawLength(draw);
}

// How the mask's partial octet is made: « 3 bits à 1 : 128 + 64 + 32 = 224 ».
std::string PartialOctetText(int length) {
  // The caller must pass a length that is not a multiple of 8. With no partial octet the sum would
  // stay empty, and at /32 the octet index below would be 4.
  const int ones = length % 8;
  std::string sum;
  int value = 0;
  for (int bit = 0; bit < ones; ++bit) {
    // The ones fill the octet from its heaviest bit. A /20 has 20 % 8 = 4 of them: 128, 64, 32 and
    // 16, which add up to 240.
    const int weight = 128 >> bit;
    sum += bit > 0 ? " + " : "";
    sum += std::to_string(weight);
    value += weight;
  }
  // Octets are counted from 0, so /20 gives 20 / 8 = 2, the third octet.
  const std::string octet(Diagnoses::OctetName(length / 8));
  // A single bit needs no sum, and the French noun has to be singular.
  if (ones == 1) return "le " + octet + " octet a 1 bit à 1 : 128";
  return "le " + octet + " octet a " + std::to_string(ones) + " bits à 1 : " + sum + " = " + std::to_string(value);
}

// Explains the mask in one fixed order whatever notation the statement gave: bits, counts, partial
// octet if there is one, then the subtraction that yields the wildcard.
Solution MaskSolution(int length) {
  const Address mask(MaskOfLength(length));
  const Address wildcard = Wildcard(length);
  Solution steps;
  // Both rows share the roles of one length, so the ones of the mask stand above the zeros of the
  // wildcard at the same boundary.
  steps.push_back(BitsStep{{{"masque", mask.Value()}, {"masque inverse", wildcard.Value()}}, MaskRoles(length)});
  steps.push_back(TextStep{PrefixText(length) + " : " + std::to_string(length) + " bits à 1, puis " +
                           std::to_string(32 - length) + " bits à 0"});
  // /8, /16, /24 and /32 stop on an octet boundary and have no partial octet to build.
  if (length % 8 != 0) steps.push_back(TextStep{PartialOctetText(length)});
  std::string octets;
  // Each octet can be subtracted alone because none exceeds 255, so there is never a borrow. For
  // /27 the last one is 255 − 224 = 31.
  for (int i = 0; i < 4; ++i) {
    octets += i > 0 ? ", " : "";
    octets += "255 − " + std::to_string(mask.Octet(i)) + " = " + std::to_string(wildcard.Octet(i));
  }
  steps.push_back(TextStep{"masque inverse = 255.255.255.255 − masque, octet par octet : " + octets});
  return steps;
}

}  // namespace

// One drawn length is written in three notations. One of them goes into the statement and the
// other two become the fields, so the three texts must come from the same length.
Exercise MakeMask(Draw& draw) {
  const int length = DrawLength(draw);
  const std::string mask = MaskText(length), wildcard = ToString(Wildcard(length));
  const std::string lengthText = PrefixText(length);
  Field lengthField = MakeField("longueur", "Longueur", Notation::Length, lengthText);
  Field maskField = MakeField("masque", "Masque", Notation::Mask, mask);
  // Not /n: that is a mask, not its wildcard.
  Field wildcardField = MakeField("masque-inverse", "Masque inverse", Notation::Address, wildcard);
  AddMistake(maskField, wildcard, Diagnoses::WildcardForMask);
  AddMistake(wildcardField, mask, Diagnoses::MaskForWildcard);
  Exercise exercise;
  exercise.kind = Kind::Mask;
  // The fields are copied into the exercise here, so their mistakes have to be attached before the
  // switch.
  switch (draw.random.Below(3)) {
    case 0:
      exercise.statement = "Écrire le masque " + lengthText + " en notation décimale pointée et son masque inverse.";
      exercise.fields = {maskField, wildcardField};
      break;
    case 1:
      exercise.statement = "Donner la longueur de préfixe du masque " + mask + " et son masque inverse.";
      exercise.fields = {lengthField, wildcardField};
      break;
    default:
      exercise.statement =
          "Donner la longueur de préfixe et le masque qui correspondent au masque inverse " + wildcard + ".";
      exercise.fields = {lengthField, maskField};
      break;
  }
  exercise.solution = MaskSolution(length);
  return exercise;
}

namespace {

// The network of the address at its class's default length, which a learner
// who forgets the subnet mask gives.
Prefix ClassNetwork(Address address) { return *Prefix::Make(address, DefaultLength(address)); }

// « 37 = 4 × 8 + 5 : le réseau commence à 4 × 8 = 32 » in the octet where the
// mask stops.
Solution NetworkSolution(Address address, int length) {
  // Make's result is dereferenced without a test, so the length must be a valid prefix length.
  // Masked clears the host bits, which turns the learner's address into the network itself.
  const Prefix network = Prefix::Make(address, length)->Masked();
  Solution steps{AndStep(address, length)};
  const std::string lengthText = PrefixText(length);
  // These two lengths stop here: the steps below subtract a network and a broadcast address, and 2
  // − 2 or 1 − 2 would contradict the hosts they do have.
  if (length >= 31) {
    steps.push_back(TextStep{length == 32 ? "un /32 est un hôte seul : son adresse est le réseau, sans broadcast"
                                          : "un /31 est une liaison point à point (RFC 3021) : ses deux adresses sont "
                                            "ses machines, sans broadcast"});
    return steps;
  }
  // On an octet boundary there is no block size to work out: /16 keeps two octets and zeroes two.
  if (length % 8 == 0) {
    steps.push_back(TextStep{lengthText + " garde les " + std::to_string(length / 8) +
                             " premiers octets et met les autres à 0 : réseau " + ToString(network.Network())});
  } else {
    const Diagnoses::OctetStep step = Diagnoses::BlockStep(length);
    const unsigned value = address.Octet(step.octet);
    const unsigned maskOctet = Address(network.Mask()).Octet(step.octet);
    // The integer division drops the host part of the octet: 45 / 16 = 2 with 13 left over, so the
    // network starts at 2 × 16 = 32, that is 172.16.32.0.
    const unsigned blocks = value / step.size;
    steps.push_back(TextStep{"le masque s'arrête dans le " + std::string(Diagnoses::OctetName(step.octet)) +
                             " octet : " + std::to_string(maskOctet) + " ; taille de bloc = 256 − " +
                             std::to_string(maskOctet) + " = " + std::to_string(step.size)});
    steps.push_back(TextStep{std::to_string(value) + " = " + std::to_string(blocks) + " × " +
                             std::to_string(step.size) + " + " + std::to_string(value % step.size) +
                             " : le réseau commence à " + std::to_string(blocks) + " × " + std::to_string(step.size) +
                             " = " + std::to_string(blocks * step.size) + ", soit " + ToString(network.Network())});
  }
  const NetworkHosts hosts = HostsOf(network);
  if (network.Last().Value() == ~0u)
    steps.push_back(TextStep{"broadcast = dernière adresse de l'espace : " + ToString(network.Last())});
  else
    steps.push_back(TextStep{"broadcast = réseau suivant − 1 = " + ToString(Address(network.Last().Value() + 1)) +
                             " − 1 = " + ToString(network.Last())});
  steps.push_back(TextStep{"première machine = réseau + 1 = " + ToString(hosts.first) +
                           " ; dernière machine = broadcast − 1 = " + ToString(hosts.last)});
  // A /20 leaves 12 host bits: 4096 − 2 = 4094.
  steps.push_back(TextStep{"machines = " + PowerText(32 - length) + " − 2 = " + std::to_string(hosts.count)});
  return steps;
}

}  // namespace

// Draws an address and a length, derives the five answers from the masked network, then attaches
// the answers that typical slips would give. Both the fields and the solution start from the same
// address and length.
Exercise MakeNetwork(Draw& draw) {
  const Address address = HostAddress(draw);
  const int length = DrawNetworkLength(draw, address);
  const Prefix network = Prefix::Make(address, length)->Masked();
  const NetworkHosts hosts = HostsOf(network);
  const Prefix classNetwork = ClassNetwork(address);
  const NetworkHosts classHosts = HostsOf(classNetwork);

  Field networkField = MakeField("reseau", "Réseau", Notation::Address, ToString(network.Network()));
  networkField.blockLength = length;
  // When HostsOf reports no broadcast, the right answer is the word for none rather than an
  // address.
  Field broadcast = MakeField("broadcast", "Broadcast", Notation::Address,
                              hosts.broadcast ? ToString(*hosts.broadcast) : std::string(NoneAnswer));
  Field first = MakeField("premiere", "Première machine", Notation::Address, ToString(hosts.first));
  Field last = MakeField("derniere", "Dernière machine", Notation::Address, ToString(hosts.last));
  Field count = MakeField("machines", "Machines", Notation::Count, std::to_string(hosts.count));
  if (hosts.broadcast && network.Last().Value() != ~0u)
    AddMistake(broadcast, ToString(Address(network.Last().Value() + 1)), Diagnoses::NextNetwork);
  // The full size is a mistake only where two addresses are reserved: a /29 has 8 addresses and 6
  // hosts. At /31 and /32 nothing is subtracted, so the size is the right count.
  if (length <= 30) AddMistake(count, std::to_string(network.Size()), Diagnoses::ForgotReserved);
  if (classNetwork.Length() != length) {
    AddMistake(networkField, ToString(classNetwork.Network()), Diagnoses::ClassMask);
    AddMistake(broadcast, ToString(classNetwork.Last()), Diagnoses::ClassMask);
    AddMistake(first, ToString(classHosts.first), Diagnoses::ClassMask);
    AddMistake(last, ToString(classHosts.last), Diagnoses::ClassMask);
    AddMistake(count, std::to_string(classHosts.count), Diagnoses::ClassMask);
  }

  // One time in three the mask is dotted instead of /n. It only changes the statement: the answers
  // stay the same.
  const bool dotted = draw.random.OneIn(3);
  const std::string given =
      dotted ? ToString(address) + " masque " + MaskText(length) : ToString(address) + PrefixText(length);
  Exercise exercise;
  exercise.kind = Kind::Network;
  exercise.statement = "Pour l'adresse " + given +
                       ", donner le réseau, le broadcast, la première et la dernière machine, et le nombre de "
                       "machines.";
  exercise.fields = {networkField, broadcast, first, last, count};
  exercise.solution = NetworkSolution(address, length);
  return exercise;
}

namespace {

// A second address in the same network as the first, or in the one beside it.
Address Neighbour(Draw& draw, Address first, int length, bool same) {
  // The ones of this value are the host bits: at /26 it is 63.
  const std::uint32_t hostBits = ~MaskOfLength(length);
  const std::uint32_t host = static_cast<std::uint32_t>(draw.random.Next()) & hostBits;
  std::uint32_t network = first.Value() & ~hostBits;
  // The last bit of the network part flipped: the network beside it, which
  // differs from the first in as few bits as possible.
  if (!same) network ^= length == 0 ? 0 : 1u << (32 - length);
  // The two parts have no bit in common, so the OR joins them without altering either.
  return Address(network | host);
}

}  // namespace

// Decides first whether the two addresses share a network, then builds the second one to match.
// Each address also gets a field for its own network, after the yes or no.
Exercise MakeSameNetwork(Draw& draw) {
  const Address first = HostAddress(draw);
  // A /0 would hold all addresses, so "no" could never be a right answer. At least one network bit
  // is needed for Neighbour to flip.
  const int length = std::max(1, DrawNetworkLength(draw, first));
  // A /32 holds one address: two of them are never in the same.
  const bool same = length < 32 && draw.random.OneIn(2);
  Address second = Neighbour(draw, first, length, same);
  // Equality is only possible in the same network, since the other case differs in a network bit.
  // There the length is below 32, so the lowest bit is a host bit and flipping it changes the
  // address but not the network.
  if (second == first) second = Address(first.Value() ^ 1u);
  const Prefix firstNetwork = Prefix::Make(first, length)->Masked();
  const Prefix secondNetwork = Prefix::Make(second, length)->Masked();
  // The answer is read from the masked networks rather than from the draw, so it agrees with the
  // network fields below.
  const bool answer = firstNetwork == secondNetwork;

  Field yesNo = MakeField("meme-reseau", "Même réseau (oui ou non)", Notation::YesNo, answer ? "oui" : "non");
  Exercise exercise;
  exercise.kind = Kind::SameNetwork;
  exercise.fields.push_back(yesNo);
  int index = 1;
  // The index only serves to give the two fields distinct identifiers; the label names the address
  // itself.
  for (const auto& [address, network] : {std::pair{first, firstNetwork}, std::pair{second, secondNetwork}}) {
    Field field = MakeField("reseau-" + std::to_string(index++), "Réseau de " + ToString(address), Notation::Address,
                            ToString(network.Network()));
    field.blockLength = length;
    const Prefix classNetwork = ClassNetwork(address);
    // With the class's own length, the class network is the right answer and not a mistake.
    if (classNetwork.Length() != length) AddMistake(field, ToString(classNetwork.Network()), Diagnoses::ClassMask);
    exercise.fields.push_back(field);
  }
  exercise.statement = ToString(first) + " et " + ToString(second) + " sont-elles dans le même " + PrefixText(length) +
                       " ? Donner aussi le réseau de chacune.";
  // The three rows share one set of roles, taken from the first address and the length.
  const BitRoles roles = FillBitRoles(ClassOfBits(first), length);
  exercise.solution.push_back(BitsStep{
      {{ToString(first), first.Value()}, {ToString(second), second.Value()}, {"masque", firstNetwork.Mask()}}, roles});
  const int differing = std::countl_zero(first.Value() ^ second.Value()) + 1;
  exercise.solution.push_back(TextStep{
      answer
          ? "les " + std::to_string(length) + " premiers bits sont les mêmes : même réseau, " + ToString(firstNetwork)
          : "le bit n° " + std::to_string(differing) + " diffère, parmi les " + std::to_string(length) +
                " premiers : deux réseaux, " + ToString(firstNetwork) + " et " + ToString(secondNetwork)});
  return exercise;
}

}  // namespace ventrolis::training::detail
