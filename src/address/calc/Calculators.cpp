/*
 * Turns the field texts of a mask calculator and a subnet calculator into the texts of a result,
 * or into a stop that tells where the work ended. Both calculations go in the same order: the
 * address, the class-table row, the count or mask, then the figures derived from the mask's length
 * and the row's network bits. They return at the first refusal and leave in the result what was
 * filled in so far, so the order of the steps decides which stop is reported. The checks instead
 * go through their fields to the end and gather repairs; a calculation does not call them and
 * reads the texts again itself.
 */
#include "address/calc/Calculators.h"

#include "address/text/FieldLimits.h"
#include "address/text/NumberText.h"

namespace ventrolis {

namespace {

const std::string BlankOctet = "0  ";
const std::string FullOctet = "255";

// 2^exponent in 32 bits as the counts were always shown: 1 for an exponent
// of 0 or less, 0 for 32.
std::uint32_t WrappedPowerOfTwo(int exponent) {
  if (exponent <= 0) return 1;
  // The shift is made in 64 bits because shifting a 32-bit value by 32 is undefined; the cast then
  // drops bit 32, which gives the 0. Larger exponents are held to 32 for the same answer.
  return static_cast<std::uint32_t>(std::uint64_t{1} << (exponent > 32 ? 32 : exponent));
}

bool IsBadSupernet(const ClassInputs& inputs) {
  // A prefix that does not read is tested as 0, so limits that start above 0 refuse it like any
  // prefix out of range.
  return inputs.choice == ClassChoice::Supernet &&
         !FieldLimits.SupernetPrefix.Contains(ReadPrefix(inputs.supernetPrefix).value_or(0));
}

// The largest count the row accepts for the kind of count requested.
Limits CountLimits(const ipclass& row, RequestKind kind) {
  // Class C, with 8 host bits, takes up to 254 hosts or 128 subnets.
  return {FieldLimits.Count.Low, kind == RequestKind::Hosts ? row.MaxHosts : row.MaxSubnets};
}

// The subnet calculator's mask from the source the inputs name; on a bad
// mask, empty with the stop in result.
std::optional<Address> ReadSubnetMask(const SubnetInputs& inputs, SubnetCalculation& result) {
  // Returns empty so that a refusal is one return statement; the caller finds the reason already
  // written in result.
  const auto stop = [&result](SubnetStop stop, int field = 0) -> std::optional<Address> {
    result.stop = stop;
    result.badField = field;
    return std::nullopt;
  };
  if (inputs.maskSource == MaskSource::Prefix) {
    const auto prefix = ReadPrefix(inputs.prefix);
    if (!prefix) return stop(SubnetStop::UnreadablePrefix);
    if (!FieldLimits.SubnetPrefix.Contains(*prefix)) return stop(SubnetStop::BadPrefix);
    return Address(MaskOfLength(*prefix));
  }
  // The outer octets have limits and stops of their own, so they are read apart from the middle
  // two. Reading goes left to right and the first bad octet is the one reported.
  const auto first = ReadOctet(inputs.mask[0], FieldLimits.FirstMaskOctet);
  if (!first) return stop(SubnetStop::BadFirstMaskOctet);
  std::uint32_t value = static_cast<std::uint32_t>(*first);
  for (std::size_t i = 1; i <= 2; ++i) {
    const auto octet = ReadOctet(inputs.mask[i]);
    if (!octet) return stop(SubnetStop::BadMaskOctet, static_cast<int>(i));
    value = value << 8 | static_cast<std::uint32_t>(*octet);
  }
  const auto last = ReadOctet(inputs.mask[3], FieldLimits.LastMaskOctet);
  if (!last) return stop(SubnetStop::BadLastMaskOctet, 3);
  return Address(value << 8 | static_cast<std::uint32_t>(*last));
}

// Where a row refuses what was asked, the row one choice would answer with:
// after a supernet, the supernet with the longest prefix the supernet field
// takes that fits; after a class, the class of C, B and A with the most
// network bits that fits. Empty when none does.
template <class Fits>
std::optional<int> AnsweringRow(int refusingRow, Fits fits) {
  if (refusingRow > FirstSupernetRow) {
    // Going down from the longest prefix makes the first fit the longest one. The refusing row may
    // be tried again, but both callers pass the test it has just failed.
    for (int prefix = FieldLimits.SupernetPrefix.High; prefix >= FieldLimits.SupernetPrefix.Low; --prefix)
      if (fits(ClassRow(prefix + FirstSupernetRow))) return prefix + FirstSupernetRow;
    return std::nullopt;
  }
  // For 1000 hosts refused by class C, C fails again at 254 and B answers with 65534. For a /12
  // mask, C and B have too many network bits and A answers.
  for (const int row : {ClassCRow, ClassBRow, ClassARow})
    if (fits(ClassRow(row))) return row;
  return std::nullopt;
}

}  // namespace

std::optional<Address> ReadAddress(const OctetTexts& fields, int& badField) {
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    const auto octet = ReadOctet(fields[i]);
    if (!octet) {
      badField = static_cast<int>(i);
      return std::nullopt;
    }
    value = value << 8 | static_cast<std::uint32_t>(*octet);
  }
  return Address(value);
}

std::string PrefixText(int length) {
  std::string text = "/";
  text += std::to_string(length);
  return text;
}

OctetTexts ResultOctets(Address address) {
  OctetTexts texts;
  for (std::size_t i = 0; i < texts.size(); ++i) texts[i] = std::to_string(address.Octet(static_cast<int>(i)));
  return texts;
}

OctetTexts FieldOctets(Address address) {
  OctetTexts texts;
  for (std::size_t i = 0; i < texts.size(); ++i) texts[i] = OctetText(address.Octet(static_cast<int>(i)));
  return texts;
}

std::optional<int> ChooseClassRow(const ClassInputs& inputs, int defaultRow) {
  switch (inputs.choice) {
    case ClassChoice::ClassA:
      return ClassARow;
    case ClassChoice::ClassB:
      return ClassBRow;
    case ClassChoice::ClassC:
      return ClassCRow;
    case ClassChoice::Supernet: {
      // A prefix field without digits names no row either.
      const auto prefix = ReadPrefix(inputs.supernetPrefix);
      // ClassRow indexes the table without a bounds check, so this limit must keep prefix + 5
      // within its 37 rows; /22 gives row 27. The silent checks use SupernetPrefix, a separate
      // limit.
      if (!prefix || !FieldLimits.ClassRowPrefix.Contains(*prefix)) return std::nullopt;
      return *prefix + FirstSupernetRow;
    }
    case ClassChoice::Default:
      break;
  }
  return defaultRow;
}

bool NoCountGiven(std::string_view hostCount, std::string_view subnetCount) {
  return RemoveSpaces(hostCount).empty() && RemoveSpaces(subnetCount).empty();
}

FieldRepairs RepairAddress(const OctetTexts& address) {
  FieldRepairs repairs;
  for (std::size_t i = 0; i < address.size(); ++i)
    if (!ReadOctet(address[i])) repairs[i] = BlankOctet;
  return repairs;
}

bool Repairs(const FieldRepairs& repairs) {
  // Tests whether a text is present, not what it holds: a reset to an empty text would count as a
  // repair too.
  for (const auto& text : repairs)
    if (text) return true;
  return false;
}

MaskCheck Check(const MaskInputs& inputs) {
  MaskCheck check;
  check.address = RepairAddress(inputs.address);
  check.passes = !Repairs(check.address);
  check.badSupernet = IsBadSupernet(inputs.classChoice);
  if (check.badSupernet) check.passes = false;
  // A missing count clears passes without a flag of its own, unlike a bad supernet.
  if (NoCountGiven(inputs.hostCount, inputs.subnetCount)) check.passes = false;
  return check;
}

MaskCalculation Calculate(const MaskInputs& inputs) {
  MaskCalculation result;
  // Stops only when both lists are empty; if just the requested one is, its text goes on to
  // ParseInt below.
  if (inputs.subnetCount.empty() && inputs.hostCount.empty()) {
    result.stop = MaskStop::NoCount;
    return result;
  }
  const auto address = ReadAddress(inputs.address, result.badField);
  if (!address) {
    result.stop = MaskStop::BadAddress;
    return result;
  }
  result.address = FieldOctets(*address);

  const int defaultRow = ClassOfBits(*address);
  const auto row = ChooseClassRow(inputs.classChoice, defaultRow);
  if (!row) {
    result.stop = MaskStop::BadSupernet;
    return result;
  }
  const ipclass& cls = ClassRow(*row);
  result.classRow = row;
  result.defaultClass = ClassRow(defaultRow).Name;
  result.chosenClass = cls.Name;
  if (cls.IsReserved()) {
    result.stop = MaskStop::ReservedClass;
    // The length 1 has no effect, as FillBitRoles tests for a reserved row before it looks at the
    // length.
    result.bitRoles = FillBitRoles(*row, 1);
    return result;
  }

  const bool hosts = inputs.requestKind == RequestKind::Hosts;
  const auto count = ParseInt(hosts ? inputs.hostCount : inputs.subnetCount);
  if (!count) {
    result.stop = MaskStop::BadCount;
    return result;
  }
  const Limits limits = CountLimits(cls, inputs.requestKind);
  if (!limits.Contains(*count)) {
    result.stop = MaskStop::TooLargeCount;
    result.maximum = limits.High;
    result.answeringRow = AnsweringRow(
        *row, [&](const ipclass& other) { return CountLimits(other, inputs.requestKind).Contains(*count); });
    return result;
  }
  // In class C, 50 hosts need 52 addresses, so 6 host bits and a /26: 4 subnets of 62 hosts.
  // Asking for 5 subnets takes 3 subnet bits and a /27: 8 subnets of 30. The count limit above
  // keeps the mask from being shorter than the row's network bits.
  const Address mask = hosts ? MaskForHosts(*count) : MaskForSubnets(*count, *row);
  const int length = MaskLength(mask);
  result.mask = ResultOctets(mask);
  result.prefix = PrefixText(length);
  result.subnets = std::to_string(WrappedPowerOfTwo(length - cls.NetBits));
  result.hosts = std::to_string(WrappedPowerOfTwo(32 - length) - 2u);
  // Set on a full result alone; ClearsList reads its absence, past the address, as nothing left to
  // list.
  result.kept = KeptResult{*address, mask, *row};
  result.bitRoles = FillBitRoles(*row, length);
  return result;
}

SubnetCheck Check(const SubnetInputs& inputs) {
  SubnetCheck check;
  // A copy, so that an empty last octet can be filled in before the octets are tested. Its reset
  // is recorded without clearing passes, and repair leaves that reset in place when the text
  // reads.
  OctetTexts mask = inputs.mask;
  // An empty last octet is read as 0 rather than refused.
  if (RemoveDots(RemoveSpaces(mask[3])).empty()) check.mask[3] = mask[3] = BlankOctet;
  const auto repair = [&check](const std::string& text, std::optional<std::string>& reset, const std::string& to) {
    if (ReadOctet(text)) return;
    reset = to;
    check.passes = false;
  };
  check.address = RepairAddress(inputs.address);
  if (Repairs(check.address)) check.passes = false;
  // Bad octets fall back towards 255.255.255.0. The octets are tested even when the mask comes
  // from the prefix, and neither the narrower outer limits nor contiguity is looked at here.
  for (std::size_t i = 0; i < 3; ++i) repair(mask[i], check.mask[i], FullOctet);
  repair(mask[3], check.mask[3], BlankOctet);
  check.badSupernet = IsBadSupernet(inputs.classChoice);
  if (check.badSupernet) check.passes = false;
  return check;
}

SubnetCalculation Calculate(const SubnetInputs& inputs) {
  SubnetCalculation result;
  const auto address = ReadAddress(inputs.address, result.badField);
  if (!address) {
    result.stop = SubnetStop::BadAddress;
    return result;
  }
  result.address = FieldOctets(*address);

  const auto row = ChooseClassRow(inputs.classChoice, ClassOfBits(*address));
  if (!row) {
    result.stop = SubnetStop::BadSupernet;
    return result;
  }
  const ipclass& cls = ClassRow(*row);
  result.classRow = row;
  if (cls.IsReserved()) {
    result.stop = SubnetStop::ReservedClass;
    return result;
  }
  const auto mask = ReadSubnetMask(inputs, result);
  // ReadSubnetMask has already set the stop and the bad field.
  if (!mask) return result;
  result.mask = FieldOctets(*mask);
  // Must come before MaskLength: a single length describes a mask only when its ones are unbroken.
  if (!IsContiguousMask(*mask)) {
    result.stop = SubnetStop::NotContiguous;
    return result;
  }
  const int length = MaskLength(*mask);
  // Without this stop the subnet bits would be negative and WrappedPowerOfTwo would report 1
  // subnet.
  if (length < cls.NetBits) {
    result.stop = SubnetStop::BelowClass;
    result.answeringRow = AnsweringRow(*row, [length](const ipclass& other) { return other.NetBits <= length; });
    return result;
  }

  const std::uint32_t hostMask = ~mask->Value();
  result.prefix = PrefixText(length);
  result.subnet = ResultOctets(Address(address->Value() & mask->Value()));
  result.broadcast = ResultOctets(Address(address->Value() | hostMask));
  const std::uint32_t hostsInSubnet = WrappedPowerOfTwo(32 - length);
  result.subnets = std::to_string(WrappedPowerOfTwo(length - cls.NetBits));
  result.hosts = std::to_string(hostsInSubnet - 2u);
  const std::uint32_t host = address->Value() & hostMask;
  result.hostNumber = std::to_string(static_cast<std::int32_t>(host));
  // In a /32 the one address is both: the broadcast is named.
  if (host == 0) result.hostPosition = HostPosition::SubnetAddress;
  // The last host number has all host bits set, 63 in a /26. In a /31, host 0 is the subnet
  // address and host 1 the broadcast, so no plain host is left.
  if (host == hostsInSubnet - 1u) result.hostPosition = HostPosition::BroadcastAddress;
  result.kept = KeptResult{*address, *mask, *row};
  return result;
}

}  // namespace ventrolis
