/*
 * Reads a whole file into memory under a size limit, and replaces or creates one through a
 * temporary file in the same folder. A write resolves links, fills, syncs and closes the temporary
 * file, then puts it in place by a rename or a link. A return before that step leaves the cleaning
 * to the temporary file's destructor. Failures travel as errno values, which FileErrorText turns
 * into words for the user.
 */
#include "cli/FileWrite.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <vector>

namespace ventrolis::cli {

namespace {

// Closes the descriptor and removes the temporary file unless kept.
class TemporaryFile {
 public:
  explicit TemporaryFile(std::string pattern) : path_(std::move(pattern)) {
    // mkstemp writes the final name over the X's inside path_ itself, so Path() gives the real
    // file. When it fails there is no file, and the cleared path leaves the destructor nothing to
    // unlink.
    fd_ = mkstemp(path_.data());
    if (fd_ < 0) path_.clear();
  }
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;
  ~TemporaryFile() {
    Close();
    if (!path_.empty()) unlink(path_.c_str());
  }
  int Fd() const { return fd_; }
  const std::string& Path() const { return path_; }
  // fd_ becomes -1 whatever close returns, so the destructor's later call does nothing.
  int Close() {
    if (fd_ < 0) return 0;
    const int status = close(fd_);
    fd_ = -1;
    return status;
  }
  void Keep() { path_.clear(); }

 private:
  std::string path_;
  int fd_ = -1;
};

int WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written < 0) return errno;
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return 0;
}

// "a/b/c" gives "a/b", "/c" gives "/" and "c" gives ".".
std::string FolderOf(const std::string& path) {
  const auto slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
  const auto slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A link is followed: the file it names is the one replaced.
std::string TargetOf(const std::string& path) {
  struct stat link {};
  if (lstat(path.c_str(), &link) != 0 || !S_ISLNK(link.st_mode)) return path;
  std::vector<char> resolved(PATH_MAX);
  // A link that leads nowhere keeps its own path: Replace then finds no file (ENOENT), and Create
  // fails at link() because the name is taken.
  if (realpath(path.c_str(), resolved.data()) == nullptr) return path;
  return resolved.data();
}

// A new file gets what the user's umask leaves of rw-rw-rw-.
mode_t NewFileMode() {
  // The mask can only be read by setting it, hence the second call that puts it back. A mask of
  // 022 gives 0644.
  const mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

// Makes the new directory entry itself durable. Failures are ignored, since the file is already in
// place.
void SyncFolder(const std::string& folder) {
  const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  fsync(fd);
  close(fd);
}

}  // namespace

std::variant<std::string, FileError> ReadWholeFile(const std::string& path, std::size_t limit) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return FileError{errno};
  struct stat status {};
  if (fstat(fd, &status) != 0 || S_ISDIR(status.st_mode)) {
    const int error = S_ISDIR(status.st_mode) ? EISDIR : errno;
    close(fd);
    return FileError{error};
  }
  std::string bytes;
  const auto size = static_cast<std::size_t>(status.st_size);
  if (S_ISREG(status.st_mode) && size > limit) {
    close(fd);
    return FileError{EFBIG};
  }
  // The spare byte lets a regular file reach its end without growing the buffer. For a pipe with
  // limit 10 the buffer goes 1, 2, 4, 8, 11, and an 11th byte read proves the file too long.
  bytes.resize(std::min(size, limit) + 1);
  std::size_t used = 0;
  for (;;) {
    if (used == bytes.size()) {
      if (bytes.size() > limit) break;
      bytes.resize(std::min(bytes.size() * 2, limit + 1));
    }
    const ssize_t got = read(fd, bytes.data() + used, bytes.size() - used);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      const int error = errno;
      close(fd);
      return FileError{error};
    }
    if (got == 0) break;
    used += static_cast<std::size_t>(got);
  }
  close(fd);
  if (used > limit) return FileError{EFBIG};
  bytes.resize(used);
  return bytes;
}

int WriteWholeFile(const std::string& path, std::string_view bytes, WriteMode mode) {
  const std::string target = TargetOf(path);
  struct stat old {};
  const bool exists = stat(target.c_str(), &old) == 0;
  if (mode == WriteMode::Replace && !exists) return ENOENT;
  if (mode == WriteMode::Create && exists) return EEXIST;
  const std::string folder = FolderOf(target);
  TemporaryFile temporary(folder + "/." + NameOf(target) + ".XXXXXX");
  if (temporary.Fd() < 0) return errno;
  const mode_t permissions = exists ? old.st_mode & 07777 : NewFileMode();
  if (exists) {
    // Only root may give the file back to its owner; anyone else keeps it.
    [[maybe_unused]] const int owned = fchown(temporary.Fd(), old.st_uid, old.st_gid);
  }
  // Comes after fchown, which may clear the set-user-ID and set-group-ID bits.
  if (fchmod(temporary.Fd(), permissions) != 0) return errno;
  if (const int error = WriteAll(temporary.Fd(), bytes); error != 0) return error;
  if (fsync(temporary.Fd()) != 0) return errno;
  if (temporary.Close() != 0) return errno;
  // After link() the file has two names and Keep() is not called, so the destructor removes the
  // temporary one; a rename leaves only the target.
  if (mode == WriteMode::Create) {
    // A link fails where a file of that name appeared meanwhile.
    if (link(temporary.Path().c_str(), target.c_str()) != 0) return errno;
  } else {
    // rename would also create a missing target, so the file is looked for again.
    if (stat(target.c_str(), &old) != 0) return ENOENT;
    if (rename(temporary.Path().c_str(), target.c_str()) != 0) return errno;
    temporary.Keep();
  }
  SyncFolder(folder);
  return 0;
}

std::string FileErrorText(int error) {
  switch (error) {
    case ENOENT:
      return "fichier introuvable";
    case EEXIST:
      return "le fichier existe déjà";
    case EISDIR:
      return "c'est un dossier";
    case EACCES:
    case EPERM:
      return "accès refusé";
    case EROFS:
      return "disque en lecture seule";
    case ENOSPC:
    case EDQUOT:
      return "disque plein";
    case EFBIG:
      return "fichier trop grand pour le système";
    default:
      return "erreur d'entrée-sortie";
  }
}

}  // namespace ventrolis::cli
