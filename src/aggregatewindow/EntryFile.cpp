#include "aggregatewindow/EntryFile.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <string>
#include <string_view>

#include "address/text/Chars.h"

namespace ventrolis {

namespace {

// Text read between two looks at a cancel.
constexpr std::size_t ReadPiece = 1 << 20;
// How long a pipe is waited for between two looks at a cancel.
constexpr int PipeWaitMs = 50;

// A descriptor closed with its scope.
class TFd {
 public:
  explicit TFd(int fd) : fd_(fd) {}
  ~TFd() {
    if (fd_ >= 0) ::close(fd_);
  }
  TFd(const TFd&) = delete;
  TFd& operator=(const TFd&) = delete;
  int Get() const { return fd_; }

 private:
  int fd_;
};

EntryFileReadHandler& ReadHandler() {
  static EntryFileReadHandler handler;
  return handler;
}

ssize_t ReadPieceOf(int fd, char* buffer, std::size_t size) {
  return ReadHandler() ? ReadHandler()(fd, buffer, size) : ::read(fd, buffer, size);
}

}  // namespace

void SetEntryFileReadHandler(EntryFileReadHandler handler) { ReadHandler() = std::move(handler); }

std::uint64_t BytesToRead(const QString& path) {
  const QFileInfo info(path);
  return info.isFile() ? static_cast<std::uint64_t>(info.size()) : 0;
}

// The file is read whole and checked to be text; its lines are read as
// entries as they come, in case it proves too long for the box. Opened without
// waiting: a pipe is then waited for, with a look at a cancel now and then.
TEntryFile ReadEntryFile(const QString& path, const KeepGoing& keepGoing) {
  using Outcome = TEntryFile::Outcome;
  TEntryFile result;
  const TFd fd(::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  if (fd.Get() < 0) return result;
  Utf8Check check;
  EntryReader reader(result.entries);
  std::string text;
  std::uint64_t lines = 0, bytes = 0;
  const auto fitsBox = [&] { return lines <= BoxLineLimit && bytes <= BoxByteLimit; };
  std::string buffer(ReadPiece, '\0');
  for (bool whole = false; !whole;) {
    pollfd ready{fd.Get(), POLLIN, 0};
    if (!keepGoing(bytes)) return result;
    // Read only once told: a pipe without a writer yet reads as ended.
    const int told = ::poll(&ready, 1, PipeWaitMs);
    if (told == 0 || (told < 0 && errno == EINTR)) continue;
    const ssize_t got = ReadPieceOf(fd.Get(), buffer.data(), buffer.size());
    if (got < 0 && (errno == EAGAIN || errno == EINTR)) continue;
    if (got < 0) return result;
    const std::string_view piece(buffer.data(), static_cast<std::size_t>(got));
    whole = piece.empty();
    // Text: UTF-8 without a NUL, which no line of entries holds.
    if (!check.Feed(piece) || piece.find('\0') != std::string_view::npos || (whole && !check.Complete())) {
      result.outcome = Outcome::NotText;
      return result;
    }
    bytes += piece.size();
    lines += static_cast<std::uint64_t>(std::count(piece.begin(), piece.end(), '\n'));
    if (!reader.Error()) reader.Feed(piece);
    if (fitsBox())
      text += piece;
    else if (!text.empty())
      std::string().swap(text);
    // Too long for the box and a bad line already met: the rest changes nothing.
    if (!fitsBox() && reader.Error()) break;
  }
  if (!reader.Error()) reader.Finish();
  if (fitsBox()) {
    result.outcome = Outcome::Text;
    result.text = QString::fromUtf8(text);
    if (result.text.startsWith(QChar(0xFEFF))) result.text.remove(0, 1);
    result.entries = {};
  } else if (reader.Error()) {
    result.outcome = Outcome::BadLine;
    result.bad = reader.Error();
  } else {
    result.outcome = Outcome::Entries;
    result.entries.Compact();
  }
  return result;
}

}  // namespace ventrolis
