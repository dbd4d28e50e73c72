// The class table every calculation works relative to, the class of an
// address, the two mask builders and the role of each address bit.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "address/value/Ip.h"

namespace ventrolis {

// One row of the class table.
struct ipclass {
  std::int32_t Index = 0;
  std::string_view Name;
  std::int32_t NetBits = 0;
  std::int32_t HostBits = 0;
  std::int32_t MaxHosts = 0;
  std::int32_t MaxSubnets = 0;
  std::uint8_t FirstOctetMin = 0;
  std::uint8_t FirstOctetMax = 0;
  // Rows 4 and 5: no network bits, no hosts, no subnets.
  bool Reserved = false;

  constexpr bool IsReserved() const { return Reserved; }
};

inline constexpr int ClassRowCount = 37;
inline constexpr int ClassARow = 1;
inline constexpr int ClassBRow = 2;
inline constexpr int ClassCRow = 3;
inline constexpr int FirstSupernetRow = 5;  // row of supernet /n is n + 5
inline constexpr std::string_view ReservedClassName = "Réservée";

namespace detail {

// "Supernet /n" for n = 1..31, kept in static storage for the table's names.
struct SupernetNameText {
  std::array<char, 12> text{};
  std::size_t length = 0;
};

constexpr std::array<SupernetNameText, 32> MakeSupernetNames() {
  std::array<SupernetNameText, 32> names{};
  constexpr std::string_view head = "Supernet /";
  for (int n = 1; n <= 31; ++n) {
    SupernetNameText& name = names[static_cast<std::size_t>(n)];
    for (char c : head) name.text[name.length++] = c;
    if (n >= 10) name.text[name.length++] = static_cast<char>('0' + n / 10);
    name.text[name.length++] = static_cast<char>('0' + n % 10);
  }
  return names;
}

inline constexpr std::array<SupernetNameText, 32> SupernetNames = MakeSupernetNames();

constexpr ipclass MakeRow(int index, std::string_view name, int netBits, int hostBits, std::uint8_t firstMin,
                          std::uint8_t firstMax) {
  const bool reserved = netBits == 0;
  return {index,
          name,
          netBits,
          hostBits,
          reserved ? 0 : static_cast<std::int32_t>((std::int64_t{1} << hostBits) - 2),
          reserved ? 0 : static_cast<std::int32_t>(std::int64_t{1} << (hostBits - 1)),
          firstMin,
          firstMax,
          reserved};
}

constexpr std::array<ipclass, ClassRowCount + 1> MakeClassTable() {
  std::array<ipclass, ClassRowCount + 1> table{};
  table[1] = MakeRow(1, "Classe A", 8, 24, 1, 126);
  table[2] = MakeRow(2, "Classe B", 16, 16, 128, 191);
  table[3] = MakeRow(3, "Classe C", 24, 8, 192, 223);
  table[4] = MakeRow(4, ReservedClassName, 0, 24, 127, 127);
  table[5] = MakeRow(5, ReservedClassName, 0, 24, 224, 255);
  for (int n = 1; n <= 31; ++n) {
    const SupernetNameText& name = SupernetNames[static_cast<std::size_t>(n)];
    table[static_cast<std::size_t>(n + FirstSupernetRow)] =
        MakeRow(n + FirstSupernetRow, std::string_view(name.text.data(), name.length), n, 32 - n, 0, 0);
  }
  return table;
}

}  // namespace detail

// Rows 1..37 (index 0 unused). Rows 1-3 classes A-C, 4-5 reserved,
// 5 + n supernet /n, 37 always empty.
inline constexpr std::array<ipclass, ClassRowCount + 1> ClassTable = detail::MakeClassTable();

constexpr const ipclass& ClassRow(int row) { return ClassTable[static_cast<std::size_t>(row)]; }

// Colours as 0xRRGGBB.
using TColor = std::uint32_t;
inline constexpr TColor clGreen = 0x008000;
inline constexpr TColor clBlue = 0x0000FF;
inline constexpr TColor clRed = 0xFF0000;
inline constexpr TColor clFuchsia = 0xFF00FF;

// The letter and colour a bit is shown with; a reserved class's bits are
// shown "r" as network bits are, so what they are is carried apart.
struct BitRole {
  char Letter = 0;
  TColor Color = 0;
  bool Reserved = false;
  constexpr bool operator==(const BitRole&) const = default;
};
// Bit positions 1..32 at indexes 0..31, the most significant bit first.
using BitRoles = std::array<BitRole, 32>;

// Row 1-5 of the address's own class from its leading bits: 0-126 A, 127 and
// 224-255 reserved, 128-191 B, 192-223 C.
int ClassOfBits(Address address);
// Fewest host bits (at least 1) leaving count usable addresses; counts that
// are negative, zero or wrap when 2 is added give /31.
Address MaskForHosts(std::int32_t count);
// The row's network bits plus the fewest subnet bits giving count subnets,
// at most /32.
Address MaskForSubnets(std::int32_t count, int row);
// Network "r" green, subnet "s" blue, host "m" red; all "r" fuchsia for a
// reserved row. A maskLength below NetBits turns those network bits to "m".
BitRoles FillBitRoles(int row, std::int32_t maskLength);

}  // namespace ventrolis
