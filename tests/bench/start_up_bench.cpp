// The client at the practice table, measured as a player runs it: the real zekal8 on a private
// Xvfb display (large layout, 1280 x 1024) with Mesa's software renderer, logged in to
// zekal8-server while a zekal8-lobby window stands.
//   StartToFirstFrame      from the process start to the first frame of the table view on the
//                          screen (the racked balls), in wall time
//   IdleCpuAtTable         CPU of all the client's threads while it waits at the table with no
//                          input and nothing moving, as a percentage of one core
//   ResidentMemoryAtTable  the client's resident memory at the table, in MB
// Needs Xvfb; skips itself without it.
#include <benchmark/benchmark.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

#include "common/x11_screen.h"
#include "tools/child_process.h"

namespace {

using Clock = std::chrono::steady_clock;

// The cue ball's place on the screen in the large layout: the table view at (8, 124), the ball
// near view pixel (277, 278).
constexpr int kProbeLeft = 8 + 237, kProbeTop = 124 + 238, kProbeSize = 80;
// Seconds the client is left alone at the table before it is measured.
constexpr int kSettleSeconds = 5;
constexpr int kCpuSeconds = 5;

// The display, the server and a lobby window, made once for all the benchmarks.
struct Stage {
  PrivateXvfb xvfb;
  ChildProcess server, lobby;
  std::string port;
  std::unique_ptr<ScreenReader> screen;
  bool ready = false;

  Stage() {
    if (!std::filesystem::exists("/usr/bin/Xvfb") || !xvfb.Start(1280, 1024)) return;
    setenv("DISPLAY", xvfb.Display().c_str(), 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
    if (!server.Start(ZK_SERVER_PROGRAM, {"--port", "0", "--log", "/dev/null"})) return;
    const auto line = server.ReadLine(10000);
    if (!line) return;
    port = *line;
    if (!lobby.Start(ZK_LOBBY_PROGRAM, {}) || !lobby.WaitForLine("lobby window", 10000)) return;
    screen = std::make_unique<ScreenReader>(xvfb.Display());
    ready = screen->ok();
  }
};

Stage& TheStage() {
  static Stage stage;
  return stage;
}

bool Bright(platform::Rgba p) { return platform::RedOf(p) > 200 && platform::GreenOf(p) > 200 && platform::BlueOf(p) > 200; }

bool Cloth(platform::Rgba p) { return platform::GreenOf(p) > platform::RedOf(p) + 15 && platform::GreenOf(p) > platform::BlueOf(p); }

// The cue ball shows in the probe, on the cloth (not the white lobby window, which the client
// restores while it starts).
bool CueBallShown(const ScreenReader& screen) {
  const platform::Image probe = screen.Read(kProbeLeft, kProbeTop, kProbeSize, kProbeSize);
  if (probe.width == 0 || !Cloth(probe.At(0, 0))) return false;
  for (platform::Rgba p : probe.pixels) {
    if (Bright(p)) return true;
  }
  return false;
}

// The client, started by hand as the lobby would start it; ended with the object.
class Client {
 public:
  explicit Client(const std::string& port) {
    std::string program = ZK_CLIENT_PROGRAM;
    std::string line = "player1$bench-key$127.0.0.1$" + port + "$北京$0$$0$$$";
    char* argv[] = {program.data(), line.data(), nullptr};
    if (posix_spawn(&pid_, program.c_str(), nullptr, nullptr, argv, environ) != 0) pid_ = 0;
  }
  // The session's end unloads the window and ends the client; one that outlives it for 5 s is
  // killed.
  ~Client() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    const auto limit = Clock::now() + std::chrono::seconds(5);
    while (waitpid(pid_, nullptr, WNOHANG) == 0) {
      if (Clock::now() >= limit) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  }
  Client(const Client&) = delete;
  Client& operator=(const Client&) = delete;
  pid_t pid() const { return pid_; }
  bool Running() const { return pid_ > 0 && waitpid(pid_, nullptr, WNOHANG) == 0; }

 private:
  pid_t pid_ = 0;
};

// Waits until the table view shows the rack; false after 20 s or when the client ended.
bool WaitForTable(const Stage& stage, const Client& client) {
  const auto limit = Clock::now() + std::chrono::seconds(20);
  while (Clock::now() < limit && client.Running()) {
    if (CueBallShown(*stage.screen)) return true;
    std::this_thread::sleep_for(std::chrono::microseconds(500));
  }
  return false;
}

// CPU time of all the process's threads, in nanoseconds.
double CpuNanoseconds(pid_t pid) {
  double total = 0;
  std::error_code ec;
  for (const auto& task : std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/task", ec)) {
    std::ifstream in(task.path() / "schedstat");
    double onCpu = 0;
    if (in >> onCpu) total += onCpu;
  }
  return total;
}

double ResidentMegabytes(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/status");
  std::string key;
  while (in >> key) {
    if (key == "VmRSS:") {
      double kb = 0;
      in >> kb;
      return kb / 1024.0;
    }
    in.ignore(1 << 16, '\n');
  }
  return 0;
}

// A client logged in and left alone at the table, or an error on the state.
std::unique_ptr<Client> ClientAtTable(benchmark::State& state) {
  Stage& stage = TheStage();
  if (!stage.ready) {
    state.SkipWithError("needs Xvfb, zekal8-server and zekal8-lobby");
    return nullptr;
  }
  auto client = std::make_unique<Client>(stage.port);
  if (!WaitForTable(stage, *client)) {
    state.SkipWithError("the client did not reach the table within 20 s");
    return nullptr;
  }
  std::this_thread::sleep_for(std::chrono::seconds(kSettleSeconds));
  return client;
}

void StartToFirstFrame(benchmark::State& state) {
  Stage& stage = TheStage();
  if (!stage.ready) {
    state.SkipWithError("needs Xvfb, zekal8-server and zekal8-lobby");
    return;
  }
  for (auto _ : state) {
    const auto start = Clock::now();
    Client client(stage.port);
    if (!WaitForTable(stage, client)) {
      state.SkipWithError("the client did not reach the table within 20 s");
      return;
    }
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
  }
}
BENCHMARK(StartToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void IdleCpuAtTable(benchmark::State& state) {
  const auto client = ClientAtTable(state);
  if (!client) return;
  double percent = 0;
  for (auto _ : state) {
    const double before = CpuNanoseconds(client->pid());
    const auto start = Clock::now();
    std::this_thread::sleep_for(std::chrono::seconds(kCpuSeconds));
    const double wall = std::chrono::duration<double, std::nano>(Clock::now() - start).count();
    percent = 100.0 * (CpuNanoseconds(client->pid()) - before) / wall;
  }
  state.counters["cpu_percent"] = percent;
}
BENCHMARK(IdleCpuAtTable)->Unit(benchmark::kSecond)->Iterations(1);

void ResidentMemoryAtTable(benchmark::State& state) {
  const auto client = ClientAtTable(state);
  if (!client) return;
  double megabytes = 0;
  for (auto _ : state) megabytes = ResidentMegabytes(client->pid());
  state.counters["rss_mb"] = megabytes;
}
BENCHMARK(ResidentMemoryAtTable)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
