// The session's part of the client's start-up, as a program of its own: the command line read
// and its secrets blanked, the login block built, the connection started, then events pumped
// until the practice table stands with both players' cards, the client is sent back to the
// lobby, or 15 seconds have passed. It reports on standard output:
//   "practice table: mode <GameMode> state <GameState>; cards: <Nid(0)> / <Nid(1)>"
//   "back to the lobby"
//   "command line now: <its own argument vector as the system shows it>"
#include <stdlib.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/events/clock.h"
#include "platform/events/event_pump.h"
#include "platform/events/program_end.h"
#include "session/command_line.h"
#include "session/session_log.h"
#include "session/session_start.h"
#include "shared/game_state.h"
#include "shared/game_states.h"
#include "support/resource_pictures.h"
#include "window/main_form.h"

namespace {

bool g_backToLobby = false;

std::string OwnCommandLine() {
  std::ifstream in("/proc/self/cmdline", std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  for (char& c : text) {
    if (c == '\0') c = ' ';
  }
  return text;
}

bool CardsFilled(MainFormWindow& form) {
  return form.Nid.Exists(1) && !form.Nid(0).Caption.get().empty() && !form.Nid(1).Caption.get().empty();
}

}  // namespace

int main(int argc, char** argv) {
  KeepProgramArguments(argc, argv);
  const std::string line = TrimBlanks(ProgramCommandLine());
  if (line.empty() || IsTestModeLine(line)) return 2;
  BlankCommandLineSecrets();
  std::printf("command line now: %s\n", OwnCommandLine().c_str());
  std::fflush(stdout);

  char folder[] = "/tmp/zk8-session-client-XXXXXX";
  AppPath = mkdtemp(folder) != nullptr ? folder : "/tmp";
  InitResourceIds();
  SetSessionLogSink([](const std::string& entry) {
    std::fprintf(stderr, "zekal8: %s\n", entry.c_str());
    if (entry.find("back to the lobby") != std::string::npos) g_backToLobby = true;
  });
  MainFormWindow& form = MainForm();
  for (auto* labels : {&form.Nid, &form.Cash, &form.Level}) labels->Load(1).Visible = true;
  form.Tou.Load(1).Visible = true;
  form.OK.Load(1);

  StartSessionFromCommandLine(line);

  const platform::Millis start = platform::NowMs();
  while (platform::NowMs() - start < 15000) {
    platform::DoEvents();
    if (GameMode == GameModePractice && CardsFilled(form)) {
      std::printf("practice table: mode %d state %d; cards: %s / %s\n", GameMode, GameState,
                  form.Nid(0).Caption.get().c_str(), form.Nid(1).Caption.get().c_str());
      std::fflush(stdout);
      platform::EndProgram(0);
    }
    if (g_backToLobby) {
      std::printf("back to the lobby\n");
      std::fflush(stdout);
      platform::EndProgram(3);
    }
    platform::IdleWait(10);
  }
  std::printf("no practice table within 15 s\n");
  std::fflush(stdout);
  platform::EndProgram(4);
}
