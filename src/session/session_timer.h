// The session timer TimerBong (50 ms) and the keep-alive timer TimerKeepAlive (6 s).
//
// Each tick runs its passes in a fixed order: send, receive with the silence watchdog, login,
// blink, continue clock, connection watch, the tick counter, received-shot start, track sampling
// and the shot clock, remote track replay, stake countdown. A tick switches its own timer off
// first and on again last, so ticks never nest; a pass that switches the timer off (the session
// reset, the leave message) stops it only until the tick ends. A gate switches a pass on; a tick
// counter counts ticks since its pass last ran and is set back to 0 after each pass that has
// reached its threshold, whether the pass ran or not.
#pragma once

#include <cstdint>

// Gates (16-bit booleans) and tick counters; all false and 0 at start. The send gate and its
// counter live with the send ring, the receive gate and its counter with the receive ring.
extern std::int16_t LoginPending;     // login pass: a direct connection's login block is due
extern std::int32_t LoginTicks;
extern std::int16_t BlinkButtonOn;    // blink pass: the other seat chatted
extern std::int32_t BlinkTicks;
extern std::int16_t BlinkCount;       // blink toggles left; the chat button's click sets it to 0
extern std::int16_t WatchConnection;  // connection watch: a connection should stand
extern std::int32_t WatchTicks;
// Receive passes during a match since the last dispatched block; at 5000 the link counts as lost.
extern std::int32_t SilenceCount;

// Thresholds of the passes, in ticks.
inline constexpr std::int32_t SendPassTicks = 1;
inline constexpr std::int32_t ReceivePassTicks = 2;
inline constexpr std::int32_t LoginPassTicks = 4;
inline constexpr std::int32_t BlinkPassTicks = 8;
inline constexpr std::int32_t WatchPassTicks = 2;
inline constexpr std::int32_t SilenceLimit = 5000;

// One tick of the session timer.
void TimerBong_Timer();
// Queues a keep-alive block (type 26 during a match, else 24) while connected.
void TimerKeepAlive_Timer();

// The transport passes of the tick.
void SendPass();
void ReceivePass();
void LoginPass();
void ConnectionWatchPass();

// Every session gate false (the continue clock's too) and WatchTicks 0.
void ClearSessionGates();
