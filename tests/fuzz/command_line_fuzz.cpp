// The command-line parser and the login block fed any line: the block never carries more than
// its fields hold nor anything but ASCII, and blanking the secrets leaves neither in the
// argument vector: each argument that held a byte of one is blanks only.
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

  // Blanking: every byte of the key and of the password (fields 2 and 10, between the "$" signs
  // around them) is a blank afterwards, and every argument is either as it was or blanks only.
  const std::string joined = ProgramCommandLine(argc, argv.data());
  const std::size_t lead = joined.find_first_not_of(" \t");
  const std::vector<std::string> before(args.begin(), args.end());
  BlankCommandLineSecrets(argc, argv.data());
  const std::string after = ProgramCommandLine(argc, argv.data());
  if (after.size() != joined.size()) __builtin_trap();
  std::vector<std::size_t> dollars;
  for (std::size_t k = lead; k < joined.size(); ++k) {
    if (joined[k] == '$') dollars.push_back(k);
  }
  for (std::size_t field : {std::size_t{1}, std::size_t{9}}) {
    if (dollars.size() <= field) continue;
    for (std::size_t k = dollars[field - 1] + 1; k < dollars[field]; ++k) {
      if (after[k] != ' ') __builtin_trap();
    }
  }
  for (std::size_t i = 1; i < args.size(); ++i) {
    const std::string now(argv[i]);
    if (now != before[i] && now.find_first_not_of(' ') != std::string::npos) __builtin_trap();
  }
  return 0;
}
