// A file of entries as the aggregation window takes it: read without ever
// blocking the window (a named pipe waits for its writer, and the wait is
// cancelled like the reading), checked to be UTF-8 text, and its lines folded
// as entries as they come, in case it proves too long for the box.
#pragma once

#include <sys/types.h>

#include <QString>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>

#include "address/aggregate/Aggregate.h"
#include "forms/WorkerJob.h"

namespace ventrolis {

// Files of more lines or bytes than this are held as their entries, not shown
// in the box: its text costs hundreds of bytes a line.
inline constexpr std::uint64_t BoxLineLimit = 10000;
inline constexpr std::size_t BoxByteLimit = 4 << 20;

// The file's text when the box can show it, else its entries; or why it is
// refused.
struct TEntryFile {
  enum class Outcome { Text, Entries, CannotRead, NotText, BadLine };
  Outcome outcome = Outcome::CannotRead;
  QString text;
  EntryUnion entries;  // compacted: held beside the box for long
  std::optional<BadEntryLine> bad;
};

// What the progress counts up to: the file's size, 0 for a pipe.
std::uint64_t BytesToRead(const QString& path);
// keepGoing(bytes read) between pieces; once it says no, the result is of no use.
TEntryFile ReadEntryFile(const QString& path, const KeepGoing& keepGoing);

// Replaces how the file's pieces are read (tests: memory that runs out in the
// middle of a file); an empty function restores read(2).
using EntryFileReadHandler = std::function<ssize_t(int fd, char* buffer, std::size_t size)>;
void SetEntryFileReadHandler(EntryFileReadHandler handler);

}  // namespace ventrolis
