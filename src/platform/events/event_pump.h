// The event pump of the program's one thread.
//
// Contract:
// - DoEvents() runs every pending event once and returns; it never blocks. It is re-entrant:
//   handlers call it (waits, playback, modal dialogs), nested several levels deep.
// - One DoEvents() handles, in this order: window-system input (the Input sources), socket
//   readiness (the Socket sources), then each timer that is enabled at that moment and due,
//   at most once per timer per call.
// - IdleWait() lets time pass without spinning: it returns at the next timer deadline, at its
//   own limit, when a source's wait descriptor becomes ready, or when a source's wait limit runs
//   out, whichever comes first, and at once when a source says it has work pending. The loops
//   that wait for their next event (the main loop's idle pass, modal loops, WaitSeconds) pump
//   once and then call IdleWait() with kLongestIdleWaitMs or less, so input, socket data and
//   timers are handled as soon as they come and an idle program sleeps. On the virtual clock
//   IdleWait() advances the clock by the time it would have slept, so waits in tests stay
//   deterministic.
// - Sources that hold events in memory, where no descriptor shows them (window-system events
//   already read from the display connection, a queued report), say so through their wait
//   limit; sources that can name a descriptor do so with SetEventSourceWaitFd.
// - Who waits for the display: nobody inside DoEvents(). The window toolkit presents changed
//   windows from its input poll without waiting for the vertical retrace; the table view's
//   frames are presented by the renderer's paced frame, the one place that waits for the display.
#pragma once

#include <functional>

#include "platform/events/clock.h"

namespace platform {

enum class EventSourceKind { Input, Socket };
using EventSourceId = int;

// The longest idle wait of the loops that wait for their next event: a safety net for input that
// no descriptor shows (an input method's reply over its own bus is read on the next pump).
inline constexpr Millis kLongestIdleWaitMs = 250;

// Registers a poll function that DoEvents() calls once per pump in its kind's phase. The poll
// must not block; it dispatches whatever is pending. Sources of one kind run in the order added.
EventSourceId AddEventSource(EventSourceKind kind, std::function<void()> poll);
// Removes a source; safe inside any handler, including the source's own poll.
void RemoveEventSource(EventSourceId id);
// Names a file descriptor whose readiness (poll(2) `events`) wakes an idle wait, so that input or
// socket data is handled at once instead of at the next deadline; fd -1 clears it.
void SetEventSourceWaitFd(EventSourceId id, int fd, short events);
// Names a function that IdleWait() asks before it waits, how long the source lets it wait: 0 when
// the source has work pending that its descriptor cannot show (so the wait ends at once), a
// positive number of milliseconds when the source must be polled again by then, or a negative
// number for no limit. The function must not dispatch anything or block; an empty one clears it.
void SetEventSourceWaitLimit(EventSourceId id, std::function<Millis()> limit);

// Runs every pending input event, socket event and due timer once.
void DoEvents();

// Nesting depth of DoEvents() calls at this moment (0 outside any pump).
int PumpDepth();

// Waits until the next timer deadline, a ready wait descriptor or a source's wait limit, but at
// most maxMs milliseconds; returns at once when a source has work pending.
void IdleWait(Millis maxMs);

}  // namespace platform
