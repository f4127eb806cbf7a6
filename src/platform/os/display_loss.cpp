// Xlib's fatal I/O error handler, routed to the program's one end.
#include "platform/os/display_loss.h"

#include <X11/Xlib.h>

#include "platform/events/program_end.h"

namespace platform {
namespace {

// Xlib must not get control back after a fatal I/O error: EndProgram never returns.
int OnDisplayLost(Display*) { EndProgram(kDisplayLostExitCode); }

}  // namespace

void EndProgramWhenDisplayIsLost() { XSetIOErrorHandler(OnDisplayLost); }

}  // namespace platform
