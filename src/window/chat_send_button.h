// The send button's path of the chat input: the typed line is taken and the input emptied; a
// line that is empty or holds only the directed prefix sends nothing, any other is composed as
// the Enter key composes it and queued. No flood pause and no spectator test on this path.
#pragma once

void SendChatFromButton();
