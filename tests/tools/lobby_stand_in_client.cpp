// Stands in for the client the lobby starts. It writes its arguments, each ended by a zero byte,
// to the file named by ZK_LOBBY_TEST_ARGS, then carries out lines from standard input:
//   notice N    posts notice N (parameters 0) to the window titled "Morvale"
//   restore     sends it the restore system command
//   minimise    sends it the minimise system command
//   exit N      ends with status N
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/os/lobby_link.h"

int main(int argc, char** argv) {
  if (const char* path = std::getenv("ZK_LOBBY_TEST_ARGS")) {
    if (std::FILE* out = std::fopen(path, "wb")) {
      for (int k = 1; k < argc; ++k) std::fwrite(argv[k], 1, std::strlen(argv[k]) + 1, out);
      std::fclose(out);
    }
  }
  char line[128];
  while (std::fgets(line, sizeof line, stdin) != nullptr) {
    const platform::LobbyWindowId lobby = platform::FindTopLevelWindow("Morvale");
    int number = 0;
    if (std::sscanf(line, "notice %d", &number) == 1) {
      platform::PostLobbyNotice(lobby, number, 0, 0);
    } else if (std::strncmp(line, "restore", 7) == 0) {
      platform::SendLobbySysCommand(lobby, platform::kScRestore);
    } else if (std::strncmp(line, "minimise", 8) == 0) {
      platform::SendLobbySysCommand(lobby, platform::kScMinimize);
    } else if (std::sscanf(line, "exit %d", &number) == 1) {
      return number;
    }
  }
  return 0;
}
