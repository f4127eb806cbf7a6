// The command-line parser and the login block fed any line: the block never carries more than
// its fields hold nor anything but ASCII, and blanking the secrets leaves neither in the
// argument vector.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz_common.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzSetUpOnce();
  ResetSessionState();
  // The bytes as an argument vector: NUL bytes separate the arguments.
  std::vector<std::string> args{"zekal8"};
  args.emplace_back();
  for (std::size_t k = 0; k < size; ++k) {
    if (data[k] == 0) {
      args.emplace_back();
    } else {
      args.back() += static_cast<char>(data[k]);
    }
  }
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  const int argc = static_cast<int>(argv.size());

  const std::string line = TrimBlanks(ProgramCommandLine(argc, argv.data()));
  if (line.empty() || IsTestModeLine(line)) return 0;
  ParseCommandLine(line);
  BuildLoginMsg();
  for (std::size_t k = 16; k < 260; ++k) {
    if (LoginMsg[k] >= 0x80) __builtin_trap();
  }
  for (std::size_t k = 260; k < GameMessageSize; ++k) {
    if (LoginMsg[k] != 0) __builtin_trap();
  }
  if (LoginMsg.MsgType() != 18 || ProxyUserLen != static_cast<std::int32_t>(ProxyUser.size())) __builtin_trap();

  BlankCommandLineSecrets(argc, argv.data());
  ParseCommandLine(TrimBlanks(ProgramCommandLine(argc, argv.data())));
  if (LoginKey.find_first_not_of(' ') != std::string::npos) __builtin_trap();
  if (ProxyPassword.find_first_not_of(' ') != std::string::npos) __builtin_trap();
  return 0;
}
