// The socket's arrival and close events.
#include "session/socket_events.h"

#include "session/connection.h"
#include "session/recv_ring.h"
#include "session/session_socket.h"
#include "session/socks5_proxy.h"
#include "window/main_form.h"

platform::Winsock& Winsock1() { return MainForm().Winsock1; }

void Winsock1_DataArrival(long /*bytesTotal*/) {
  const std::vector<std::uint8_t> bytes = Winsock1().GetData();
  if (ProxyDone == 0) {
    if (StoreProxyBytes(bytes.data(), bytes.size())) OnProxyReply(ProxyStep);
    return;
  }
  StoreReceivedBytes(bytes.data(), bytes.size());
}

void Winsock1_Close() {
  Winsock1().Close();
  // During the proxy handshake no pass watches the connection yet: the attempt is over now.
  if (ProxyDone == 0) EndProxyHandshakeAsLost();
}
