// The session fuzzer's own IPv6 facts, written from the RFCs and IANA's
// registries on 128-bit integers, never from the program's routines: the
// counts, the interface identifier and its MAC, the IPv4 address carried
// inside, the address space and the reverse zone the IPv6 tab shows.
#pragma once

#include <QString>

namespace session_fuzz {

using U128 = unsigned __int128;

// The six facts beyond the address forms, in the order of the tab's fields,
// as the window writes them: counts grouped by three with U+202F, names set
// the French way.
struct Facts6 {
  QString addresses, subnets64, interfaceIdentifier, embeddedIpv4, addressSpace, reverseZone;
};
// `address` as given (host bits kept), its prefix `length`.
Facts6 ModelFacts6(U128 address, int length);

// « Espace d'adressage » of the address as given and its network, as the
// command line writes it.
QString AddressSpace6(U128 address, int length);

// The bits after the first `length`, set: the host part of a prefix.
U128 HostMask6(int length);

// The RFC 5952 text of an address (Model6.cpp).
QString Canonical6(U128 address);

}  // namespace session_fuzz
