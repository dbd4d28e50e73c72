// Addresses are copied in one piece ("172.20.30.40", "10.1.0.0/16"): pasted
// or dropped on any octet field of a row, such a text fills the row, and its
// prefix the tab's prefix where the tab has one; then the tab calculates as
// when the row is left. An octet's digits are pasted as ever; any other text
// changes nothing, rather than leaving its first characters in one field.
#pragma once

#include <QObject>
#include <functional>
#include <optional>

#include "address/value/Ip.h"
#include "mainwindow/FieldIO.h"

namespace ventrolis {

void FillRow(const OctetFields& row, Address address);

// onAddress(address, prefix length if one was given) fills and calculates;
// takesPrefix false refuses a prefix, for the rows that hold a mask. The
// handlers are bound to context.
void TakeWholeAddresses(QObject& context, const OctetFields& row, bool takesPrefix,
                        std::function<void(Address, std::optional<int>)> onAddress);

}  // namespace ventrolis
