// The eight-ball rules: groups set, open table, two-shot rule.
#include "game/rule_judge.h"

#include <algorithm>

#include "game/error_box.h"
#include "game/shot_outcome.h"
#include "shared/game_state.h"
#include "shared/players.h"

namespace {

// The first count entries of a list, never more than the list holds.
std::size_t Used(std::int16_t count) { return static_cast<std::size_t>(std::clamp<int>(count, 0, 16)); }

// Turns the recorded shot into the outcome that the state handlers act on. JudgeMatchShot lists
// the balls still on the table, judges by JudgeShot once the groups are set or by the open-table
// rules before that, and then applies the two-shot rule. The outcome is not the only result: on
// the way the judging also writes the players' groups, GroupPanelState, ShooterWon and FoulOwner,
// which later shots and the outcome handling read.
std::int16_t CountOfGroup(std::int16_t count, const BallList& list, std::int32_t group) {
  std::int16_t n = 0;
  for (std::size_t i = 0; i < Used(count); ++i) {
    if (BallGroup(list[i]) == group) ++n;
  }
  return n;
}

bool ListHasBall(std::int16_t count, const BallList& list, std::int16_t ball) {
  const auto end = list.begin() + static_cast<std::ptrdiff_t>(Used(count));
  return std::find(list.begin(), end, ball) != end;
}

// The player whose shot the record holds.
PlayerRecord& Shooter() { return Players[ShotBlock.OpponentTurn != 0 ? 1 : 0]; }
PlayerRecord& OtherPlayer() { return Players[ShotBlock.OpponentTurn != 0 ? 0 : 1]; }

// The shooter takes the group of ball p, the other player the other group.
void AssignGroupsFrom(std::int16_t p) {
  // The groups are 1 and 2, so 3 minus one gives the other: ball 5 gives the shooter 2 and the
  // other player 1. The cue ball and the black must not be passed in, as they belong to neither.
  Shooter().Group = BallGroup(p);
  OtherPlayer().Group = 3 - Shooter().Group;
  GroupPanelState = 1;
}

// The open-table rules, by the number of pocketed balls.
std::int32_t JudgeOpenTable() {
  const ShotRecord& shot = ShotBlock;
  const std::int16_t k = shot.PottedCount;
  const bool isBreak = shot.ShotNo == 0;

  if (k == 1) {
    const std::int16_t p = shot.PottedList[0];
    if (p == BlackBall) {
      ShooterWon = 0;
      return OutcomeRackOver;
    }
    if (p == CueBall) return isBreak ? OutcomeFailedBreak : OutcomeCueBallAlone;
    AssignGroupsFrom(p);
    return OutcomePot;
  }
  if (k == 0) {
    // A break that pots nothing must touch both a ball and a cushion or it fails; later open-table
    // shots that pot nothing are a miss either way.
    if (shot.CushionTouched != 0 && shot.FirstBallHit != 0) return OutcomeMiss;
    return isBreak ? OutcomeFailedBreak : OutcomeMiss;
  }
  // The black is looked for before the cue ball, so potting both ends the rack as a loss.
  if (ListHasEightBall(k, shot.PottedList)) {
    ShooterWon = 0;
    return OutcomeRackOver;
  }
  if (ListHasCueBall(k, shot.PottedList)) {
    // At least two balls fell, so if the cue ball is the first entry the second one exists and
    // sets the groups.
    AssignGroupsFrom(shot.PottedList[0] == CueBall ? shot.PottedList[1] : shot.PottedList[0]);
    return OutcomeScratch;
  }
  // The first entry decides even when both groups fell: 5 then 12 gives the shooter group 2.
  AssignGroupsFrom(shot.PottedList[0]);
  return OutcomePot;
}

// A legal miss by the player who holds the two-shot chance lets that player shoot again.
void ApplyTwoShotRule() {
  const std::uint8_t chanceHolderFouledAgainst = ShotBlock.OpponentTurn != 0 ? FoulByOwnPlayer : FoulByOpponent;
  if (ShotOutcome == OutcomeMiss && FoulOwner == chanceHolderFouledAgainst) {
    ShotOutcome = OutcomeShootAgain;
    // The chance is used up here, so a second miss in a row passes the turn.
    FoulOwner = FoulByNobody;
  }
}

}  // namespace

std::int32_t BallGroup(std::int16_t ball) {
  if (ball == CueBall) return BallGroupCue;
  if (ball >= 1 && ball <= 7) return 2;
  if (ball == BlackBall) return BallGroupBlack;
  if (ball >= 9 && ball <= 15) return 1;
  ShowErrorBox("Error Ball Number!");
  return 0;
}

void CollectBallsOnTable(const std::array<std::uint8_t, 16>& onTable, BallList& list) {
  std::size_t n = 0;
  for (std::int16_t ball = 0; ball < 16; ++ball) {
    // Entries past the last ball found keep their old values and no count is returned; JudgeShot
    // relies on the record's BallsOnTable for the length.
    if (onTable[static_cast<std::size_t>(ball)] == 1) list[n++] = ball;
  }
}

std::int16_t CountBallsOfGroup(std::int16_t count, const BallList& list, std::int32_t group) {
  return CountOfGroup(count, list, group);
}

std::int16_t CountPottedOfGroup(std::int16_t count, const BallList& list, std::int32_t group) {
  return CountOfGroup(count, list, group);
}

bool ListHasEightBall(std::int16_t count, const BallList& list) { return ListHasBall(count, list, BlackBall); }

bool ListHasCueBall(std::int16_t count, const BallList& list) { return ListHasBall(count, list, CueBall); }

std::int32_t JudgeShot(std::int16_t pottedCount, const BallList& pottedList, std::int16_t ballsOnTable,
                       const BallList& ballsOnTableList, std::int16_t firstBallHit, std::int32_t shooterGroup,
                       std::int16_t cushionTouched) {
  const std::int32_t g = shooterGroup;
  if (ShotOutcome == OutcomeTimeout) return OutcomeTimeout;

  const std::int16_t a = CountBallsOfGroup(ballsOnTable, ballsOnTableList, g);
  const std::int32_t b = BallGroup(firstBallHit);

  if (ListHasEightBall(pottedCount, pottedList)) {
    // The black wins only when it falls alone with none of the own group left. Potting the last
    // own ball together with it makes the count 2 and loses.
    ShooterWon = (pottedCount == 1 && a == 0) ? -1 : 0;
    return OutcomeRackOver;
  }
  if (ListHasCueBall(pottedCount, pottedList)) return OutcomeScratch;
  if (firstBallHit == 0) return OutcomeFoul;
  // The first ball touched must be of the own group; the black may come first only once the
  // own group is cleared.
  if (b != g && (a != 0 || b != BallGroupBlack)) return OutcomeFoul;
  // An own ball potted needs no cushion. Potting only the other group's balls does not count here,
  // so such a shot still needs a cushion to be a miss and not a foul.
  if (CountPottedOfGroup(pottedCount, pottedList, g) > 0) return OutcomePot;
  if (cushionTouched != 0) return OutcomeMiss;
  return OutcomeFoul;
}

void JudgeMatchShot() {
  const ShotRecord& shot = ShotBlock;
  BallList ballsOnTable{};
  CollectBallsOnTable(shot.OnTable, ballsOnTable);

  if (GroupsAreSet()) {
    GroupPanelState = 2;
    ShotOutcome = JudgeShot(shot.PottedCount, shot.PottedList, shot.BallsOnTable, ballsOnTable, shot.FirstBallHit,
                            Shooter().Group, shot.CushionTouched);
  } else {
    ShotOutcome = JudgeOpenTable();
  }
  // Runs last because it reads the outcome just stored and may replace a miss.
  ApplyTwoShotRule();
}
