// The end of the desktop session as the program sees it: SIGTERM (the session logs out or the
// system shuts down, or someone ends the program), SIGHUP (its terminal went away) and SIGINT
// (Ctrl+C in its terminal).
//
// Contract:
// - Once caught, each of these signals becomes one request that the event pump delivers on the
//   program's thread, in its input phase, so the handler runs between events like any other
//   handler. A signal wakes an idle wait at once.
// - The handler runs once; when it returns, the program ends through EndProgram (exit code 0).
//   Signals that arrive while it runs change nothing.
#pragma once

#include <functional>

namespace platform {

// Catches the signals and sets the handler (replacing an earlier one).
void CatchSessionEnd(std::function<void()> handler);
// Gives the signals their default actions back and forgets the handler (tests).
void StopCatchingSessionEnd();

}  // namespace platform
