#include "forms/FrenchNumbers.h"

namespace ventrolis {

QString FrenchNumber(std::uint64_t value) {
  constexpr QChar narrowNoBreakSpace(0x202F);
  QString digits = QString::number(value);
  if (digits.size() < 5) return digits;
  for (qsizetype at = digits.size() - 3; at > 0; at -= 3) digits.insert(at, narrowNoBreakSpace);
  return digits;
}

}  // namespace ventrolis
