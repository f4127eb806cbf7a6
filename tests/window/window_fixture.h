// Fixture of the chat, card, web panel and dialog tests: the session fixture (virtual clock,
// offscreen toolkit, fake network and lobby, program folder in a temporary folder) with the main
// window laid out for a screen and shown, and two players at the table: the own "甲" at seat 2
// and the other "乙" at seat 4, logged in.
#pragma once

#include <string>
#include <utility>

#include "common/session_fixture.h"
#include "platform/text/gbk.h"
#include "platform/ui/key_codes.h"
#include "platform/ui/ui_system.h"
#include "session/send_ring.h"
#include "shared/session_state.h"
#include "window/chat_input.h"
#include "window/interface_setup.h"
#include "window/quick_phrases.h"
#include "window/web_panel_handlers.h"
#include "window/window_layout.h"

// The window code's own state back to its start values.
inline void ResetWindowHandlerState() {
  ChatAllowed = 0;
  DirectedPrefix.clear();
  DirectedTarget = 0;
  DirectedRest.clear();
  TextBeforeBackspace.clear();
  PrefixErasePending = 0;
  Word1Lit = Word2Lit = 0;
  WebNavError = false;
}

class WindowTest : public SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    ResetWindowHandlerState();
    SessionToken = {0x12, 0x34};
  }
  void TearDown() override {
    ReleaseMainForm();
    platform::SetScreenSizePixels(0, 0);
    ResetWindowHandlerState();
    SessionTest::TearDown();
  }

  // The start-up's layout passes for a screen of that size, the window shown, the chat open for
  // Enter, and the two players seated.
  static MainFormWindow& ShowWindow(int screenWidth = 1280, int screenHeight = 1024) {
    platform::SetScreenSizePixels(screenWidth, screenHeight);
    LayoutForScreen();
    InitResourceIds();
    InitInterface();
    MainFormWindow& form = MainForm();
    form.Show();
    InitClockChatLayout();
    ChatAllowed = -1;
    LoginOk = -1;
    Players[0].Seat = 2;
    Players[1].Seat = 4;
    PlayerInfo[0].Nickname = "甲";
    PlayerInfo[1].Nickname = "乙";
    return form;
  }

  // The centre of a control, in pixels of its window.
  static std::pair<int, int> Centre(const platform::Control& control) {
    const platform::PixelRect r = control.DrawnRect();
    return {r.x + r.w / 2, r.y + r.h / 2};
  }
  static void ClickOn(const platform::Control& control) {
    const auto [x, y] = Centre(control);
    uitest::ClickAt(*control.OwnerForm(), x, y);
  }
  static void MoveOver(const platform::Control& control) {
    const auto [x, y] = Centre(control);
    uitest::MouseMove(*control.OwnerForm(), x, y);
  }
  // Focuses the chat input with a click and types into it.
  static void TypeIntoChat(const std::string& text) {
    ClickOn(MainForm().Chat);
    if (!text.empty()) uitest::TypeText(MainForm(), text);
  }
  static void Press(int key) { uitest::TypeKey(MainForm(), key); }

  static int QueuedBlocks() { return RingBytesHeld(SendRingRead, SendRingWrite) / static_cast<int>(GameMessageSize); }

  // A chat block as the client sends it: type 19, the own seat, byte 11, the text in GBK from
  // byte 16 and the session token; every other byte 0.
  static GameMessage ChatBlockWith(const std::string& text, std::uint8_t toSeat) {
    GameMessage msg;
    msg[3] = 19;
    msg[6] = 2;
    msg[11] = toSeat;
    const std::string gbk = platform::EncodeGbk(text);
    std::copy(gbk.begin(), gbk.end(), msg.Bytes.begin() + 16);
    msg[260] = 0x12;
    msg[261] = 0x34;
    return msg;
  }
  // The text from byte 16 of a block, to its first zero byte.
  static std::string TextOf(const GameMessage& msg) {
    std::string gbk;
    for (std::size_t k = 16; k < 260 && msg[k] != 0; ++k) gbk += static_cast<char>(msg[k]);
    return platform::DecodeGbk(gbk);
  }
};
