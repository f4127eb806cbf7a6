// The chat input's state.
#include "window/chat_input.h"

std::int16_t ChatAllowed = 0;
