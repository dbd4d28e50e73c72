// Files read whole and written whole. A file is replaced by writing a
// temporary file beside it, flushing it to the disk and renaming it over the
// old one with the old one's permissions: a full disk, a read-only folder or
// a killed process leaves the old file byte for byte as it was, and no
// temporary file stays behind.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <variant>

namespace ventrolis::cli {

struct FileError {
  int error;  // errno
};

// The file's bytes; EFBIG for a file of more than limit bytes, told by its
// size before any is read or, for a pipe or a device, at its byte past limit.
std::variant<std::string, FileError> ReadWholeFile(const std::string& path, std::size_t limit);

enum class WriteMode {
  Replace,  // the file exists and is replaced
  Create,   // the file must not exist yet (EEXIST otherwise)
};

// 0, or the errno of the step that failed; nothing changed then.
int WriteWholeFile(const std::string& path, std::string_view bytes, WriteMode mode);

// The French words for a failure: « disque plein », « dossier en lecture
// seule », « fichier introuvable »...
std::string FileErrorText(int error);

}  // namespace ventrolis::cli
