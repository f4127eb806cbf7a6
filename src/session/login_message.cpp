// The login block.
#include "session/login_message.h"

#include <algorithm>
#include <string>

#include "platform/text/utf8.h"
#include "session/command_line.h"
#include "session/message_types.h"
#include "shared/players.h"

// Builds the login block from the account and key, fitting each text to its fixed field before
// copying it.
GameMessage LoginMsg;

std::string LoginFieldText(const std::string& text, std::size_t maxChars) {
  std::string out;
  for (const std::string& c : platform::SplitChars(text)) {
    // Each character adds exactly one byte, so the size counts characters: "é" takes two UTF-8
    // bytes but becomes one "?".
    if (out.size() >= maxChars) break;
    out += (c.size() == 1 && static_cast<unsigned char>(c[0]) < 0x80) ? c[0] : '?';
  }
  return out;
}

void BuildLoginMsg() {
  // Starting from zeros leaves shorter texts zero-padded to the field's end.
  LoginMsg = GameMessage{};
  LoginMsg[2] = 0;
  LoginMsg.MsgType() = MsgLogin;
  LoginMsg.SeatByte() = 0;
  const std::string account = LoginFieldText(AccountName, LoginAccountBytes);
  const std::string key = LoginFieldText(LoginKey, LoginKeyBytes);
  std::copy(account.begin(), account.end(), LoginMsg.Bytes.begin() + LoginAccountOffset);
  std::copy(key.begin(), key.end(), LoginMsg.Bytes.begin() + LoginKeyOffset);
  Players[0].Account = account;
}
