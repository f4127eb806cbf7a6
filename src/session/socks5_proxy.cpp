// The SOCKS5 handshake.
#include "session/socks5_proxy.h"

#include <arpa/inet.h>

#include <string>
#include <vector>

#include "platform/os/message_box.h"
#include "session/command_line.h"
#include "session/connection.h"
#include "session/lobby_notices.h"
#include "session/recv_ring.h"
#include "session/session_log.h"
#include "session/session_socket.h"
#include "session/session_timer.h"
#include "window/main_form.h"

// Runs the client side of the SOCKS5 handshake on the game socket. ProxyStep holds the state: 1, 3
// and 5 are requests to send (greeting, user and password, connect), 2, 4 and 6 the replies
// awaited. ConnectViaProxy opens the connection and sends the greeting; arriving bytes then pass
// through StoreProxyBytes to OnProxyReply, which sends the next request until ProxyConnected hands
// the stream to the game. ProxyDone is 0 during the handshake and steers arriving bytes into
// ProxyBuf.
std::int16_t ProxyDone = -1;
std::uint8_t ProxyStep = 0;
std::array<std::uint8_t, 1024> ProxyBuf{};
std::int32_t ProxyBufWrite = 0;
std::int32_t ProxyBufRead = 0;

namespace {

constexpr std::uint8_t kSocksVersion = 5;
constexpr std::uint8_t kMethodNone = 0;
constexpr std::uint8_t kMethodUserPassword = 2;
constexpr std::uint8_t kAuthVersion = 1;
constexpr std::uint8_t kCommandConnect = 1;
constexpr std::uint8_t kAddressIPv4 = 1;
constexpr std::uint8_t kAddressName = 3;
constexpr std::uint8_t kAddressIPv6 = 4;
constexpr std::size_t kMaxAuthField = 255;

// True while ConnectViaProxy waits for its connection, so that a second call made meanwhile
// returns at once.
bool g_connectWaiting = false;
// True until the failure's message box is closed; a further failure in that time is neither logged
// nor shown.
bool g_failing = false;

// The failure text of the step whose reply is awaited or whose request is being built.
const char* FailureTextOf(std::uint8_t step) {
  if (step <= 2) return ProxyGreetingFailedText;
  if (step <= 4) return ProxyAuthFailedText;
  return ProxyConnectFailedText;
}

// A failed handshake: the socket is closed and the player told; the client then stays idle
// (during a reconnection the next attempt follows).
void HandshakeFailed(const char* text) {
  if (g_failing) return;
  g_failing = true;
  SessionLog(std::string("proxy handshake failed at step ") + std::to_string(ProxyStep) + ": " + text);
  EndConnectionAttempt();
  Winsock1().Close();
  platform::MsgBox(text, platform::vbOKOnly);
  g_failing = false;
}

// Adding 1024 keeps the difference from going negative; equal positions count as empty.
std::int32_t BytesHeld() { return (ProxyBufWrite - ProxyBufRead + 1024) % 1024; }

// Bytes the connect reply takes in all, once its first bytes are there: 0 while that is not yet
// known, -1 for an address type no reply can have.
long ConnectReplyLength(const std::uint8_t* r, std::int32_t held) {
  if (held < 4) return 0;
  switch (r[3]) {
    case kAddressIPv4:
      return 4 + 4 + 2;
    case kAddressIPv6:
      return 4 + 16 + 2;
    case kAddressName:
      // Byte 4 holds the name's length, so five bytes are needed first. A name of 9 characters
      // makes 4 + 1 + 9 + 2 = 16 bytes.
      return held < 5 ? 0 : 4 + 1 + r[4] + 2;
    default:
      return -1;
  }
}

// The connect reply was accepted: the game stream begins, the login block goes first.
void ProxyConnected(std::size_t replyLength) {
  // Bytes behind the reply already belong to the game stream: 15 held after a 10-byte reply leave
  // 5 for the receive ring. They must be copied before the buffer is reset.
  const std::vector<std::uint8_t> rest(ProxyBuf.begin() + ProxyBufRead + static_cast<std::ptrdiff_t>(replyLength),
                                       ProxyBuf.begin() + ProxyBufWrite);
  ResetProxyBuffer();
  ProxyDone = -1;
  PostToLobby(LobbyNotifyUp);
  MainFormWindow& form = MainForm();
  form.Sysmsg(0).Clear();
  form.Sysmsg(0).AddItem("连接代理服务器成功！");
  SendLoginBlock();
  form.TimerBong.SetEnabled(true);
  if (!rest.empty()) StoreReceivedBytes(rest.data(), rest.size());
}

}  // namespace

void ResetProxyBuffer() {
  ProxyBufWrite = 0;
  ProxyBufRead = 0;
}

bool ProxyConnectWaiting() { return g_connectWaiting; }

void ConnectViaProxy() {
  if (g_connectWaiting) {
    SessionLog("a proxy connection is already being made");
    return;
  }
  // Set before connecting, so that the proxy's first bytes go to the proxy buffer and not to the
  // receive ring.
  ProxyDone = 0;
  ProxyStep = 0;
  ResetProxyBuffer();
  if (ProxyPort < 0 || ProxyPort > 65535) {
    SessionLog("the proxy port is not a port number");
    ProxyStep = 2;
    HandshakeFailed(ProxyGreetingFailedText);
    return;
  }
  platform::Winsock& socket = Winsock1();
  socket.RemoteHost = ProxyHost;
  socket.RemotePort = ProxyPort;
  BeginConnectionAttempt();
  socket.Connect();
  g_connectWaiting = true;
  const bool connected = WaitForConnection();
  g_connectWaiting = false;
  if (!connected) {
    // A connection that never stood is treated as a lost one, not as a refused handshake, so
    // HandshakeFailed and its message are not used.
    EndConnectionAttempt();
    ConnectionLost();
    return;
  }
  ProxyStep = 1;
  SendProxyStep(1);
  WatchConnection = -1;
  WatchTicks = 0;
}

void SendProxyStep(std::uint8_t step) {
  // The next reply has to start at the front of an empty buffer; whatever is left of the previous
  // one is dropped.
  ResetProxyBuffer();
  std::vector<std::uint8_t> request;
  switch (step) {
    case 1:
      request = {kSocksVersion, 2, kMethodNone, kMethodUserPassword};
      break;
    case 3:
      // Each length travels in a single byte, so 255 is the most it can state.
      if (ProxyUser.size() > kMaxAuthField || ProxyPassword.size() > kMaxAuthField) {
        SessionLog("the proxy user or password is longer than 255 bytes");
        HandshakeFailed(ProxyAuthFailedText);
        return;
      }
      request.push_back(kAuthVersion);
      // User "ab" with password "c" becomes 1, 2, 'a', 'b', 1, 'c'.
      request.push_back(static_cast<std::uint8_t>(ProxyUser.size()));
      request.insert(request.end(), ProxyUser.begin(), ProxyUser.end());
      request.push_back(static_cast<std::uint8_t>(ProxyPassword.size()));
      request.insert(request.end(), ProxyPassword.begin(), ProxyPassword.end());
      break;
    case 5: {
      in_addr address{};
      if (inet_pton(AF_INET, ServerHost.c_str(), &address) != 1 || ServerPort < 0 || ServerPort > 65535) {
        SessionLog("with a proxy the server must be a dotted IPv4 address with a port number");
        HandshakeFailed(ProxyConnectFailedText);
        return;
      }
      const auto* ip = reinterpret_cast<const std::uint8_t*>(&address.s_addr);  // network order
      // The port goes high byte first: 8080 is sent as 31, 144.
      request = {kSocksVersion, kCommandConnect, 0, kAddressIPv4, ip[0], ip[1], ip[2], ip[3],
                 static_cast<std::uint8_t>(ServerPort >> 8), static_cast<std::uint8_t>(ServerPort & 0xFF)};
      break;
    }
    default:
      return;
  }
  // Moved on to the reply's step before sending, so that an answer is matched against the step
  // that awaits it.
  ProxyStep = static_cast<std::uint8_t>(step + 1);
  Winsock1().SendData(request);
}

void OnProxyReply(std::uint8_t step) {
  const std::int32_t held = BytesHeld();
  const std::uint8_t* r = ProxyBuf.data() + ProxyBufRead;
  switch (step) {
    case 2:
      // Too few bytes: they stay in the buffer, and the next arrival calls this again with more.
      if (held < 2) return;
      if (r[0] == kSocksVersion && (r[1] == kMethodNone || r[1] == kMethodUserPassword)) {
        // The proxy picks the method: 2 leads to the user and password, 0 skips them and goes
        // straight to the connect request.
        ProxyStep = r[1] == kMethodUserPassword ? 3 : 5;
        SendProxyStep(ProxyStep);
      } else {
        HandshakeFailed(ProxyGreetingFailedText);
      }
      return;
    case 4:
      if (held < 2) return;
      if (r[0] == kAuthVersion && r[1] == 0) {
        ProxyStep = 5;
        SendProxyStep(5);
      } else {
        HandshakeFailed(ProxyAuthFailedText);
      }
      return;
    case 6: {
      if (held < 2) return;
      // A refusal is judged from the first two bytes, without waiting for the rest of the reply.
      if (r[0] != kSocksVersion || r[1] != 0) {
        HandshakeFailed(ProxyConnectFailedText);
        return;
      }
      const long length = ConnectReplyLength(r, held);
      if (length < 0) {
        HandshakeFailed(ProxyConnectFailedText);
        return;
      }
      // An IPv4 reply of 10 bytes that arrives as 4 and 6 returns here the first time and is
      // accepted the second.
      if (length == 0 || held < length) return;
      ProxyConnected(static_cast<std::size_t>(length));
      return;
    }
    default:
      return;
  }
}

bool StoreProxyBytes(const std::uint8_t* bytes, std::size_t count) {
  for (std::size_t k = 0; k < count; ++k) {
    ProxyBuf[static_cast<std::size_t>(ProxyBufWrite)] = bytes[k];
    ProxyBufWrite = (ProxyBufWrite + 1) % 1024;
    // Catching up with the read position would look like an empty buffer, so at most 1023 bytes
    // are held. Adding 1023 steps back by one, from 0 to 1023.
    if (ProxyBufWrite == ProxyBufRead) {
      // More than any reply can hold: the proxy does not speak SOCKS5.
      ProxyBufWrite = (ProxyBufWrite + 1023) % 1024;
      HandshakeFailed(FailureTextOf(ProxyStep));
      return false;
    }
  }
  return true;
}

void EndProxyHandshakeAsLost() {
  // Does nothing without an attempt under way. While a connection wait is running, the waiting
  // caller gets the failure as its result and reports the loss itself, so it is not reported
  // twice.
  if (ConnectDeadline == 0 || ConnectionWaitRunning()) return;
  SessionLog("the proxy closed the connection during the handshake");
  EndConnectionAttempt();
  ConnectionLost();
}
