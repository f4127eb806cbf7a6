// The game passes of the session timer.
#include "session/game_passes.h"

#include <charconv>
#include <string>

#include "engine/aiming_guides.h"
#include "engine/cue_strike.h"
#include "engine/scene_sprites.h"
#include "game/game_reset.h"
#include "game/scene_objects.h"
#include "game/shot_history.h"
#include "game/shot_outcome.h"
#include "session/connection.h"
#include "session/outgoing_messages.h"
#include "session/seats.h"
#include "session/session_timer.h"
#include "shared/game_state.h"
#include "shared/game_states.h"
#include "shared/remote_tracks.h"
#include "shared/rounding.h"
#include "shared/screen_scale.h"
#include "shared/session_state.h"
#include "shared/shot_scope.h"
#include "shared/window_state.h"
#include "support/picture_from_resources.h"
#include "support/sound.h"
#include "window/main_form.h"
#include "window/sprite_panels.h"

std::uint8_t TickMod100 = 0;
std::int16_t BlinkPhase = 0;
platform::Millis ContinueClockMark = 0;
std::array<Vec3, TrackPointCount> AimHistory{};
std::int16_t AimHistoryCount = 0;
std::array<Vec3, TrackPointCount> PlaceHistory{};
std::int16_t PlaceHistoryCount = 0;
std::int32_t RateTickCount = 0;

namespace {

// The chat button's two blink pictures (GIF), and the offset of the small layout's pictures.
constexpr int kBlinkOnPicture = 152;
constexpr int kBlinkOffPicture = 153;
constexpr int kSmallLayoutPictureOffset = 400;
// The continue clock's colours: green above the last five seconds, red in them.
constexpr int kClockRedFrom = 5;
// RatePhase values.
constexpr std::uint8_t kRateChoosing = 1, kRateChoiceSent = 2, kRateOfferToAnswer = 4, kRateIdle = 0;
// The stake prompt shown once the own choice has gone.
constexpr std::size_t kPromptOtherChooses = 1;

// Adds a sampled point; the tenth sends the ten, in order, as a track of `kind`.
void SamplePoint(std::array<Vec3, TrackPointCount>& history, std::int16_t& count, const Vec3& point,
                 std::uint8_t kind) {
  history[static_cast<std::size_t>(count)] = point;
  ++count;
  if (count < TrackPointCount) return;
  count = 0;
  std::array<std::int16_t, 10> x{}, y{};
  for (std::size_t i = 0; i < history.size(); ++i) {
    x[i] = rounding::RoundInt16(history[i].x);
    y[i] = rounding::RoundInt16(history[i].y);
  }
  SendTrackMessage(kind, x, y);
}

// The number the stake countdown shows; 0 for a text that is no number.
int ShownCountdown() {
  const std::string& text = RateText.Text;
  int n = 0;
  std::from_chars(text.data(), text.data() + text.size(), n);
  return n;
}

}  // namespace

void RestartAimSampling() { AimHistoryCount = 0; }

void RestartPlaceSampling() { PlaceHistoryCount = 0; }

void BlinkPass() {
  if (BlinkCount <= 0) return;
  --BlinkCount;
  BlinkPhase = BlinkPhase != 0 ? 0 : -1;
  MainFormWindow& form = MainForm();
  if (!form.AnNiu.Exists(1)) return;
  const int id = (BlinkPhase != 0 ? kBlinkOnPicture : kBlinkOffPicture) + (ScaleX < 1 ? kSmallLayoutPictureOffset : 0);
  platform::ImageBox& button = form.AnNiu(1);
  LoadResourcePicture(button.Picture, "GIF", id);
  button.Visible = true;
}

void ContinueClockPass() {
  if (LoginOk == 0 || ContinueClockOn == 0) return;
  const platform::Millis now = platform::NowMs();
  if (now - ContinueClockMark < ContinueClockStepMs) return;
  ContinueClockMark = now;
  MainFormWindow& form = MainForm();
  if (ContinueCountdown <= 0) {
    // The clock ran out: the next game is asked for, after the table's reset if it is due.
    form.Number.Visible = false;
    form.Time_Img.Visible = false;
    if (TableResetDone == 0) {
      ButtonPressed[2] = -1;
      ResetGameState();
      ResetSeats();
      TableResetDone = -1;
    }
    SendReadyMessage();
    ContinueClockOn = 0;
    return;
  }
  --ContinueCountdown;
  form.Number.Caption = std::to_string(ContinueCountdown);
  form.Number.ForeColor = ContinueCountdown > kClockRedFrom ? platform::RGB(0, 255, 0) : platform::RGB(255, 0, 0);
  PlayContinueClockTick(ContinueCountdown);
}

void AdvanceTickCounter() { TickMod100 = static_cast<std::uint8_t>((TickMod100 + 1) % 100); }

void ReceivedShotStartPass() {
  if (GameState != StateOpponentTurn || ShotQueueCount() <= 0) return;
  if (!TakeReceivedShot(ShotBlock)) return;
  ReplayIndex = 0;
  FrameNo = 0;
  ReplayFrames.fill(ReplayFrame{});
  // The shot starts as the other client struck it; the simulation (state 12) follows.
  ApplyRemoteShot(*BallSet);
}

bool TrackSamplingAndShotClockPass() {
  if (GameMode == GameModePractice) return true;
  const bool ownTurnState = GameState == StateAimInit || GameState == StateAiming || GameState == StateFreeBall;
  if (ownTurnState || GameState == StateOpponentTurn) {
    // About once a second a track of the aim or of the cue ball in hand leaves.
    if (TickMod100 % 2 == 0) {
      if (GameState == StateAiming) SamplePoint(AimHistory, AimHistoryCount, MouseTablePoint, TableActionAimTrack);
      if (GameState == StateFreeBall) SamplePoint(PlaceHistory, PlaceHistoryCount, PlacePoint, TableActionPlaceTrack);
    }
    // While a reconnection runs nobody can be told of a time-out: the clock holds.
    if (ReconnectionRunning()) return true;
    if (GameState == StateOpponentTurn) {
      if (AimTicks < ShotClockTicks) ++AimTicks;
      return true;
    }
    if (AimTicks >= ShotClockTicks) {
      // The own turn's clock ran out and no handler ended the turn: it ends here, unannounced.
      if (ShotBlock.OpponentTurn == 0) {
        ShotOutcome = OutcomeTimeout;
        GameState = StateShotFinished;
      }
      AimTicks = ShotClockTicks;
      return false;
    }
    ++AimTicks;
    return true;
  }
  // Waiting for the echo of the own placement holds the clock; every other state clears it.
  if (GameState == StatePlacementSent) return true;
  AimTicks = 0;
  return true;
}

void RemoteTrackReplayPass() {
  if (RemoteAimPlaying != 0) {
    PlaceCueSprite(*BallSet, RemoteAimTrack[static_cast<std::size_t>(RemoteAimIndex)]);
    if (++RemoteAimIndex >= RemoteTrackPoints) {
      RemoteAimIndex = 0;
      RemoteAimPlaying = 0;
    }
  }
  if (RemotePlacePlaying != 0) {
    BallSet->BallTabPosition(0, RemotePlaceTrack[static_cast<std::size_t>(RemotePlaceIndex)]);
    BallSet->FellInPocketNumber(0, 0);
    if (++RemotePlaceIndex >= RemoteTrackPoints) {
      RemotePlaceIndex = 0;
      RemotePlacePlaying = 0;
    }
  }
}

void StakeCountdownPass() {
  if (!RatePanel.Visible()) return;
  ++RateTickCount;
  if (RateTickCount % RateTicksPerSecond == 0) {
    const int shown = ShownCountdown();
    if (shown > 0) RateText.Text = std::to_string(shown - 1);
    if (ShownCountdown() == 0) {
      if (RatePhase == kRateChoosing) {
        // Time is up while choosing: the option under the dot is proposed.
        RestartRateCountdown();
        TakeRateChoiceFromDot();
        std::uint8_t step = RatePropose;
        SendRateMessage(step, RateChoice);
        RatePhase = kRateChoiceSent;
        ShowRatePrompt(kPromptOtherChooses);
      } else if (RatePhase == kRateOfferToAnswer) {
        // Time is up with the other player's offer waiting: it is accepted.
        std::uint8_t step = RateAccept;
        SendRateMessage(step, OpponentRateChoice);
        RatePhase = kRateIdle;
        RatePanel.Visible(false);
      }
    }
  }
  if (RateTickCount >= RateTickWrap) RateTickCount = 0;
}
