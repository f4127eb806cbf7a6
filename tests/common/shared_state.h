// Puts the shared game, shot and session state back to its start values, so that tests over
// the global state do not depend on each other's order.
#pragma once

#include <vector>

#include "engine/scene_sprites.h"
#include "engine/table_constants.h"
#include "game/shot_history.h"
#include "game/shot_rewind.h"
#include "game/state_handlers.h"
#include "session/queue_message.h"
#include "session/send_ring.h"
#include "session/session_token.h"
#include "shared/game_state.h"
#include "shared/players.h"
#include "shared/session_state.h"
#include "shared/shot_scope.h"
#include "shared/window_state.h"
#include "shared/screen_scale.h"

// The sprites and overlay texts of the table view, back to all zero.
inline void ResetSceneSprites() {
  // Assigning a fresh object resets every member of the sprite, so nothing a test set on it
  // carries over.
  for (Cls_Sprite* s : {&CueSprite, &RatePanel, &BannerSprite, &ComboSprite, &ResultsPanel, &SettingsPanel, &QuitPanel,
                        &HistoryPanel, &GameStartSprite, &GuideLineSprite, &GhostBallSprite}) {
    *s = Cls_Sprite{};
  }
  RatePanel = GameStartSprite = Cls_Sprite{};
  RateButtons = {};
  RateOptions = {};
  RatePrompts = {};
  PocketSprites = {};
  SettingsMarks = {};
  QuitButtons = {};
  ReadyMarkSprites = {};
  ReadyMarkShown = {};
  InfoTextA = InfoTextB = RateText = OverlayText{};
  ResultRows = {};
  HistoryTitles = HistoryTotals = {};
  HistoryRows = {};
}

// Each global is reset by its own assignment, so a shared variable that gets no line here or in
// ResetSceneSprites() keeps its value into the next test. ResetSessionState() runs this first and
// then resets the session's own variables.
inline void ResetSharedState() {
  GameMode = 0;
  GameState = 0;
  AbortGame = 0;
  ShotOutcome = 0;
  FoulOwner = 0;
  ComboCount = 0;
  ShooterWon = 0;
  ShotsThisRack = 0;
  AimTicks = 0;
  AimEnabled = 0;
  CustomCursor = 0;
  MouseOverTable = 0;
  MouseTablePoint = Vec3{};
  PlacePoint = Vec3{};
  AimTarget = Vec3{};
  MouseX = MouseY = 0.0f;
  PressedOnTable = 0;
  PowerCharging = 0;
  CueSettingsEnabled = 0;
  ReplayIndex = 0;
  FrameNo = 0;
  RatePhase = 0;
  InGame = 0;
  TableResetDone = 0;
  TestMode = 0;
  SpectatorMode = 0;
  GroupPanelState = 0;
  PowerBarValue = 0;
  CueElevation = 0;
  SpinMarkerX = SpinMarkerY = 0.0f;
  PocketedList = {};
  // Every recorded frame is blanked, not just the count in FrameNo, so a test that reads a frame
  // it did not record finds start values.
  ReplayFrames.fill(ReplayFrame{});
  CushionTouchedInShot = 0;
  FirstBallHit = 0;
  RackStartTurn = 0;
  ButtonPressed = {};
  ButtonHovered = {};
  ClockBarFull = ClockBarEmpty = PowerBarFull = PowerBarEmpty = SpinMarkerPicture = FanPicture = {};
  FanDstRects = FanSrcRects = {};
  ResultsCloseRect = HistoryPrevRect = HistoryNextRect = HistoryCloseRect = Rect{};
  AnimTickCount = 0;
  BallHitSoundReq = CushionHitSoundReq = PocketSoundReq = 0;
  CursorIcons = {};
  GroupPictures = {};
  PocketAnimFrame = {};
  PocketAnimRect = {};
  CueHitSoundReq = 0;
  BallHitSoundReq = CushionHitSoundReq = PocketSoundReq = 0;
  RenderPaused = 0;
  RateChoice = OpponentRateChoice = 0;
  RateCountdownStart = 0;
  Word1Lit = Word2Lit = 0;
  ContinueClockOn = ContinueClockTicks = ContinueCountdown = 0;
  ReconnectTries = ReconnectCountdown = 0;
  ResetSceneSprites();
  // The neutral scale is 1, not 0: SimWorld likewise multiplies layout positions by its scale, and
  // a factor of 0 would put them all at the origin.
  ScaleX = ScaleY = 1.0f;
  // A full set, the same count SimWorld racks by default.
  BallCount = 16;
  ShotBlock = ShotRecord{};
  RestoreBlock = ShotRecord{};
  Players = {};
  ShotHistory = {};
  ResetShotHistory();
  ShotQueue = {};
  ResetShotQueue();
  SendRing = {};
  // Equal positions mean an empty ring, which is the condition TakeQueuedBlocks() stops on; the
  // two have to be reset together.
  SendRingRead = SendRingWrite = 0;
  SendPending = 0;
  SendTicks = 0;
  SessionToken = {0, 0};
  PendingChatText.clear();
}

// The block at the send ring's read position, taken as the send pass takes it.
inline GameMessage TakeQueuedBlock() {
  GameMessage msg;
  // Copied byte by byte because a block may run past the end of the ring and go on at its start.
  // Nothing here compares the positions, so the caller makes sure that a whole block is queued.
  for (std::size_t k = 0; k < GameMessageSize; ++k) {
    msg[k] = SendRing[static_cast<std::size_t>(SendRingRead)];
    // From RingSize - 1 the position wraps to 0.
    SendRingRead = (SendRingRead + 1) % RingSize;
  }
  return msg;
}

// Every block queued since the last take, in order.
inline std::vector<GameMessage> TakeQueuedBlocks() {
  // The loop ends only when the read position meets the write position exactly, so the ring must
  // hold whole blocks. SendPending and SendTicks stay as they are.
  std::vector<GameMessage> blocks;
  while (SendRingRead != SendRingWrite) blocks.push_back(TakeQueuedBlock());
  return blocks;
}
