/*
 * Fills the roles from the leftmost bit: at length 26, bits 0 to 25 are 'r' and bits 26 to 31 are
 * 'm'.
 */
#include "address/training/Steps.h"

namespace ventrolis::training {

BitRoles MaskRoles(int length) {
  BitRoles roles;
  for (int bit = 0; bit < 32; ++bit)
    roles[static_cast<std::size_t>(bit)] = bit < length ? BitRole{'r', clGreen} : BitRole{'m', clRed};
  return roles;
}

}  // namespace ventrolis::training
