// A solution as structured steps, the numbers in them the core's: the window,
// the worksheets and the command line each write the same steps their way.
#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "address/calc/ClassTable.h"
#include "address/value/Ip6.h"

namespace ventrolis::training {

// A sentence of the working: « taille de bloc = 256 − 224 = 32 ».
struct TextStep {
  std::string text;
};

// 32-bit values one above the other, bit by bit in groups of eight, each bit
// in the role the mask calculator shows it in (network, subnet, host): the
// binary AND of an address and its mask, a mask beside its wildcard, the
// first and last address of a list.
struct BitsStep {
  struct Line {
    std::string label;
    std::uint32_t value = 0;
  };
  std::vector<Line> lines;
  BitRoles roles;
};

// Items in a row: the candidate boundaries of a block size.
struct ListStep {
  std::string title;
  std::vector<std::string> items;
  int marked = -1;  // the item the answer is, or -1
};

// A table: the placement of a plan, need by need.
struct TableStep {
  std::vector<std::string> columns;
  std::vector<std::vector<std::string>> rows;
};

// The eight groups of an IPv6 address without their leading zeros, and the
// run of zero groups that `::` replaces (none: runLength 0).
struct GroupsStep {
  Address6 address;
  int runStart = 0;
  int runLength = 0;
};

using Step = std::variant<TextStep, BitsStep, ListStep, TableStep, GroupsStep>;
using Solution = std::vector<Step>;

// Bits 1 to length network bits, the rest host bits: how a mask alone is shown.
BitRoles MaskRoles(int length);

}  // namespace ventrolis::training
