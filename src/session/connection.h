// Starting the connection to the game server, its time limit and what a lost connection does.
//
// Every attempt (the start-up's, a reconnection's, direct or through the proxy) must bring a
// login or reconnect reply within ConnectTimeLimitMs of its Connect. When it does not, the
// socket is closed and the attempt counts as a lost connection: outside a match the client
// returns to the lobby, or ends when there is no lobby window.
#pragma once

#include <cstdint>

#include "platform/events/clock.h"

inline constexpr platform::Millis ConnectTimeLimitMs = 10000;

// When the running attempt runs out of time; 0 while none is running.
extern platform::Millis ConnectDeadline;
// 16-bit boolean: the login or reconnect block has been sent on the connection that stands;
// until then the send pass keeps the queued blocks back. Cleared by every new attempt.
extern std::int16_t LoginBlockSent;

// The connection start of the start-up, after the login block has been built: directly
// (ProxyType 0), through the SOCKS5 proxy (ProxyType 5), or not at all (any other value).
void StartConnection();

// A new attempt: its time limit starts, the send ring waits for the login block, and a partial
// block the old connection left in the receive ring is dropped. Called just before Connect.
void BeginConnectionAttempt();
// The attempt is over (its reply arrived, it failed, or the session was reset).
void EndConnectionAttempt();
// The running attempt has run out of time.
bool ConnectionAttemptExpired();

// Waits, drawing frames and pumping events, until the socket connects: true then; false when
// the attempt failed, was closed or ran out of time (the socket is closed then).
bool WaitForConnection();
// True while such a wait runs.
bool ConnectionWaitRunning();
// True while an attempt is under way and may still bring its reply: its socket is connecting,
// the proxy's connection is awaited, or its socket stands within the attempt's time limit (the
// proxy handshake, or the login or reconnect reply awaited).
bool ConnectionAttemptInProgress();

// Sends LoginMsg directly on the socket (the login or, after a reconnect request, the
// reconnect block) and lets the send ring go.
void SendLoginBlock();

// The connection watch's decision on a connection that does not stand: the end without a lobby
// window; outside a match the return to the lobby; in a match after an accepted login the
// reconnection; otherwise (a reconnection runs) nothing.
void ConnectionLost();

// The reconnection after a loss in a match, carried by its own hidden window.
void StartReconnection();
// True while a reconnection after a loss in a match is under way: its start delay or its 3 s
// attempts are running. False again once the server took the client back, gave up or the
// reconnection ended.
bool ReconnectionRunning();
