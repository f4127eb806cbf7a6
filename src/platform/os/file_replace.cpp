// File replacement through a temporary file and one rename.
#include "platform/os/file_replace.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace platform {
namespace {

// Permissions of a file that did not exist before.
constexpr mode_t kNewFileMode = 0644;

// Reads errno, so it must run before any call that could overwrite it, such as the unlink below.
void SetError(std::string* error, const std::string& path) {
  if (error != nullptr) *error = "cannot write " + path + ": " + std::strerror(errno);
}

}  // namespace

std::string FileWriteTarget(const std::string& path) {
  std::error_code ec;
  // Renaming onto a symbolic link would replace the link itself, so the file it points to is
  // written instead.
  if (!std::filesystem::is_symlink(path, ec)) return path;
  const std::filesystem::path target = std::filesystem::weakly_canonical(path, ec);
  return ec ? path : target.string();
}

bool ReplaceFileContents(const std::string& path, std::string_view bytes, std::string* error) {
  const std::string target = FileWriteTarget(path);
  mode_t mode = kNewFileMode;
  struct stat st;
  if (stat(target.c_str(), &st) == 0) mode = st.st_mode & 07777;
  // The temporary file sits beside the target because rename works only within one filesystem.
  std::string temp = target + ".XXXXXX";
  const int fd = mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0) {
    SetError(error, target);
    return false;
  }
  // mkostemp creates the file with mode 0600, so the old file's permissions, or the default, are
  // set explicitly.
  bool ok = fchmod(fd, mode) == 0;
  for (std::size_t done = 0; ok && done < bytes.size();) {
    const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    ok = n > 0;
    if (ok) done += static_cast<std::size_t>(n);
  }
  // The data reaches the disk before the rename, so a crash should not leave the name on an
  // incomplete file.
  ok = ok && fsync(fd) == 0;
  // close comes first in the expression so that the descriptor is released even after a failure.
  ok = close(fd) == 0 && ok;
  ok = ok && std::rename(temp.c_str(), target.c_str()) == 0;
  if (!ok) {
    SetError(error, target);
    unlink(temp.c_str());
  }
  return ok;
}

}  // namespace platform
