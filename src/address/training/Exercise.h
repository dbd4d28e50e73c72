// One exercise: its statement, the fields the learner fills in with their
// key and the known mistakes each field may show, and its solution.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "address/plan/Plan.h"
#include "address/training/Kinds.h"
#include "address/training/Steps.h"
#include "address/value/Ip.h"

namespace ventrolis::training {

// How a field's answer is read (AnswerText.h).
enum class Notation : std::uint8_t {
  Address,       // IPv4: dotted, binary in groups of eight, hexadecimal; « aucun » where there is none
  Mask,          // the same, or /n
  Length,        // /n or n
  Count,         // decimal digits, grouped or not
  YesNo,         // oui or non
  ClassLetter,   // A to E
  AddressSpace,  // a block's name, with or without its RFC
  Binary,        // the conversion kind's notations, of an octet or an address
  Hexadecimal,
  Decimal,
  Network,      // a.b.c.d/n
  Networks,     // networks joined by commas or blanks, in any order
  Address6,     // any IPv6 notation
  Short6,       // RFC 5952's form, written as it must be
  Expanded6,    // eight groups of four digits
  InterfaceId,  // four groups, the last 64 bits
  Zone,         // a reverse DNS zone
};

// A wrong answer the field knows the cause of.
struct Mistake {
  std::string value;  // as the key is written; compared through AnswerText's Canonical
  std::string diagnosis;
};

struct Field {
  std::string id;     // as an answers file names it: `broadcast`, `LAN.reseau`
  std::string label;  // as the window shows it: « Broadcast », « LAN : réseau »
  Notation notation = Notation::Address;
  std::string answer;  // the key, as the program writes it
  std::vector<Mistake> mistakes;
  // Other canonical answers that are right as well (an address space named
  // without its RFC).
  std::vector<std::string> alsoRight;
  // Binary, Hexadecimal, Decimal: 8 for an octet, 32 for an address.
  int width = 32;
  // A network's address of this length: an answer off the length's block
  // boundary is told so. -1: none.
  int blockLength = -1;
};

// What a VLSM answer is checked against beyond its fields: the network, the
// needs as given, and the options asked. The fields are five a need, in the
// needs' order: réseau, longueur, première, dernière machine, broadcast.
struct PlanKey {
  Prefix network;
  std::vector<Need> needs;
  PlanOptions options;
};
inline constexpr std::size_t PlanFieldsPerNeed = 5;

struct Exercise {
  int number = 1;  // from 1 in its series
  Kind kind = Kind::Mask;
  std::string statement;
  std::vector<Field> fields;
  Solution solution;
  std::shared_ptr<const PlanKey> plan;  // for a VLSM exercise
};

}  // namespace ventrolis::training
