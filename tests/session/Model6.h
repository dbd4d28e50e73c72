// The session fuzzer's model of the IPv6 tab: which texts are addresses, read
// apart from the program's parser (the prefix and zone by their rules, the
// address by glibc's inet_pton), and the ten results of one. The address
// forms are glibc's too; the facts beyond them (counts, identifier, embedded
// IPv4, space, zone) are the model's own (Model6Facts.h).
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

#include "Model6Facts.h"

namespace session_fuzz {

// The ten results, in the order of their lines; nothing for a text that is no
// address.
std::optional<QStringList> ModelIpv6(const QString& text);

// The list « Lister les sous-réseaux » shows: the blocks of `length` bits of
// the network the address text names.
struct List6 {
  U128 network = 0;
  int networkLength = 0;
  int length = 0;
  QString networkText;

  std::uint64_t Count() const { return std::uint64_t{1} << (length - networkLength); }
  // The first address of row i's block, and the network's last address.
  U128 First(std::uint64_t i) const;
  U128 Last() const;
  // "#", the block, its first and its last address, of row i from 0.
  QStringList Row(std::uint64_t i) const;
};

// Nothing where the text is no address, or the split field's text (« /64 »)
// no length the tab lists: from the network's own to 63 bits longer, at most
// /128.
std::optional<List6> ModelList6(const QString& text, const QString& split);

bool IsIpv6Warning(const QString& text);
bool IsSplitWarning(const QString& text);

}  // namespace session_fuzz
