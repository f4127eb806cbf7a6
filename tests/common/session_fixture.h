// Fixture of the session tests: the virtual clock, the offscreen toolkit, a fresh main window
// with its seat controls, the shared and session state at their start values, a scripted network
// and lobby window, message boxes answered and collected, log lines collected, and the program
// folder in a temporary folder.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/fake_socket.h"
#include "common/session_reset_state.h"
#include "common/temp_dir.h"
#include "common/ui_driver.h"
#include "common/virtual_clock.h"
#include "platform/events/event_pump.h"
#include "platform/os/message_box.h"
#include "session/session_log.h"
#include "session/session_socket.h"
#include "support/resource_pictures.h"
#include "window/main_form.h"

class SessionTest : public VirtualClockTest {
 protected:
  void SetUp() override {
    VirtualClockTest::SetUp();
    uitest::StartOffscreen();
    ResetSessionState();
    ReleaseMainForm();
    LoadSeatControls();
    AppPath = dir_.path();
    InitResourceIds();
    platform::SetMessageBoxHook([this](const std::string& prompt, const std::string&) {
      boxes_.push_back(prompt);
      return platform::vbOK;
    });
    SetSessionLogSink([this](const std::string& line) { log_.push_back(line); });
  }
  void TearDown() override {
    SetSessionLogSink({});
    platform::SetMessageBoxHook({});
    ReleaseMainForm();
    ResetSessionState();
    VirtualClockTest::TearDown();
  }

  // Runs the events that are due now.
  static void Pump() { platform::DoEvents(); }
  // Lets ms pass in 10 ms steps, pumping at each.
  static void RunFor(platform::Millis ms) {
    for (platform::Millis t = 0; t < ms; t += 10) {
      Advance(10);
      platform::DoEvents();
    }
  }
  // A connected socket on a fresh fake connection, as after a finished connect.
  FakeConnection& ConnectedSocket() {
    platform::Winsock& socket = Winsock1();
    socket.RemoteHost = "127.0.0.1";
    socket.RemotePort = 9000;
    socket.Connect();
    net_.Last().Accept();
    Pump();
    return net_.Last();
  }
  bool Logged(const std::string& part) const {
    return std::any_of(log_.begin(), log_.end(), [&](const std::string& l) { return l.find(part) != std::string::npos; });
  }
  int LoggedCount(const std::string& part) const {
    return static_cast<int>(std::count_if(log_.begin(), log_.end(), [&](const std::string& l) { return l.find(part) != std::string::npos; }));
  }
  static std::string Sysmsg(int i) {
    platform::ListBox& list = MainForm().Sysmsg(i);
    std::string all;
    for (int k = 0; k < list.ListCount(); ++k) all += (k ? "|" : "") + list.List(k);
    return all;
  }

  TempDir dir_;
  FakeNetwork net_;
  FakeLobby lobby_;
  std::vector<std::string> boxes_;
  std::vector<std::string> log_;
};

// A server block of the given type with a token.
inline GameMessage ServerBlock(std::uint8_t type, std::uint8_t seat = 0, std::uint8_t flag = 0) {
  GameMessage msg;
  msg.MsgType() = type;
  msg.SeatByte() = seat;
  msg.FlagByte() = flag;
  msg[260] = 0x5A;
  msg[261] = 0xA5;
  return msg;
}

inline void PutText(GameMessage& msg, std::size_t offset, const std::string& bytes) {
  std::copy(bytes.begin(), bytes.end(), msg.Bytes.begin() + static_cast<std::ptrdiff_t>(offset));
}
