// The SOCKS5 handshake (RFC 1928, user and password by RFC 1929) that brings the game stream
// through the proxy: greeting, authentication when the proxy asks for it, then CONNECT to the
// game server's IPv4 address. Each reply is read until it is complete; bytes after the connect
// reply already belong to the game stream.
#pragma once

#include <array>
#include <cstdint>
#include <cstddef>

// 16-bit boolean: true while arriving bytes are game data; false while the handshake runs and
// bytes go to ProxyBuf. True from start-up; ConnectViaProxy clears it, the accepted connect
// reply and the reconnect request set it again.
extern std::int16_t ProxyDone;
// Handshake step: 1 greeting to send, 2 its reply awaited, 3 authentication to send, 4 its reply
// awaited, 5 connect request to send, 6 its reply awaited.
extern std::uint8_t ProxyStep;
// The proxy's reply bytes since the last request; both positions are reset before every request.
extern std::array<std::uint8_t, 1024> ProxyBuf;
extern std::int32_t ProxyBufWrite;
extern std::int32_t ProxyBufRead;

// The failure texts, shown in a message box before the socket is closed.
inline constexpr const char* ProxyGreetingFailedText = "请求代理失败！";
inline constexpr const char* ProxyAuthFailedText = "代理服务器用户验证失败！";
inline constexpr const char* ProxyConnectFailedText = "通过代理连接主站失败！";

// Opens the connection to the proxy, waits for it (within the attempt's time limit) and sends
// the greeting. A second call while the first still waits does nothing.
void ConnectViaProxy();
// True while ConnectViaProxy waits for the proxy's connection.
bool ProxyConnectWaiting();
// Builds and sends the request of step 1, 3 or 5 and moves ProxyStep on to 2, 4 or 6.
void SendProxyStep(std::uint8_t step);
// Judges the reply of step 2, 4 or 6 once it is complete; called after each arrival.
void OnProxyReply(std::uint8_t step);
void ResetProxyBuffer();

// The arrival path during the handshake: the bytes into ProxyBuf. More than the buffer holds is
// a failed handshake (false).
bool StoreProxyBytes(const std::uint8_t* bytes, std::size_t count);

// The proxy closed the connection during the handshake: the attempt counts as lost.
void EndProxyHandshakeAsLost();
