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

namespace ventrolis {

namespace {

// Text read between two looks at a cancel.
constexpr std::size_t ReadPiece = 1 << 20;
// How long a pipe is waited for between two looks at a cancel.
constexpr int PipeWaitMs = 50;

// Bytes checked as they come: false at a NUL or at what cannot be UTF-8
// (overlong forms, surrogates and values past U+10FFFF included).
class TUtf8Check {
 public:
  bool Feed(std::string_view bytes) {
    for (const unsigned char c : bytes) {
      if (need_ > 0) {
        if (c < low_ || c > high_) return false;
        low_ = 0x80;
        high_ = 0xBF;
        --need_;
      } else if (c == 0) {
        return false;
      } else if (c >= 0x80 && !Lead(c)) {
        return false;
      }
    }
    return true;
  }
  // No sequence cut short at the end.
  bool Complete() const { return need_ == 0; }

 private:
  bool Lead(unsigned char c) {
    if (c >= 0xC2 && c <= 0xDF) {
      need_ = 1;
    } else if (c >= 0xE0 && c <= 0xEF) {
      need_ = 2;
      low_ = c == 0xE0 ? 0xA0 : 0x80;
      high_ = c == 0xED ? 0x9F : 0xBF;
    } else if (c >= 0xF0 && c <= 0xF4) {
      need_ = 3;
      low_ = c == 0xF0 ? 0x90 : 0x80;
      high_ = c == 0xF4 ? 0x8F : 0xBF;
    } else {
      return false;
    }
    return true;
  }
  int need_ = 0;
  unsigned char low_ = 0x80, high_ = 0xBF;
};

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
  TUtf8Check check;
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
    if (!check.Feed(piece) || (whole && !check.Complete())) {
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
