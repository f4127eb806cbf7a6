// zekal8-lobby: the lobby window "Morvale", which starts the client and takes its notices.
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "client_process.h"
#include "lobby_options.h"
#include "lobby_window.h"

// Xlib last: its macros would clash with the headers above.
#include <X11/Xlib.h>

namespace {

// Runs the lobby: parses the options, opens the window, starts the client if a path was given,
// then serves X events and the client's end in one loop. The display error handler and g_partner
// are set before the window opens, so a lost connection can signal the partner. What happens goes
// to standard output as lines and to the window as status text. A close request, the window's
// destruction or a stop signal ends the loop; the client's end does not.
volatile sig_atomic_t g_stop = 0;
pid_t g_partner = 0;  // the process told about with --signal-on-close

// Sets only a flag, since little else is allowed in a signal handler; the main loop tests it each
// round.
void OnStopSignal(int) { g_stop = 1; }

// The display went away: the lobby ends, and the process it was told about with it.
int OnDisplayLost(Display*) {
  if (g_partner > 0) kill(g_partner, SIGTERM);
  // Xlib does not expect this handler to return. _exit skips the flushing of stdio, which loses no
  // log line because Say flushes each one.
  _exit(1);
}

// One line of the log on standard output, at once.
void Say(const std::string& line) {
  std::fputs((line + "\n").c_str(), stdout);
  std::fflush(stdout);
}

// The window's text; never a secret.
std::vector<std::string> StatusLines(const LobbyOptions& options, const std::string& client, long lastNotice) {
  auto printable = [](std::string text) {
    for (char& c : text)
      if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7F) c = '?';
    return text;
  };
  std::string server = "server: " + printable(options.host) + ":" + printable(options.port);
  if (options.proxyType == "5")
    server += " via SOCKS5 " + printable(options.proxyHost) + ":" + printable(options.proxyPort);
  return {"Morvale",
          "account: " + printable(options.account) + (options.watch ? " (watching)" : ""),
          server,
          "client: " + client,
          "last notice: " + (lastNotice < 0 ? std::string("none") : std::to_string(lastNotice))};
}

// The lobby ends: the process it was told about goes with it.
int End(const LobbyOptions& options, int code) {
  // The test for a positive id matters: kill with 0 would signal the lobby's own process group.
  // The line is logged only when the signal could be sent.
  if (options.signalOnClose > 0 && kill(options.signalOnClose, SIGTERM) == 0)
    Say("signalled " + std::to_string(options.signalOnClose));
  return code;
}

}  // namespace

int main(int argc, char** argv) {
  LobbyOptions options;
  std::string error;
  std::vector<std::size_t> secrets;
  const std::vector<std::string> args(argv + 1, argv + argc);
  const bool parsed = ParseLobbyOptions(args, options, error, secrets);
  // The secrets are not left readable in this process's command line.
  for (std::size_t index : secrets) std::memset(argv[index + 1], 'x', std::strlen(argv[index + 1]));
  if (!parsed) {
    std::fprintf(stderr, "zekal8-lobby: %s\n%s", error.c_str(), LobbyUsage());
    // The process id may have been read before the bad option, so even this exit goes through End.
    return End(options, 2);
  }
  if (options.help) {
    std::fputs(LobbyUsage(), stdout);
    return 0;
  }
  std::string commandLine;
  // Built before the window opens, so a bad field is refused before anything is shown or started.
  if (!options.clientPath.empty() && !BuildClientCommandLine(options, commandLine, error)) {
    std::fprintf(stderr, "zekal8-lobby: %s\n", error.c_str());
    return End(options, 2);
  }

  struct sigaction stop {};
  stop.sa_handler = OnStopSignal;
  sigaction(SIGTERM, &stop, nullptr);
  sigaction(SIGINT, &stop, nullptr);

  // Xlib's handler receives only the display, so the id has to be reachable as a global.
  g_partner = options.signalOnClose;
  XSetIOErrorHandler(OnDisplayLost);
  LobbyWindow window;
  if (!window.Open(error)) {
    std::fprintf(stderr, "zekal8-lobby: %s\n", error.c_str());
    return End(options, 1);
  }
  char id[32];
  std::snprintf(id, sizeof id, "0x%llx", static_cast<unsigned long long>(window.Id()));
  Say(std::string("lobby window ") + id);

  ClientProcess client;
  std::string clientState = "not started";
  // Negative stands for no notice yet, which StatusLines shows as "none".
  long lastNotice = -1;
  if (!options.clientPath.empty()) {
    if (!client.Start(options.clientPath, commandLine, error)) {
      std::fprintf(stderr, "zekal8-lobby: %s\n", error.c_str());
      return End(options, 1);
    }
    std::fill(commandLine.begin(), commandLine.end(), '\0');
    clientState = "running (pid " + std::to_string(client.Pid()) + ")";
    Say("client started " + std::to_string(client.Pid()));
  }
  window.SetLines(StatusLines(options, clientState, lastNotice));

  bool closed = false;
  while (!closed && g_stop == 0) {
    pollfd fd{window.Fd(), POLLIN, 0};
    // The client's end does not show on this descriptor, so the 200 ms limit makes sure that Ended
    // is asked regularly. It also bounds the delay of a stop signal that lands just before the
    // wait.
    poll(&fd, 1, 200);
    bool changed = false;
    for (const LobbyEvent& event : window.Events()) {
      if (event.kind == LobbyEvent::Kind::Closed) {
        closed = true;
      } else if (event.kind == LobbyEvent::Kind::Notice) {
        Say("notice " + std::to_string(event.message) + " " + std::to_string(event.wParam) + " " +
            std::to_string(event.lParam));
        lastNotice = event.message;
        changed = true;
      } else if (event.message == LobbyWindow::kSysCommand && event.wParam == LobbyWindow::kRestore) {
        window.Restore();
        Say("syscommand restore");
      } else if (event.message == LobbyWindow::kSysCommand && event.wParam == LobbyWindow::kMinimise) {
        window.Minimise();
        Say("syscommand minimise");
      } else {
        // The text needs at most 30 bytes: 13 for the prefix, 16 hex digits and the terminator.
        char text[48];
        std::snprintf(text, sizeof text, "syscommand 0x%lx", static_cast<unsigned long>(event.wParam));
        Say(text);
      }
    }
    if (const auto ended = client.Ended()) {
      clientState = "ended (" + *ended + ")";
      Say("client ended " + *ended);
      changed = true;
    }
    // One redraw covers the whole round, however many notices it brought.
    if (changed) window.SetLines(StatusLines(options, clientState, lastNotice));
  }
  if (closed) Say("window closed");
  return End(options, 0);
}
