// Type 2, the table actions the server relays from the other client or echoes to their sender:
// the placement and aim tracks, a placed cue ball, the final aim point and the stake offers.
#include <algorithm>
#include <string>

#include "engine/aiming_guides.h"
#include "engine/scene_sprites.h"
#include "engine/table_constants.h"
#include "game/game_banners.h"
#include "game/scene_objects.h"
#include "session/match_handlers.h"
#include "session/outgoing_messages.h"
#include "session/seats.h"
#include "session/session_log.h"
#include "session/wire_encoding.h"
#include "shared/game_state.h"
#include "shared/game_states.h"
#include "shared/remote_tracks.h"
#include "shared/rounding.h"
#include "shared/window_state.h"
#include "window/sprite_panels.h"
#include "window/table_view_input.h"

namespace {

// Offsets of the table action's fields.
constexpr std::size_t kRateOptionOffset = 12;
constexpr std::size_t kRateStepOffset = 14;
constexpr std::size_t kTrackOffset = 16;  // point i at 16 + 4i
constexpr std::size_t kTrackPointBytes = 4;
constexpr std::size_t kPointOffset = 57;

// RatePhase once the other player has proposed, and once the stakes are settled.
constexpr std::uint8_t kRateOfferToAnswer = 4;
constexpr std::uint8_t kRateIdle = 0;
// How long the game-start banner shows after the stakes are agreed.
constexpr std::int16_t kGameStartBannerMs = 1000;

// The ten points of a track into entries 0..9; a track that is still being replayed is cleared
// first and its replay stopped.
void TakeTrack(const GameMessage& msg, std::array<Vec3, RemoteTrackLength>& track, std::int16_t& playing,
               bool onTheCloth) {
  if (playing != 0) {
    track.fill(Vec3{0, 0, 0});
    playing = 0;
  }
  for (std::size_t i = 0; i < static_cast<std::size_t>(RemoteTrackPoints); ++i) {
    const Vec3 p = ReadTablePoint(msg.At(kTrackOffset + kTrackPointBytes * i), -BallRadius);
    // A cue ball in hand never leaves the play area, whatever the wire says.
    track[i] = onTheCloth ? ClampToPlayArea(p) : p;
  }
}

// A placed cue ball: relayed from the other client (t 1), or the echo of the own placement (t 0).
void OnCuePlaced(int t, const Vec3& p) {
  RemotePlacePlaying = 0;
  const Vec3 placed = ClampToPlayArea(p);
  BallSet->BallTabPosition(0, placed);
  BallSet->FellInPocketNumber(0, 0);
  if (t == 0) {
    // The echo of the own placement starts the own aiming only while it is awaited; a late echo
    // (after the ball-in-hand time-out) only places the ball.
    if (GameState == StatePlacementSent) {
      PressedOnTable = 0;
      GameState = StateAimInit;
    }
  } else {
    GameState = StateOpponentTurnInit;
  }
  SessionLog(std::string("cue ball placed by ") + (t == 0 ? "this client" : "the other player") + " at " +
             std::to_string(rounding::RoundInt32(placed.x)) + ", " + std::to_string(rounding::RoundInt32(placed.y)));
}

// A stake offer: the other player's proposal (step 2) or the server's agreement (step 3).
void OnRateOffer(const GameMessage& msg) {
  const std::uint8_t option = msg[kRateOptionOffset];
  switch (msg[kRateStepOffset]) {
    case RatePropose:
      // The other player proposes: this client may agree or refuse, and the countdown restarts.
      OpponentRateChoice = option;
      ShowOpponentRateOffer(option);
      RatePhase = kRateOfferToAnswer;
      RestartRateCountdown();
      SessionLog("stake offer from the other player: option " + std::to_string(option));
      return;
    case RateAgreed:
      // The stakes are settled: the panel goes, the game-start banner shows for a second, and
      // the waiting rack begins.
      if (RatePhase != kRateIdle) RatePhase = kRateIdle;
      CloseRatePanel();
      SessionLog("stakes agreed");
      GameStartSprite.Visible(true);
      WaitMs(kGameStartBannerMs);
      GameStartSprite.Visible(false);
      return;
    default:
      return;
  }
}

}  // namespace

void OnTableAction(const GameMessage& msg) {
  const int t = RelativeSeat(msg.SeatByte());
  if (t == NoRelativeSeat) {
    SessionLog("table action ignored: its seat " + std::to_string(msg.SeatByte()) + " is at neither side");
    return;
  }
  const Vec3 p = ReadTablePoint(msg.At(kPointOffset), -BallRadius);
  switch (msg.SubKind()) {
    case TableActionPlaceTrack:
      // The replay goes on from its current index over the new points.
      TakeTrack(msg, RemotePlaceTrack, RemotePlacePlaying, true);
      RemotePlacePlaying = -1;
      return;
    case TableActionCuePlaced:
      OnCuePlaced(t, p);
      return;
    case TableActionAimTrack:
      TakeTrack(msg, RemoteAimTrack, RemoteAimPlaying, false);
      // While a shot is being played back the cue stays away.
      if (ReplayIndex < FrameNo) return;
      RemoteAimPlaying = -1;
      CueSprite.Visible(true);
      return;
    case TableActionAimPoint:
      CueSprite.Visible(true);
      PlaceCueSprite(*BallSet, p);
      RemoteAimPlaying = 0;
      return;
    case TableActionRateOffer:
      OnRateOffer(msg);
      return;
    default:
      return;
  }
}
