// Fixture of the game-flow tests: the virtual clock, the offscreen toolkit, the shared state at
// its start values, a fresh main window and scene, the program folder in a temporary folder, and
// error boxes collected instead of shown.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/shared_state.h"
#include "common/temp_dir.h"
#include "common/ui_driver.h"
#include "common/virtual_clock.h"
#include "engine/table_constants.h"
#include "game/error_box.h"
#include "game/game_banners.h"
#include "game/scene_objects.h"
#include "platform/events/event_pump.h"
#include "shared/game_states.h"
#include "window/main_form.h"

class GameFlowTest : public VirtualClockTest {
 protected:
  void SetUp() override {
    VirtualClockTest::SetUp();
    uitest::StartOffscreen();
    ResetSharedState();
    AppPath = dir_.path();
    InitTableConstants();  // also turns the custom cursor and aiming on
    CreateSceneObjects();
    ReleaseMainForm();
    SetErrorBoxHandler([this](const std::string& text) { errors_.push_back(text); });
    Players[0].Seat = 2;
    Players[1].Seat = 4;
  }
  void TearDown() override {
    SetErrorBoxHandler({});
    ReleaseMainForm();
    ResetSharedState();
    VirtualClockTest::TearDown();
  }

  // Blocks waiting in the send ring.
  static int BlocksQueued() { return RingBytesHeld(SendRingRead, SendRingWrite) / static_cast<int>(GameMessageSize); }

  TempDir dir_;
  std::vector<std::string> errors_;
};

// Runs a function at the n-th event pump from now (1 = the next pump), once: a server message
// or a click arriving in the middle of a handler.
class PumpScript {
 public:
  PumpScript(int n, std::function<void()> action) : left_(n), action_(std::move(action)) {
    id_ = platform::AddEventSource(platform::EventSourceKind::Input, [this] {
      ++pumps_;
      if (left_ > 0 && --left_ == 0) action_();
    });
  }
  ~PumpScript() { platform::RemoveEventSource(id_); }
  PumpScript(const PumpScript&) = delete;
  PumpScript& operator=(const PumpScript&) = delete;

  // Pumps seen since the script was made.
  int Pumps() const { return pumps_; }

 private:
  int left_;
  int pumps_ = 0;
  std::function<void()> action_;
  platform::EventSourceId id_;
};

// What the server's rewinding verdict (a mismatch) does: the rewind is pending at once, its
// banner shows for a second, then the aiming comes back, the record to restore is taken out of
// the ring and the rewind is requested.
inline void RequestRewind() {
  AbortGame = -1;
  ShowGameBanner(BannerKindRow, BannerMismatch);
  AimEnabled = -1;
  TakeShotToRestore();
  GameState = StateRestoreShot;
}

// What the server's game start does to the game flow: a match rack begins with the given
// breaker (0 the own player, 1 the opponent), its stakes still to be chosen.
inline void ArriveGameStart(std::int16_t breaker) {
  InGame = -1;
  ShotBlock.OpponentTurn = breaker;
  GameMode = GameModeMatch;
  GameState = StateNewRack;
  RatePhase = 2;
}

// The banners and combo pictures seen on screen, in order, sampled at every event pump: "banner n"
// for a row of the banner picture, "combo n" for a cell of the combo picture, each with the
// moment it first showed.
class BannerLog {
 public:
  BannerLog() {
    id_ = platform::AddEventSource(platform::EventSourceKind::Input, [this] { Sample(); });
  }
  ~BannerLog() { platform::RemoveEventSource(id_); }
  BannerLog(const BannerLog&) = delete;
  BannerLog& operator=(const BannerLog&) = delete;

  const std::vector<std::string>& Shown() const { return shown_; }
  const std::vector<platform::Millis>& ShownAt() const { return at_; }

 private:
  static int Find(const Rect& r, const Rect* rects, int count) {
    for (int i = 0; i < count; ++i) {
      const Rect& c = rects[i];
      if (c.Left == r.Left && c.Top == r.Top && c.Right == r.Right && c.Bottom == r.Bottom) return i + 1;
    }
    return 0;
  }
  void Sample() {
    std::string now;
    if (BannerSprite.Visible()) {
      now = "banner " + std::to_string(Find(BannerSprite.SpriteRect(), BannerRows.data(), BannerRowCount));
    } else if (ComboSprite.Visible()) {
      now = "combo " + std::to_string(Find(ComboSprite.SpriteRect(), ComboCells.data(), ComboCellCount));
    }
    if (!now.empty() && now != last_) {
      shown_.push_back(now);
      at_.push_back(platform::NowMs());
    }
    last_ = now;
  }

  platform::EventSourceId id_;
  std::string last_;
  std::vector<std::string> shown_;
  std::vector<platform::Millis> at_;
};
