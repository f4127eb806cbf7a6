// Nested pump for modal forms.
#include "platform/events/modal_loop.h"

#include <vector>

#include "platform/events/event_pump.h"

namespace platform {
namespace {

std::vector<const void*> g_modalOwners;

struct ModalScope {
  explicit ModalScope(const void* owner) { g_modalOwners.push_back(owner); }
  // Also runs when an exception such as ProgramEnded unwinds the loop, so the enclosing loop's
  // owner becomes innermost again.
  ~ModalScope() { g_modalOwners.pop_back(); }
};

}  // namespace

void RunModalLoop(const void* owner, const std::function<bool()>& isOpen) {
  ModalScope scope(owner);
  while (isOpen()) {
    DoEvents();
    // The pump may have closed the form; without this second check the loop could idle up to 250
    // ms before returning.
    if (isOpen()) IdleWait(kLongestIdleWaitMs);
  }
}

const void* ModalOwner() { return g_modalOwners.empty() ? nullptr : g_modalOwners.back(); }

}  // namespace platform
