// DoEvents: input sources, then socket sources, then due timers. IdleWait: poll(2) on the
// descriptors the sources name, up to the next deadline.
//
// Registries are vectors whose removed entries are nulled while any pump walks them and compacted
// once no pump is running, so handlers may add or remove sources and timers at any depth.
#include "platform/events/event_pump.h"

#include <poll.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/events/event_pump_internal.h"
#include "platform/events/timer.h"

namespace platform {
namespace {

struct Source {
  EventSourceId id = 0;
  EventSourceKind kind = EventSourceKind::Input;
  std::function<void()> poll;
  int waitFd = -1;  // wakes an idle wait when ready; -1 none
  short waitEvents = 0;
  std::function<Millis()> waitLimit{};  // how long an idle wait may last for this source; empty: no limit
};

std::vector<Source> g_sources;  // removed entries have id 0
std::vector<Timer*> g_timers;   // removed entries are nullptr
EventSourceId g_nextSourceId = 1;
int g_depth = 0;
bool g_needsCompaction = false;

void CompactIfIdle() {
  if (g_depth != 0 || !g_needsCompaction) return;
  std::erase_if(g_sources, [](const Source& s) { return s.id == 0; });
  std::erase(g_timers, nullptr);
  g_needsCompaction = false;
}

// Keeps the depth right when a handler unwinds the pump with an exception (program end in tests).
struct DepthGuard {
  DepthGuard() { ++g_depth; }
  ~DepthGuard() {
    --g_depth;
    CompactIfIdle();
  }
};

void PollSources(EventSourceKind kind) {
  const std::size_t count = g_sources.size();
  for (std::size_t i = 0; i < count; ++i) {
    if (g_sources[i].id == 0 || g_sources[i].kind != kind) continue;
    // Copy: the poll may add sources, which can move the vector.
    auto poll = g_sources[i].poll;
    if (poll) poll();
  }
}

void FireDueTimers() {
  const std::size_t count = g_timers.size();
  for (std::size_t i = 0; i < count; ++i) {
    Timer* timer = g_timers[i];
    if (timer == nullptr) continue;
    const Millis now = NowMs();
    if (timer->IsDue(now)) timer->Fire(now);
  }
}

}  // namespace

namespace internal {

void RegisterTimer(Timer* timer) { g_timers.push_back(timer); }

void UnregisterTimer(Timer* timer) {
  auto it = std::find(g_timers.begin(), g_timers.end(), timer);
  if (it == g_timers.end()) return;
  *it = nullptr;
  g_needsCompaction = true;
  CompactIfIdle();
}

Millis NextTimerDeadline() {
  Millis next = -1;
  for (const Timer* timer : g_timers) {
    if (timer == nullptr || !timer->Enabled() || timer->Interval() <= 0) continue;
    if (timer->HasWork && !timer->HasWork()) continue;
    if (next < 0 || timer->Due() < next) next = timer->Due();
  }
  return next;
}

}  // namespace internal

EventSourceId AddEventSource(EventSourceKind kind, std::function<void()> poll) {
  const EventSourceId id = g_nextSourceId++;
  g_sources.push_back(Source{id, kind, std::move(poll)});
  return id;
}

void RemoveEventSource(EventSourceId id) {
  for (Source& s : g_sources) {
    if (s.id == id) {
      s.id = 0;
      s.poll = nullptr;
      s.waitLimit = nullptr;
      g_needsCompaction = true;
    }
  }
  CompactIfIdle();
}

void SetEventSourceWaitFd(EventSourceId id, int fd, short events) {
  for (Source& s : g_sources) {
    if (s.id == id) {
      s.waitFd = fd;
      s.waitEvents = events;
    }
  }
}

void SetEventSourceWaitLimit(EventSourceId id, std::function<Millis()> limit) {
  for (Source& s : g_sources) {
    if (s.id == id) s.waitLimit = limit;
  }
}

void DoEvents() {
  DepthGuard guard;
  PollSources(EventSourceKind::Input);
  PollSources(EventSourceKind::Socket);
  FireDueTimers();
}

int PumpDepth() { return g_depth; }

void IdleWait(Millis maxMs) {
  if (maxMs <= 0) return;
  Millis wait = maxMs;
  // Copies: a limit function may add or remove sources.
  std::vector<std::function<Millis()>> limits;
  for (const Source& s : g_sources) {
    if (s.id != 0 && s.waitLimit) limits.push_back(s.waitLimit);
  }
  for (const auto& limit : limits) {
    const Millis sourceLimit = limit();
    if (sourceLimit == 0) return;  // work is pending
    if (sourceLimit > 0) wait = std::min(wait, sourceLimit);
  }
  const Millis now = NowMs();
  const Millis deadline = internal::NextTimerDeadline();
  if (deadline >= 0) wait = std::min(wait, std::max<Millis>(deadline - now, 0));
  if (wait <= 0) return;
  if (IsVirtualClock()) {
    AdvanceVirtualClock(wait);
    return;
  }
  std::vector<pollfd> fds;
  for (const Source& s : g_sources) {
    if (s.id != 0 && s.waitFd >= 0) fds.push_back(pollfd{s.waitFd, s.waitEvents, 0});
  }
  // An interrupted wait simply returns early: the caller pumps and waits again.
  poll(fds.data(), fds.size(), static_cast<int>(std::min<Millis>(wait, 1000000)));
}

}  // namespace platform
