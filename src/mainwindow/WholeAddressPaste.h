// Addresses are copied in one piece ("172.20.30.40", "10.1.0.0/16",
// "10.1.2.3 255.255.255.128", "10.1.2.3/255.255.255.128"): pasted or dropped
// on any octet field of a row, such a text fills the row, and its mask the
// tab's mask where the tab has one; then the tab calculates as when the row is
// left. An octet's digits are pasted as ever; any other text changes nothing,
// rather than leaving its first characters in one field.
#pragma once

#include <QObject>
#include <functional>
#include <optional>

#include "address/value/Ip.h"
#include "mainwindow/FieldIO.h"

namespace ventrolis {

void FillRow(const OctetFields& row, Address address);

// The mask that came with a pasted address: its length, and whether it was
// written as a prefix length or as a dotted mask (always contiguous).
struct PastedMask {
  int length = 0;
  bool dotted = false;
  Address Dotted() const { return Address(MaskOfLength(length)); }
};

// onAddress(address, its mask if one was given) fills and calculates;
// takesMask false refuses an address with a mask, for the rows that hold a
// mask. The handlers are bound to context.
void TakeWholeAddresses(QObject& context, const OctetFields& row, bool takesMask,
                        std::function<void(Address, std::optional<PastedMask>)> onAddress);

}  // namespace ventrolis
