// Standard output written in large blocks as the answer is made. A reader that
// goes away (`| head`) closes it quietly: the writer sees Stopped() and ends.
#pragma once

#include <cstddef>
#include <memory>
#include <string_view>

namespace ventrolis::cli {

class Output {
 public:
  // 256 kB: a gigabyte into a file costs fewer writes than with 64 kB blocks,
  // and the block still stays in the core's cache (1 MB blocks were slower).
  explicit Output(int fd, std::size_t blockSize = std::size_t{1} << 18);
  Output(const Output&) = delete;
  Output& operator=(const Output&) = delete;

  // Room for at least n bytes; Advance(end) then keeps what was written there.
  char* Room(std::size_t n) { return used_ + n <= blockSize_ ? buffer_.get() + used_ : MakeRoom(n); }
  void Advance(char* end) { used_ = static_cast<std::size_t>(end - buffer_.get()); }
  // Bytes the block holds before it is written out.
  std::size_t Left() const { return blockSize_ - used_; }
  void Append(std::string_view text);

  // Writes what is held; false once a write failed (error() tells why, 0
  // when the reader has gone).
  bool Flush();
  // The reader has gone or a write failed: nothing more will be written.
  bool Stopped() const { return stopped_; }
  // The system error of a failed write, 0 when none or when the pipe closed.
  int Error() const { return error_; }

 private:
  char* MakeRoom(std::size_t n);

  int fd_;
  std::size_t blockSize_;
  // Never filled beforehand: a short answer touches only the pages it
  // writes, and the block's other pages are never made.
  std::unique_ptr<char[]> buffer_;
  std::size_t capacity_;
  std::size_t used_ = 0;
  bool stopped_ = false;
  int error_ = 0;
};

}  // namespace ventrolis::cli
