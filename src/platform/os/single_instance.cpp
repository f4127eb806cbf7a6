// Single-instance test with flock(): the lock goes away with the process, even after a crash.
#include "platform/os/single_instance.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

#include "platform/os/program_folder.h"

namespace platform {

bool AnotherCopyRunning(const std::string& lockPath) {
  const int fd = open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  if (flock(fd, LOCK_EX | LOCK_NB) == 0) return false;  // held open for the program's lifetime
  const bool held = errno == EWOULDBLOCK;
  close(fd);
  return held;
}

std::string DefaultLockPath() { return ProgramFolder() + "/zekal8.lock"; }

}  // namespace platform
