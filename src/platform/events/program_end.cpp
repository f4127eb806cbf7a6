// Immediate program end and its test seam.
#include "platform/events/program_end.h"

#include <cstdio>
#include <cstdlib>
#include <map>
#include <utility>

namespace platform {
namespace {

std::function<void(int)> g_endHandler;
std::map<int, std::function<void()>> g_hooks;
int g_nextHookId = 1;

}  // namespace

void EndProgram(int exitCode) {
  // Walks a copy, so a hook may add or remove hooks; one removed by an earlier hook still runs
  // this time.
  auto hooks = g_hooks;
  for (auto& [id, hook] : hooks) {
    if (hook) hook();
  }
  if (g_endHandler) {
    // The copy stays alive even if the handler replaces g_endHandler while it runs.
    auto handler = g_endHandler;
    handler(exitCode);
  }
  // _Exit skips atexit functions and static destructors, so buffered output is written out first.
  std::fflush(nullptr);
  std::_Exit(exitCode);
}

void SetEndProgramHandler(std::function<void(int)> handler) { g_endHandler = std::move(handler); }

void ThrowOnEndProgram() {
  SetEndProgramHandler([](int code) { throw ProgramEnded{code}; });
}

int AddEndProgramHook(std::function<void()> hook) {
  const int id = g_nextHookId++;
  g_hooks[id] = std::move(hook);
  return id;
}

void RemoveEndProgramHook(int id) { g_hooks.erase(id); }

}  // namespace platform
