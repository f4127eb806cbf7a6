// Fixture of the match tests: the session fixture with the table constants and the ball set in
// place, the own player at seat 2 and the other at seat 4, and helpers that build the server's
// match blocks.
#pragma once

#include "common/session_fixture.h"
#include "engine/table_constants.h"
#include "game/error_box.h"
#include "game/scene_objects.h"
#include "session/dispatcher.h"
#include "session/message_types.h"
#include "session/outgoing_messages.h"
#include "session/wire_encoding.h"
#include "shared/game_states.h"
#include "shared/remote_tracks.h"

class MatchTest : public SessionTest {
 protected:
  static constexpr std::uint8_t kOwnSeat = 2;
  static constexpr std::uint8_t kOtherSeat = 4;

  void SetUp() override {
    SessionTest::SetUp();
    InitTableConstants();
    CreateSceneObjects();
    SetErrorBoxHandler([this](const std::string& text) { errors_.push_back(text); });
    Players[0].Seat = kOwnSeat;
    Players[1].Seat = kOtherSeat;
    RatePanel.SetSpriteTranslate(300, 100);
  }
  void TearDown() override {
    SetErrorBoxHandler({});
    SessionTest::TearDown();
  }

  // A table action of `kind` from `seat` with the point (x, y) at bytes 57..60.
  static GameMessage PointBlock(std::uint8_t seat, std::uint8_t kind, std::int16_t x, std::int16_t y) {
    GameMessage msg = ServerBlock(MsgTableAction, seat);
    msg.SubKind() = kind;
    WriteSignedWord(msg.At(57), x);
    WriteSignedWord(msg.At(59), y);
    return msg;
  }
  // A track of `kind` from the other seat: point i is (x0 + 10 i, y0 - i).
  static GameMessage TrackBlock(std::uint8_t kind, std::int16_t x0, std::int16_t y0) {
    GameMessage msg = ServerBlock(MsgTableAction, kOtherSeat);
    msg.SubKind() = kind;
    for (int i = 0; i < 10; ++i) {
      WriteSignedWord(msg.At(16 + 4 * static_cast<std::size_t>(i)), static_cast<std::int16_t>(x0 + 10 * i));
      WriteSignedWord(msg.At(18 + 4 * static_cast<std::size_t>(i)), static_cast<std::int16_t>(y0 - i));
    }
    return msg;
  }
  // A stake offer with `option` at byte 12 and `step` at byte 14.
  static GameMessage RateBlock(std::uint8_t option, std::uint8_t step) {
    GameMessage msg = ServerBlock(MsgTableAction, kOtherSeat);
    msg.SubKind() = TableActionRateOffer;
    msg[12] = option;
    msg[14] = step;
    return msg;
  }
  static GameMessage VerdictBlock(std::uint8_t code) {
    GameMessage msg = ServerBlock(MsgShotVerdict, kOwnSeat);
    msg[11] = code;
    return msg;
  }
  // Whether ball 0 stands at (x, y) on the table, with pocket number 0.
  static bool CueBallAt(double x, double y) {
    const Vec3 p = BallSet->BallTabPosition(0);
    return double(p.x) == x && double(p.y) == y && BallSet->FellInPocketNumber(0) == 0;
  }

  std::vector<std::string> errors_;
};
