// A match as two players meet it: two private Xvfb screens, player 1 on 1024 x 768 (the large
// layout) and player 2 on 800 x 600 (the small one), one zekal8-server on a free port of
// 127.0.0.1 with a block log, an account list and a state file, and for each player a program
// folder of its own (its lock and Hero.xml) and a zekal8-lobby that starts its zekal8. The players
// are driven with xdotool on their own screens; the screens, the programs' output and the block
// log are what a test judges.
//
// Teardown leaves no process behind: each client is ended first (it is the lobby's child, not
// the test's), then the lobbies, the server and the two displays.
#pragma once

#include <sys/types.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/x11_screen.h"
#include "e2e/block_log.h"
#include "tools/child_process.h"

// The table view of a layout on its screen, in screen pixels, with the layout's scale.
struct ViewOnScreen {
  int left, top, width, height;
  float scale;  // 1 large, 0.78125 small
  // A point of the 1024 x 768 design (in the game area) on this screen.
  int X(double design) const;
  int Y(double design) const;
};

// One player: a screen, a program folder, a lobby and the client it started.
class Player {
 public:
  Player(std::string account, std::string key, int screenWidth, int screenHeight);
  ~Player();
  Player(const Player&) = delete;
  Player& operator=(const Player&) = delete;

  // Starts the display (once) and the lobby for the server's port, and reads the lobby's lines
  // until the login is accepted (its second "notice 771 0 0"). Empty on success; else what went
  // wrong.
  std::string Start(const std::string& programFolder, const std::string& port, int limitMs);
  // Ends the client, then the lobby; the display stays.
  void Stop();

  const std::string& Account() const { return account_; }
  const std::string& Key() const { return key_; }
  const std::string& Display() const { return xvfb_.Display(); }
  const std::string& Folder() const { return folder_; }
  std::string HeroXml() const { return folder_ + "/Hero.xml"; }
  pid_t Client() const { return client_; }
  ChildProcess& Lobby() { return lobby_; }
  const ViewOnScreen& View() const { return view_; }
  bool LargeLayout() const { return view_.scale >= 1.0f; }

  // The lobby's lines read so far (the client's output is among them: it shares the lobby's
  // streams), after reading what is waiting.
  const std::vector<std::string>& Lines();
  // The lobby's lines, then those of the standard error (the client's log lines among them).
  std::vector<std::string> AllLines();
  // Reads until one of AllLines() from index `from` on contains `text`, or the limit passes.
  bool WaitForLine(const std::string& text, int limitMs, std::size_t from = 0);
  // The lines of AllLines() that contain `text`.
  std::size_t CountLines(const std::string& text);
  // The lobby's output and its standard error, which the client shares.
  std::string Log();

  // The whole screen, or a rectangle of it; an empty image when it cannot be read.
  platform::Image Screen() const;
  platform::Image Region(int x, int y, int width, int height) const;
  // Runs xdotool on this player's screen; true when it succeeded.
  bool Xdotool(const std::vector<std::string>& args) const;
  // The power bar as it looks full, read before the player's first shot: after a shot the bar
  // may keep showing the power of the release. Empty until then.
  platform::Image& FullBar() const { return fullBar_; }
  // Saves the image under artefacts/<name>.png and names the file on standard output.
  std::string Keep(const platform::Image& image, const std::string& name) const;

 private:
  std::string account_, key_;
  int screenWidth_, screenHeight_;
  ViewOnScreen view_;
  PrivateXvfb xvfb_;
  std::unique_ptr<ScreenReader> reader_;
  ChildProcess lobby_;
  std::vector<std::string> lines_;
  std::string folder_;
  pid_t client_ = 0;
  mutable platform::Image fullBar_;
};

struct MatchOptions {
  int stakeSeconds = 2;                 // the stake countdown, when the server takes --stake-seconds
  std::vector<std::string> serverArgs;  // further options of zekal8-server (fault options)
};

// The server and the two players of one test.
class TwoPlayers {
 public:
  // `name` names the test's folder (players/<name>/) and its screenshots.
  explicit TwoPlayers(std::string name);
  ~TwoPlayers();
  TwoPlayers(const TwoPlayers&) = delete;
  TwoPlayers& operator=(const TwoPlayers&) = delete;

  // Whether zekal8-server knows the option (its --help names it).
  static bool ServerSupports(const std::string& option);

  // Starts the server and player 1, then player 2, each logged in. Empty on success; else what
  // went wrong, with the programs' output.
  std::string Start(const MatchOptions& options = {});
  // The same in two steps: the server and player 1; then player 2.
  std::string StartFirst(const MatchOptions& options = {});
  std::string StartSecond();
  // Ends the server at once (SIGKILL), as a crash would; the state file stays.
  void KillServer();
  // Starts it again on the same port with the same state file. Empty on success.
  std::string RestartServer(int limitMs);

  Player& First() { return *players_[0]; }
  Player& Second() { return *players_[1]; }
  Player& operator[](int k) { return *players_[k]; }
  ChildProcess& Server() { return *server_; }
  BlockLog& Log() { return log_; }
  const std::string& Port() const { return port_; }
  const std::string& StateFile() const { return stateFile_; }
  // The screenshot name of a step: <test>_<player>_<step>.
  std::string ShotName(int player, const std::string& step) const;
  // Everything a failure message needs: both lobbies' output and the end of the block log.
  std::string Diagnostics();

 private:
  std::string StartServer(int limitMs);
  std::string StartPlayer(int k);
  std::vector<std::string> ServerArgs() const;

  std::string name_, root_, port_ = "0", stateFile_, accountsFile_;
  MatchOptions options_;
  std::unique_ptr<ChildProcess> server_;
  std::unique_ptr<Player> players_[2];
  BlockLog log_;
  int serverRuns_ = 0;
};

// True when the screen pixel is the white of card texts.
bool BrightPixel(platform::Rgba p);
// Bright pixels in the rectangle of the image.
int BrightPixels(const platform::Image& image, int left, int top, int width, int height);
