// Type 1, the game start: a match begins with its breaker, its ball count and the stakes phase.
#include <string>

#include "engine/table_constants.h"
#include "session/match_handlers.h"
#include "session/seats.h"
#include "session/session_log.h"
#include "shared/game_state.h"
#include "shared/game_states.h"
#include "shared/players.h"
#include "shared/window_state.h"
#include "window/sprite_panels.h"

namespace {

// Offsets of the game start's fields.
constexpr std::size_t kBallCountOffset = 12;
constexpr std::size_t kStakeChooserOffset = 14;
constexpr std::size_t kCountdownOffset = 15;

// RatePhase at the start: this client chooses the stake, or waits for the other's offer.
constexpr std::uint8_t kRateChoosing = 1;
constexpr std::uint8_t kRateWaiting = 2;

}  // namespace

void OnGameStart(const GameMessage& msg) {
  const int t = RelativeSeat(msg.SeatByte());
  if (t == NoRelativeSeat) {
    SessionLog("game start ignored: its breaker's seat " + std::to_string(msg.SeatByte()) + " is at neither side");
    return;
  }
  InGame = -1;
  // Every loop over the balls runs to BallCount: only a count a rack can hold is taken.
  const std::uint8_t balls = msg[kBallCountOffset];
  if (balls >= 1 && balls <= FullRackBalls) {
    BallCount = balls;
  } else {
    BallCount = FullRackBalls;
    SessionLog("game start names " + std::to_string(balls) + " balls; the rack keeps " +
               std::to_string(FullRackBalls));
  }
  // The breaker; the rack waits in state 18 until the stakes are settled.
  ShotBlock.OpponentTurn = static_cast<std::int16_t>(t);
  GameMode = GameModeMatch;
  GameState = StateNewRack;
  // The stakes: this client proposes, or waits for the other player's offer.
  const bool choosing = msg[kStakeChooserOffset] == Players[0].Seat;
  RatePhase = choosing ? kRateChoosing : kRateWaiting;
  OpenRatePanel(choosing);
  RateCountdownStart = msg[kCountdownOffset];
  RestartRateCountdown();
  RateChoice = 1;
  SessionLog(std::string("game start: ") + (t == 0 ? "this client breaks" : "the other player breaks") + ", " +
             std::to_string(BallCount) + " balls, " + (choosing ? "this client" : "the other player") +
             " proposes the stake within " + std::to_string(RateCountdownStart) + " s");
}
