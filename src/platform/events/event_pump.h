// The event pump of the program's one thread.
//
// Contract:
// - DoEvents() runs every pending event once and returns; it never blocks. It is re-entrant:
//   handlers call it (waits, playback, modal dialogs), nested several levels deep.
// - One DoEvents() handles, in this order: window-system input (the Input sources), socket
//   readiness (the Socket sources), then each timer that is enabled at that moment and due,
//   at most once per timer per call.
// - IdleWait() lets time pass without spinning until the next timer deadline or the given
//   limit, whichever comes first, and returns early when a source's wait descriptor becomes
//   ready. On the virtual clock it advances the clock by that much instead of sleeping, so
//   waits in tests stay deterministic.
#pragma once

#include <functional>

#include "platform/events/clock.h"

namespace platform {

enum class EventSourceKind { Input, Socket };
using EventSourceId = int;

// Registers a poll function that DoEvents() calls once per pump in its kind's phase. The poll
// must not block; it dispatches whatever is pending. Sources of one kind run in the order added.
EventSourceId AddEventSource(EventSourceKind kind, std::function<void()> poll);
// Removes a source; safe inside any handler, including the source's own poll.
void RemoveEventSource(EventSourceId id);
// Names a file descriptor whose readiness (poll(2) `events`) wakes an idle wait, so that input or
// socket data is handled at once instead of at the next deadline; fd -1 clears it.
void SetEventSourceWaitFd(EventSourceId id, int fd, short events);

// Runs every pending input event, socket event and due timer once.
void DoEvents();

// Nesting depth of DoEvents() calls at this moment (0 outside any pump).
int PumpDepth();

// Waits until the next timer deadline, but at most maxMs milliseconds.
void IdleWait(Millis maxMs);

}  // namespace platform
