// The two players' displays, folders, lobbies and clients, and the server between them.
#include "e2e/two_players.h"

#include <signal.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

namespace fs = std::filesystem;

namespace {

// 25/32, or 0.78125, which turns the design width of 1024 pixels into 800.
constexpr float kSmallScale = 800.0f / 1024.0f;
// The table view in the game area, in design pixels: it starts 104 rows down, 1024 x 558.
constexpr double kViewTopDesign = 104, kViewWidthDesign = 1024, kViewHeightDesign = 558;
// Files of a program folder that belong to one running client, never copied.
const char* const kOwnFiles[] = {"Hero.xml", "zekal8.lock"};
constexpr int kToolLimitMs = 10000, kStopLimitMs = 10000;
// Generous for the sanitizer build on a loaded machine.
constexpr int kStartLimitMs = 60000;

// Every process a test started here, so that a test ended by a signal (Ctrl-C, a kill) takes
// them with it: the handler is async-signal-safe, a fixed table and kill().
constexpr int kMostProcesses = 16;
// A zero marks a free slot. One pair in play takes seven: the server, and a display, a lobby and a
// client for each player.
volatile pid_t g_processes[kMostProcesses] = {};

void EndProcessesOnSignal(int signal) {
  for (int k = 0; k < kMostProcesses; ++k)
    if (g_processes[k] > 0) kill(g_processes[k], SIGKILL);
  // With the default action restored, the raised signal ends the test itself, so its parent sees a
  // death by that signal and not a normal exit.
  std::signal(signal, SIG_DFL);
  raise(signal);
}

// The handlers are installed by the first call alone, through the initialiser of the static.
void Remember(pid_t pid) {
  static const bool installed = [] {
    for (int signal : {SIGINT, SIGTERM, SIGHUP}) std::signal(signal, EndProcessesOnSignal);
    return true;
  }();
  (void)installed;
  // Zero would read as a free slot, and kill() takes zero or a negative number as a whole group of
  // processes, so neither may enter the table.
  if (pid <= 0) return;
  for (int k = 0; k < kMostProcesses; ++k) {
    if (g_processes[k] == 0) {
      g_processes[k] = pid;
      return;
    }
  }
}

// Call this before a process is reaped: afterwards the system may give its number to a stranger,
// which the signal handler would then kill.
void Forget(pid_t pid) {
  for (int k = 0; k < kMostProcesses; ++k)
    if (g_processes[k] == pid) g_processes[k] = 0;
}

// A process that has ended (gone, or a zombie nobody has reaped yet).
bool Ended(pid_t pid) {
  // Signal 0 is not delivered; it only asks whether the process exists. A zombie still does, hence
  // the look at its state below.
  if (kill(pid, 0) != 0) return true;
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  const std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  // The state letter follows the command name, which may itself hold spaces and brackets, so the
  // last bracket counts. In "4321 (zekal8) Z 1" it is at 12 and the state at 14. If the file has
  // vanished meanwhile, the text is empty and the answer is false until the next call.
  const std::size_t close = text.rfind(')');
  return close != std::string::npos && close + 2 < text.size() && text[close + 2] == 'Z';
}

// Meant for the client, which the lobby started: it is no child of this process and cannot be
// waited for, so its end is polled every 10 ms. The function returns after kStopLimitMs even if
// the process is still there.
void EndAndWait(pid_t pid) {
  Forget(pid);
  if (pid <= 0 || Ended(pid)) return;
  kill(pid, SIGKILL);
  const auto limit = std::chrono::steady_clock::now() + std::chrono::milliseconds(kStopLimitMs);
  while (!Ended(pid) && std::chrono::steady_clock::now() < limit)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
}

// A program folder beside the others of the test: the client's files linked (or copied) from the
// build's game folder, without the files a running client writes there.
std::string MakeProgramFolder(const std::string& root, const std::string& name) {
  const fs::path game = fs::path(ZK_CLIENT_PROGRAM).parent_path();
  const fs::path folder = fs::path(root) / name;
  fs::create_directories(folder);
  for (const fs::directory_entry& entry : fs::directory_iterator(game)) {
    const std::string file = entry.path().filename().string();
    // A linked Hero.xml would be one file shared by both players and the build's own folder.
    if (std::find(std::begin(kOwnFiles), std::end(kOwnFiles), file) != std::end(kOwnFiles)) continue;
    if (!entry.is_regular_file()) continue;
    std::error_code ec;
    // Hard links cannot cross file systems; where linking fails, the file is copied.
    fs::create_hard_link(entry.path(), folder / file, ec);
    if (ec) fs::copy_file(entry.path(), folder / file, fs::copy_options::overwrite_existing);
  }
  return folder.string();
}

// The server is run with --help once and its text kept for later calls; an empty text is not kept,
// so the next call tries again.
std::string HelpText() {
  static std::string text;
  if (text.empty()) {
    ChildProcess server;
    if (server.Start(ZK_SERVER_PROGRAM, {"--help"})) {
      server.Wait(kToolLimitMs);
      text = server.Output();
    }
  }
  return text;
}

}  // namespace

// X and Y only scale and do not add the view's own left or top: on the small layout X(59) is
// 46.09, rounded to 46.
int ViewOnScreen::X(double design) const { return static_cast<int>(std::lround(design * scale)); }
int ViewOnScreen::Y(double design) const { return static_cast<int>(std::lround(design * scale)); }

bool BrightPixel(platform::Rgba p) {
  return platform::RedOf(p) > 200 && platform::GreenOf(p) > 200 && platform::BlueOf(p) > 200;
}

// The rectangle is clipped to the image, so parts outside it count nothing and an empty image
// gives 0.
int BrightPixels(const platform::Image& image, int left, int top, int width, int height) {
  int count = 0;
  for (int y = std::max(top, 0); y < std::min(top + height, image.height); ++y)
    for (int x = std::max(left, 0); x < std::min(left + width, image.width); ++x) count += BrightPixel(image.At(x, y));
  return count;
}

Player::Player(std::string account, std::string key, int screenWidth, int screenHeight)
    : account_(std::move(account)), key_(std::move(key)), screenWidth_(screenWidth), screenHeight_(screenHeight) {
  // A screen of at least 1024 x 768 gets the large layout, which fills it without a frame there.
  const float scale = screenWidth >= 1024 && screenHeight >= 768 ? 1.0f : kSmallScale;
  // On the 800 x 600 screen this gives top 81 (81.25), width 800 and height 436 (435.94); on 1024
  // x 768 the design values stay as they are.
  view_ = {0, static_cast<int>(std::lround(kViewTopDesign * scale)), static_cast<int>(std::lround(kViewWidthDesign * scale)),
           static_cast<int>(std::lround(kViewHeightDesign * scale)), scale};
}

// Client and lobby are ended while the display still exists, since members are destroyed only
// after this body.
Player::~Player() {
  Stop();
  Forget(xvfb_.Pid());
}

// Returns an empty string once the login is accepted, otherwise the reason. A later call keeps the
// display and reader of the first and starts only a new lobby, which starts the client.
std::string Player::Start(const std::string& programFolder, const std::string& port, int limitMs) {
  folder_ = programFolder;
  if (Display().empty()) {
    if (!xvfb_.Start(screenWidth_, screenHeight_)) return account_ + ": Xvfb did not start";
    Remember(xvfb_.Pid());
    reader_ = std::make_unique<ScreenReader>(Display());
    if (!reader_->ok()) return account_ + ": the screen cannot be read";
  }
  lines_.clear();
  client_ = 0;
  // The environment belongs to the whole test process and is inherited by what it starts, so it
  // must be set anew before each start: the other player has another display.
  setenv("DISPLAY", Display().c_str(), 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  if (!lobby_.Start(ZK_LOBBY_PROGRAM, {"--client", folder_ + "/zekal8", "--account", account_, "--key", key_, "--port",
                                       port, "--location", "北京"})) {
    return account_ + ": zekal8-lobby did not start";
  }
  Remember(lobby_.pid());
  const auto limit = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs);
  int accepted = 0;
  while (accepted < 2) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(limit - std::chrono::steady_clock::now());
    // The limit covers the whole login, not each line; the wait shrinks with the time left but
    // never falls below 1 ms.
    const auto line = lobby_.ReadLine(static_cast<int>(std::max<long>(left.count(), 1)));
    if (!line) return account_ + ": no login within " + std::to_string(limitMs / 1000) + " s:\n" + Log();
    lines_.push_back(*line);
    if (line->rfind("client started ", 0) == 0) {
      // The prefix is 15 characters long, so "client started 4321" gives 4321.
      client_ = std::stoi(line->substr(15));
      Remember(client_);
    }
    // The first 771 notice is not enough: the login counts as accepted at the second.
    if (*line == "notice 771 0 0") ++accepted;
  }
  return client_ > 0 ? "" : account_ + ": the lobby named no client:\n" + Log();
}

void Player::Stop() {
  EndAndWait(client_);
  if (lobby_.pid() > 0) {
    Forget(lobby_.pid());
    // The lobby gets the chance to close by itself; only when it has not ended within the limit is
    // it killed, and the second wait collects it.
    kill(lobby_.pid(), SIGTERM);
    if (!lobby_.Wait(kStopLimitMs)) kill(lobby_.pid(), SIGKILL);
    lobby_.Wait(kStopLimitMs);
  }
}

// Reads until no line comes within 1 ms. The reference is to the member itself, so later reads
// lengthen it and a new Start empties it.
const std::vector<std::string>& Player::Lines() {
  while (const auto line = lobby_.ReadLine(1)) lines_.push_back(*line);
  return lines_;
}

std::vector<std::string> Player::AllLines() {
  std::vector<std::string> all = Lines();
  const std::string& errors = lobby_.Errors();
  // Only finished lines are taken: from "a\nb\nc" come a and b, while c waits for its newline.
  // They follow the lines of Lines(), whatever their order in time.
  for (std::size_t start = 0, end; (end = errors.find('\n', start)) != std::string::npos; start = end + 1)
    all.push_back(errors.substr(start, end - start));
  return all;
}

// Counts from in the list of AllLines(). The lines are searched before the clock is checked, so
// even a limit of 0 searches once.
bool Player::WaitForLine(const std::string& text, int limitMs, std::size_t from) {
  const auto limit = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs);
  for (;;) {
    const std::vector<std::string> all = AllLines();
    for (std::size_t k = from; k < all.size(); ++k)
      if (all[k].find(text) != std::string::npos) return true;
    if (std::chrono::steady_clock::now() >= limit) return false;
    // This read is also the loop's pause, of at most 50 ms.
    if (const auto line = lobby_.ReadLine(50)) lines_.push_back(*line);
  }
}

std::size_t Player::CountLines(const std::string& text) {
  const std::vector<std::string> all = AllLines();
  return static_cast<std::size_t>(
      std::count_if(all.begin(), all.end(), [&](const std::string& line) { return line.find(text) != std::string::npos; }));
}

std::string Player::Log() {
  Lines();
  return "--- " + account_ + " (" + Display() + "):\n" + lobby_.Output() + lobby_.Errors();
}

platform::Image Player::Screen() const { return reader_ ? reader_->ReadAll() : platform::Image{}; }

platform::Image Player::Region(int x, int y, int width, int height) const {
  return reader_ ? reader_->Read(x, y, width, height) : platform::Image{};
}

// True only for an exit status of 0 within the limit; a tool that could not start, was killed or
// ran too long gives false.
bool Player::Xdotool(const std::vector<std::string>& args) const {
  setenv("DISPLAY", Display().c_str(), 1);
  ChildProcess tool;
  if (!tool.Start("/usr/bin/xdotool", args)) return false;
  const auto status = tool.Wait(kToolLimitMs);
  return status && WIFEXITED(*status) && WEXITSTATUS(*status) == 0;
}

std::string Player::Keep(const platform::Image& image, const std::string& name) const {
  fs::create_directories("artefacts");
  const std::string path = "artefacts/" + name + ".png";
  platform::SavePng(image, path);
  std::printf("screenshot: %s\n", fs::absolute(path).c_str());
  return path;
}

TwoPlayers::TwoPlayers(std::string name) : name_(std::move(name)) {
  // The folder is emptied for each object, so two that live at once need different names.
  root_ = fs::absolute(fs::path("players") / name_).string();
  std::error_code ec;
  fs::remove_all(root_, ec);
  fs::create_directories(root_);
  // The clients find their sounds beside their program folders.
  fs::create_directory_symlink(fs::path(ZK_CLIENT_PROGRAM).parent_path().parent_path() / "common",
                               fs::path(root_) / "common", ec);
  stateFile_ = root_ + "/server-state";
  accountsFile_ = root_ + "/accounts";
  // One screen just reaches the large layout and the other gets the small one, so a match runs
  // both.
  players_[0] = std::make_unique<Player>("player1", "Key-p1-4t2w", 1024, 768);
  players_[1] = std::make_unique<Player>("player2", "Key-p2-9q7x", 800, 600);
  std::ofstream accounts(accountsFile_);
  for (const auto& p : players_) accounts << p->Account() << " " << p->Key() << "\n";
}

TwoPlayers::~TwoPlayers() {
  // The clients and lobbies first: a client that loses the server would start reconnecting.
  for (auto& p : players_) p->Stop();
  if (server_) Forget(server_->pid());
  server_.reset();
}

bool TwoPlayers::ServerSupports(const std::string& option) {
  // The spaces around the option keep "--state" from matching "--state-file". Without a help text,
  // no option is supported.
  return HelpText().find("  " + option + " ") != std::string::npos;
}

std::vector<std::string> TwoPlayers::ServerArgs() const {
  // StartServer takes the log's path from index 3, so these first four must keep their places.
  // After a first start port_ holds the port the server named, and a restart asks for the same
  // one.
  std::vector<std::string> args = {"--port", port_, "--log", root_ + "/server-" + std::to_string(serverRuns_) + ".log",
                                   "--accounts", accountsFile_};
  if (ServerSupports("--state-file")) args.insert(args.end(), {"--state-file", stateFile_});
  if (ServerSupports("--stake-seconds"))
    args.insert(args.end(), {"--stake-seconds", std::to_string(options_.stakeSeconds)});
  args.insert(args.end(), options_.serverArgs.begin(), options_.serverArgs.end());
  return args;
}

std::string TwoPlayers::StartServer(int limitMs) {
  // Counted before ServerArgs() builds the log's name, so each run writes a log of its own.
  ++serverRuns_;
  server_ = std::make_unique<ChildProcess>();
  const std::vector<std::string> args = ServerArgs();
  if (!server_->Start(ZK_SERVER_PROGRAM, args)) return "zekal8-server did not start";
  Remember(server_->pid());
  const auto port = server_->ReadLine(limitMs);
  if (!port) return "zekal8-server named no port:\n" + server_->Errors();
  port_ = *port;
  log_.SetPath(args[3]);
  return "";
}

std::string TwoPlayers::Start(const MatchOptions& options) {
  if (std::string failure = StartFirst(options); !failure.empty()) return failure;
  return StartSecond();
}

std::string TwoPlayers::StartFirst(const MatchOptions& options) {
  // Must precede StartServer, whose arguments are built from these options.
  options_ = options;
  if (std::string failure = StartServer(kStartLimitMs); !failure.empty()) return failure;
  return StartPlayer(0);
}

// Needs StartFirst before it, which starts the server and learns its port.
std::string TwoPlayers::StartSecond() { return StartPlayer(1); }

std::string TwoPlayers::StartPlayer(int k) {
  const std::string folder = MakeProgramFolder(root_, "game" + std::to_string(k + 1));
  if (std::string failure = players_[k]->Start(folder, port_, kStartLimitMs); !failure.empty())
    return failure + "\n" + Diagnostics();
  return "";
}

// SIGKILL leaves the server no chance to save anything on its way out, so a restart finds only
// what was already written to the state file.
void TwoPlayers::KillServer() {
  if (server_ && server_->pid() > 0) {
    Forget(server_->pid());
    kill(server_->pid(), SIGKILL);
    server_->Wait(kStopLimitMs);
  }
}

std::string TwoPlayers::RestartServer(int limitMs) {
  KillServer();
  return StartServer(limitMs);
}

// For the match "soak", player 1 and step "end" this gives "soak_player2_end": the index starts at
// 0, the account names at 1.
std::string TwoPlayers::ShotName(int player, const std::string& step) const {
  return name_ + "_" + players_[player]->Account() + "_" + step;
}

std::string TwoPlayers::Diagnostics() {
  log_.Refresh();
  std::string out = players_[0]->Log() + players_[1]->Log();
  if (server_) out += "--- zekal8-server:\n" + server_->Errors();
  return out + "--- the block log's last lines:\n" + log_.Tail();
}
