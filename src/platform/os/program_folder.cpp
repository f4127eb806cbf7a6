// Program folder from /proc/self/exe.
#include "platform/os/program_folder.h"

#include <filesystem>
#include <system_error>

// Takes the parent of the path the /proc/self/exe link names, else the working folder, and "."
// when that fails too.
std::string ProgramFolder() {
  std::error_code ec;
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec && exe.has_parent_path()) return exe.parent_path().string();
  const std::filesystem::path cwd = std::filesystem::current_path(ec);
  return ec ? std::string(".") : cwd.string();
}
