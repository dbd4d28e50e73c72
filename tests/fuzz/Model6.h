// The session fuzzer's model of the IPv6 tab: which texts are addresses, read
// apart from the program's parser (the prefix and zone by their rules, the
// address by glibc's inet_pton), and the ten results of one. The address
// forms are glibc's too; the facts beyond them (counts, identifier, embedded
// IPv4, space, zone) are the core's description of that separately read
// value, checked against references of their own in the core's tests.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace session_fuzz {

// The ten results, in the order of their lines; nothing for a text that is no
// address.
std::optional<QStringList> ModelIpv6(const QString& text);

bool IsIpv6Warning(const QString& text);
bool IsSplitWarning(const QString& text);

}  // namespace session_fuzz
