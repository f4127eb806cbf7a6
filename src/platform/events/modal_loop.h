// Modal loops: a nested pump that runs until its form closes.
//
// While a modal loop runs, its owner is the innermost modal owner: the window toolkit routes
// input only to that owner's form and blocks it for every other form. Timers and sockets keep
// running, because the loop pumps the whole event queue.
#pragma once

#include <functional>

namespace platform {

// Pumps events until isOpen() returns false, idling between pumps until the next input, socket
// event or timer deadline.
void RunModalLoop(const void* owner, const std::function<bool()>& isOpen);

// The owner of the innermost running modal loop, or nullptr when none runs.
const void* ModalOwner();

}  // namespace platform
