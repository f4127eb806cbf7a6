// The send button's chat path. The chat input's composition (plain and directed lines) is not
// part of the window yet, so the button sends nothing and leaves the input as it is.
#include "window/chat_send_button.h"

void SendChatFromButton() {}
