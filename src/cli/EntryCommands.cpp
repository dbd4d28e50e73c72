// The commands on lists of entries of both families: a range in blocks
// (`--plage`), the exact summary (`--resume`) and the covering network
// (`--englobant`) of files and standard input.
#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <optional>
#include <string>
#include <vector>

#include "address/aggregate/Aggregate.h"
#include "address/text/InputText.h"
#include "address/value/Family.h"
#include "address/value/Ip.h"
#include "address/value/Ip6.h"
#include "cli/Common.h"

namespace ventrolis::cli {

namespace {

// Writes the text straight into the output's buffer: Room is asked for the longest prefix of the
// family plus the newline, and Advance is given the end actually reached. When the output has
// stopped, the block is dropped, which lets callers hand over all their blocks without testing.
template <class P>
void AppendPrefix(Output& out, const P& block) {
  if (out.Stopped()) return;
  char* end = WritePrefix(out.Room(Family<decltype(block.Addr())>::PrefixMaxLength + 1), block);
  *end++ = '\n';
  out.Advance(end);
}

// Callers name P themselves, since it cannot be deduced through the conversion of a container to a
// span.
template <class P>
void AppendPrefixes(Output& out, std::span<const P> blocks) {
  for (const P& block : blocks) AppendPrefix(out, block);
}

// The IPv6 text is parsed a second time only for the parser's reason, which the entry line does
// not give. Both branches return either nothing or a text that starts with " : ".
std::string RangeFault(std::string_view text) {
  return IsIpv6(text) ? Fault6(ParseRange6(text).Reason()) : Fault(text);
}

// Appends the entries of one file ("-": standard input); a message when it
// cannot be read or holds a bad line.
std::optional<std::string> ReadEntries(const Io& io, std::string_view name, EntryUnion& entries) {
  const bool isStdin = name == "-";
  const int fd = isStdin ? io.in : open(std::string(name).c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return ReadFailure(name, errno);
  EntryReader reader(entries);
  std::vector<char> buffer(std::size_t{1} << 20);
  int error = 0;
  bool good = true;
  while (good) {
    const ssize_t got = read(fd, buffer.data(), buffer.size());
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) error = errno;
    if (got <= 0) break;
    good = reader.Feed({buffer.data(), static_cast<std::size_t>(got)});
  }
  if (!isStdin) close(fd);
  if (error != 0) return ReadFailure(name, error);
  if (good && reader.Finish()) return std::nullopt;
  const BadEntryLine& bad = *reader.Error();
  return (isStdin ? std::string("entrée standard") : SafeInput(name)) + ", ligne " + std::to_string(bad.line) + " : " +
         bad.Reason();
}

// Folded as they are read: the memory follows the union of the entries, not
// their count. Folded whole before a line is written, so that memory running
// out leaves the output empty.
std::optional<std::string> ReadAllEntries(const Io& io, Args files, EntryUnion& entries) {
  constexpr std::array<std::string_view, 1> StandardInput{"-"};
  for (const std::string_view name : files.empty() ? Args(StandardInput) : files) {
    if (auto problem = ReadEntries(io, name, entries)) return problem;
  }
  entries.Fold();
  return std::nullopt;
}

// « 0 adresse », « 1 adresse », « 2 adresses », exact to 2^128 - 2.
std::string OutsideText(U128 count) {
  char digits[Count128MaxLength];
  return std::string(digits, WriteDecimal(digits, count)) + (count <= U128(1) ? " adresse" : " adresses");
}

// The count goes on a line starting with #, which a list ignores, so the answer can be read back
// as a list. For 2001:db8::1 and 2001:db8::2 covered by 2001:db8::/126, 4 addresses less 2 give "#
// 2 adresses hors de la liste".
template <class P>
void AppendCover(Output& out, const P& network, const std::string& outside) {
  out.Append(ToString(network) + "\n# " + outside + " hors de la liste\n");
}

}  // namespace

int RunRange(const Io& io, Args args) {
  const EntryLine parsed = ParseEntryLine(args[0]);
  const bool isRange = args[0].find('-') != std::string_view::npos;
  if (isRange && (parsed.kind == EntryLineKind::Reversed || parsed.kind == EntryLineKind::Mixed))
    return Refuse(io, BadEntryLine{0, std::string(args[0]), parsed.kind}.Reason());
  if (!isRange || parsed.kind != EntryLineKind::Entry)
    return Refuse(io, Quoted(args[0]) + " n'est pas une plage (DÉBUT-FIN)" + RangeFault(args[0]) + ".");
  if (parsed.ipv6) {
    AppendPrefixes<Prefix6>(io.out, RangeToPrefixes(parsed.range6));
  } else {
    AppendPrefixes<Prefix>(io.out, RangeToPrefixes(parsed.range));
  }
  return Finish(io);
}

// IPv4 blocks first, then IPv6 blocks, each family in address order.
int RunSummary(const Io& io, Args files) {
  EntryUnion entries;
  if (auto problem = ReadAllEntries(io, files, entries)) return Refuse(io, std::move(*problem));
  ForEachSummaryBlock(entries.ipv4, [&](const Prefix& block) { AppendPrefix(io.out, block); });
  ForEachSummaryBlock(entries.ipv6, [&](const Prefix6& block) { AppendPrefix(io.out, block); });
  return Finish(io);
}

// One network per family present, IPv4 first.
int RunCovering(const Io& io, Args files) {
  EntryUnion entries;
  if (auto problem = ReadAllEntries(io, files, entries)) return Refuse(io, std::move(*problem));
  if (entries.Empty()) return Refuse(io, "aucune entrée.");
  if (const auto cover = Covering(entries.ipv4)) AppendCover(io.out, cover->network, AddressCount(cover->outside));
  if (const auto cover = Covering(entries.ipv6)) AppendCover(io.out, cover->network, OutsideText(cover->outside));
  return Finish(io);
}

}  // namespace ventrolis::cli
