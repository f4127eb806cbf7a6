// Session-end signals through a self-pipe: the signal handler only writes a byte; the pump's
// input source reads it and runs the handler on the program's thread.
#include "platform/os/session_end.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "platform/events/event_pump.h"
#include "platform/events/program_end.h"

namespace platform {
namespace {

// Turns a signal into an orderly program end: g_requested records the request, and the pipe byte
// wakes the pump's wait. The pipe and the event source are made once and outlive a stop, so
// catching can start again with them. The pipe has to exist before the signal actions are
// installed, since OnSignal writes to it.
constexpr int kSignals[] = {SIGTERM, SIGHUP, SIGINT};

int g_pipe[2] = {-1, -1};
volatile sig_atomic_t g_requested = 0;
EventSourceId g_source = 0;
std::function<void()> g_handler;
bool g_running = false;

void OnSignal(int) {
  g_requested = 1;
  const char byte = 1;
  // The write may change errno under the code the signal interrupted.
  const int saved = errno;
  (void)!write(g_pipe[1], &byte, 1);
  errno = saved;
}

void PollRequest() {
  if (g_requested == 0) return;
  // Cleared before draining, so a signal arriving meanwhile sets it again and is not lost.
  g_requested = 0;
  char bytes[64];
  while (read(g_pipe[0], bytes, sizeof bytes) > 0) {
  }
  // A further signal while the handler runs does not start it twice.
  if (g_running) return;
  g_running = true;
  if (std::function<void()> handler = g_handler) handler();
  EndProgram(0);
}

}  // namespace

void CatchSessionEnd(std::function<void()> handler) {
  g_handler = std::move(handler);
  if (g_pipe[0] < 0 && pipe2(g_pipe, O_CLOEXEC | O_NONBLOCK) != 0) return;
  if (g_source == 0) {
    g_source = AddEventSource(EventSourceKind::Input, PollRequest);
    SetEventSourceWaitFd(g_source, g_pipe[0], POLLIN);
  }
  struct sigaction action {};
  action.sa_handler = OnSignal;
  sigemptyset(&action.sa_mask);
  for (int signal : kSignals) sigaction(signal, &action, nullptr);
}

void StopCatchingSessionEnd() {
  struct sigaction action {};
  action.sa_handler = SIG_DFL;
  sigemptyset(&action.sa_mask);
  for (int signal : kSignals) sigaction(signal, &action, nullptr);
  g_handler = nullptr;
  g_requested = 0;
  g_running = false;
}

}  // namespace platform
