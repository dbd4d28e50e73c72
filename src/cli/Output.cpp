#include "cli/Output.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace ventrolis::cli {

Output::Output(int fd, std::size_t blockSize)
    : fd_(fd), blockSize_(blockSize), buffer_(new char[blockSize]), capacity_(blockSize) {}

// Flushed, the block is empty: only a text longer than the block grows it.
char* Output::MakeRoom(std::size_t n) {
  if (used_ + n > blockSize_) Flush();
  if (n > capacity_) {
    buffer_.reset(new char[n]);
    capacity_ = n;
  }
  return buffer_.get() + used_;
}

void Output::Append(std::string_view text) { Advance(std::copy(text.begin(), text.end(), Room(text.size()))); }

bool Output::Flush() {
  const char* data = buffer_.get();
  std::size_t left = stopped_ ? 0 : used_;
  used_ = 0;
  while (left > 0) {
    const ssize_t written = write(fd_, data, left);
    if (written < 0 && errno == EINTR) continue;
    if (written < 0) {
      stopped_ = true;
      // A closed pipe is the reader's choice, not a failure.
      error_ = errno == EPIPE ? 0 : errno;
      return false;
    }
    data += written;
    left -= static_cast<std::size_t>(written);
  }
  return !stopped_;
}

}  // namespace ventrolis::cli
