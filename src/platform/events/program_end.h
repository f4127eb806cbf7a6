// "The program ends at once": one seam for every immediate end.
//
// In the program, EndProgram() runs the flush hooks (the socket sends what it holds), flushes
// standard output and exits without running any unload handler. Tests install their own end
// handler, which throws ProgramEnded so that the end unwinds to the test from any pump depth.
#pragma once

#include <functional>

namespace platform {

struct ProgramEnded {
  int exitCode = 0;
};

[[noreturn]] void EndProgram(int exitCode = 0);

// Replaces what EndProgram() does after the flush hooks; the handler must not return (a returning
// handler is followed by the normal exit). An empty handler restores the normal exit.
void SetEndProgramHandler(std::function<void(int)> handler);

// A handler for tests: throws ProgramEnded.
void ThrowOnEndProgram();

// Registers a hook that runs when the program ends (for example, flushing a socket).
int AddEndProgramHook(std::function<void()> hook);
void RemoveEndProgramHook(int id);

}  // namespace platform
