// The main window's calculations as pure functions: each takes the field
// texts a tab reads and returns every text it shows, where it stops, and the
// result it keeps. Check(...) is a tab's silent check, Calculate(...) its
// calculation. Messages in French are the window's: a calculation names them
// by its stop, with the values they quote.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "address/calc/ClassTable.h"
#include "address/value/Ip.h"

namespace ventrolis {

// The count the mask is computed from: hosts per subnet or subnets.
enum class RequestKind { Hosts, Subnets };
// Where the subnet calculator reads its mask: the four octets or the prefix.
enum class MaskSource { Octets, Prefix };
enum class ClassChoice { Default, ClassA, ClassB, ClassC, Supernet };

// Four octet fields, first octet first.
using OctetTexts = std::array<std::string, 4>;
// The texts a check writes back into the fields it repairs, and only those.
using FieldRepairs = std::array<std::optional<std::string>, 4>;

struct ClassInputs {
  ClassChoice choice = ClassChoice::Default;
  std::string supernetPrefix;  // the prefix field, "/nn"
};

// The class-table row a choice names; for a supernet, empty when the prefix
// names no row.
std::optional<int> ChooseClassRow(const ClassInputs& inputs, int defaultRow);

// A calculation's result kept for the subnet list.
struct KeptResult {
  Address address;
  Address mask;
  int classRow = 0;
  constexpr bool operator==(const KeptResult&) const = default;
};

// ---- mask calculator

struct MaskInputs {
  OctetTexts address;
  ClassInputs classChoice;
  RequestKind requestKind = RequestKind::Hosts;
  std::string hostCount;
  std::string subnetCount;
};

// Both count lists blank, spaces aside.
bool NoCountGiven(std::string_view hostCount, std::string_view subnetCount);

struct MaskCheck {
  FieldRepairs address;
  bool badSupernet = false;
  bool passes = true;
};
MaskCheck Check(const MaskInputs& inputs);

enum class MaskStop {
  None,
  NoCount,        // warning, on the host count list
  BadAddress,     // warning, on address field badField
  BadSupernet,    // in the subnet count field
  ReservedClass,  // only the names and bit roles
  BadCount,       // in the requested count's field
  TooLargeCount,  // in the requested count's field, quoting the class and maximum
};

struct MaskCalculation {
  MaskStop stop = MaskStop::None;
  int badField = 0;
  // From BadSupernet on: the address as the octet fields write it back.
  OctetTexts address;
  // From ReservedClass on.
  std::optional<int> classRow;
  std::string_view defaultClass;
  std::string_view chosenClass;
  std::int32_t maximum = 0;
  // TooLargeCount: the row that takes the count, one choice away (below).
  std::optional<int> answeringRow;
  // ReservedClass and a result: the bit roles to show.
  std::optional<BitRoles> bitRoles;
  // A result.
  OctetTexts mask;
  std::string prefix;
  std::string subnets;
  std::string hosts;
  std::optional<KeptResult> kept;

  // A stop past the address reading leaves nothing for the list.
  bool ClearsList() const { return stop != MaskStop::NoCount && stop != MaskStop::BadAddress && !kept; }
};
MaskCalculation Calculate(const MaskInputs& inputs);

// ---- subnet calculator

struct SubnetInputs {
  OctetTexts address;
  OctetTexts mask;
  std::string prefix;  // the mask's prefix field, "/nn"
  ClassInputs classChoice;
  MaskSource maskSource = MaskSource::Octets;
};

struct SubnetCheck {
  FieldRepairs address;
  FieldRepairs mask;
  bool badSupernet = false;
  bool passes = true;
};
SubnetCheck Check(const SubnetInputs& inputs);

enum class SubnetStop {
  None,
  BadAddress,         // warning, on address field badField
  BadSupernet,        // in the hosts field
  ReservedClass,      // the class name in the subnets field
  UnreadablePrefix,   // nothing shown
  BadPrefix,          // in the hosts field
  BadFirstMaskOctet,  // in the hosts field
  BadMaskOctet,       // warning, on mask field badField
  BadLastMaskOctet,   // in the hosts field, the list kept
  NotContiguous,      // in the hosts field
  BelowClass,         // in the hosts field, quoting the class and its bits
};

// Where the address stands in its subnet.
enum class HostPosition { Host, SubnetAddress, BroadcastAddress };

struct SubnetCalculation {
  SubnetStop stop = SubnetStop::None;
  int badField = 0;
  // From BadSupernet on.
  OctetTexts address;
  // From ReservedClass on.
  std::optional<int> classRow;
  // Once the mask is read: the mask as its octet fields write it back.
  std::optional<OctetTexts> mask;
  // BelowClass: the row that takes the mask, one choice away: after a
  // supernet, the supernet with the longest prefix its field takes; after a
  // class, the class of C, B and A with the most network bits. Empty when no
  // row fits.
  std::optional<int> answeringRow;
  // A result.
  std::string prefix;
  OctetTexts subnet;
  OctetTexts broadcast;
  std::string subnets;
  std::string hosts;
  std::string hostNumber;
  HostPosition hostPosition = HostPosition::Host;
  std::optional<KeptResult> kept;

  bool ClearsList() const {
    switch (stop) {
      case SubnetStop::None:
      case SubnetStop::BadAddress:
      case SubnetStop::UnreadablePrefix:
      case SubnetStop::BadMaskOctet:
      case SubnetStop::BadLastMaskOctet:
        return false;
      default:
        return true;
    }
  }
};
SubnetCalculation Calculate(const SubnetInputs& inputs);

// ---- address converter

struct DecimalAddressInputs {
  OctetTexts octets;
};
struct HexAddressInputs {
  std::string hex;
};
struct BinaryAddressInputs {
  OctetTexts octets;
};

// The address in the three notations; the converter writes all but the one
// it read.
struct AddressConversion {
  bool converted = false;
  int badField = 0;  // not converted: the decimal or binary field warned about
  Address address;
  OctetTexts decimal;
  std::string hex;
  OctetTexts binary;
};
FieldRepairs Check(const DecimalAddressInputs& inputs);
bool Check(const HexAddressInputs& inputs);
bool Check(const BinaryAddressInputs& inputs);
AddressConversion Calculate(const DecimalAddressInputs& inputs);
AddressConversion Calculate(const HexAddressInputs& inputs);
AddressConversion Calculate(const BinaryAddressInputs& inputs);

// ---- mask converter

struct DottedMaskInputs {
  OctetTexts octets;
};
struct PrefixMaskInputs {
  std::string prefix;  // "/nn"
};
struct WildcardInputs {
  OctetTexts octets;
};

// Why the dotted mask's check refuses it.
enum class MaskCheckStop {
  None,
  BadOctet,       // an octet that is no number from 0 to 255
  OutOfRange,     // a mask outside /1../31: a first octet 0, a last octet 255
  NotContiguous,  // a one after a zero
};

struct DottedMaskCheck {
  OctetTexts octets;  // the texts the check writes back
  bool passes = true;
  MaskCheckStop stop = MaskCheckStop::None;
  int badField = 0;  // the first octet refused; 0 for a mask not contiguous
  // The mask as it was read, each octet without its blanks and full stops,
  // joined by full stops: what a refusal quotes.
  std::string typed;
};
DottedMaskCheck Check(const DottedMaskInputs& inputs);
bool Check(const PrefixMaskInputs& inputs);

enum class MaskConversionStop {
  None,
  NoPrefix,       // nothing shown
  BadFirstOctet,  // warning, on the first octet
  BadOctet,       // warning, on field badField
  NotContiguous,  // warning, on the first octet
  BadPrefix,      // warning, on the prefix
  BadWildcard,    // warning, on the first wildcard octet: its mask is outside /1../31
};

struct MaskConversion {
  MaskConversionStop stop = MaskConversionStop::None;
  int badField = 0;
  int length = 0;
  OctetTexts octets;
  std::string prefix;
  OctetTexts wildcard;
};
MaskConversion Calculate(const DottedMaskInputs& inputs);
MaskConversion Calculate(const PrefixMaskInputs& inputs);
// A wildcard stands for the mask it flips; its octets are any 0-255, the mask
// it gives is held to the typed mask's /1../31.
MaskConversion Calculate(const WildcardInputs& inputs);

// ---- texts of values

// The octet fields of an address that do not read as octets, reset to "0  ".
FieldRepairs RepairAddress(const OctetTexts& address);
// True when any field is repaired.
bool Repairs(const FieldRepairs& repairs);

// The four octet fields as an address; at the first bad field, empty and its
// index in badField.
std::optional<Address> ReadAddress(const OctetTexts& fields, int& badField);

std::string PrefixText(int length);
// Octets as result fields show them: no padding.
OctetTexts ResultOctets(Address address);
// Octets as octet fields show them: padded to three characters.
OctetTexts FieldOctets(Address address);

}  // namespace ventrolis
