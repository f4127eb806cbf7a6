// Stakes, verdicts, groups and the winner of a game.
#include "match.h"

#include <algorithm>

#include "game/rule_judge.h"
#include "session/outgoing_messages.h"
#include "shared/game_state.h"
#include "shared/players.h"
#include "shot_check.h"

namespace {

constexpr std::uint8_t kLowestOption = 1;
constexpr std::uint8_t kHighestOption = 5;
constexpr std::uint8_t kWireCushionTouched = 1;
constexpr std::uint8_t kWireBallOnTable = 16;
constexpr std::int16_t kHighestBall = 15;

// Ball 0 counts, so there are 16 valid numbers, matching the size of the seen array.
bool IsBall(int ball) { return ball >= 0 && ball <= kHighestBall; }

// The shot number of a report or check, bytes 9 and 10.
std::uint16_t ShotNumber(const GameMessage& msg) { return static_cast<std::uint16_t>(msg[9] << 8 | msg[10]); }

// The facts of a report as the rule judge reads them from a shot record. False when the
// report names a ball that does not exist.
bool RecordFromReport(const GameMessage& report, ShotRecord& shot) {
  shot = ShotRecord{};
  shot.ShotNo = static_cast<std::int16_t>(ShotNumber(report));
  shot.BallsOnTable = report[ShotBallsOnTableOffset];
  shot.CushionTouched = report[ShotCushionOffset] == kWireCushionTouched ? -1 : 0;
  shot.FirstBallHit = report[ShotFirstBallOffset];
  shot.PottedCount = report[ShotPottedCountOffset];
  // Checked before the loop because PottedCount bounds the indexes into the report and PottedList.
  if (!IsBall(shot.FirstBallHit) || shot.PottedCount > 16) return false;
  bool seen[16] = {};
  for (std::size_t j = 0; j < static_cast<std::size_t>(shot.PottedCount); ++j) {
    // Entries are two bytes apart and the first byte holds the ball: entry 3 is read at
    // ShotPottedListOffset + 6.
    const std::int16_t ball = report[ShotPottedListOffset + 2 * j];
    if (!IsBall(ball) || seen[ball]) return false;  // a ball falls once
    seen[ball] = true;
    shot.PottedList[j] = ball;
  }
  for (std::size_t i = 0; i < ShotBallCount; ++i)
    shot.OnTable[i] = report[ReportBallsOffset + ShotBallBytes * i + 4] == kWireBallOnTable ? 1 : 0;
  return true;
}

}  // namespace

// judgedShots_ is left alone, so the shot numbers that forcedVerdicts is keyed by run on from one
// game to the next.
void Match::StartGame(std::uint8_t proposerSeat) {
  proposer_ = proposerSeat;
  stakeRounds_ = 0;
  lastOffer_ = 0;
  lastOfferFrom_ = 0;
  agreedOption_ = 0;
  pending_.clear();
  voidShotNumbers_.clear();
  groups_[0] = groups_[1] = GroupOpen;
}

// If seat 1 proposes option 2 and seat 2 accepts with 3 in its block, option 2 is agreed. Once
// agreedOption_ is set, later offers are ignored until StartGame clears it.
Match::StakeAnswer Match::OnStakeOffer(std::uint8_t fromSeat, std::uint8_t option, std::uint8_t step) {
  if (agreedOption_ != 0) return {StakeAnswer::Ignore, 0, "the stakes are already agreed"};
  if (option < kLowestOption || option > kHighestOption)
    return {StakeAnswer::Ignore, 0, "stake option " + std::to_string(option) + " is not 1..5"};
  if (step == RateAccept) {
    // An acceptance takes the option the other player offered; with no offer yet, its own.
    agreedOption_ = lastOffer_ != 0 && lastOfferFrom_ != fromSeat ? lastOffer_ : option;
    return {StakeAnswer::Agree, agreedOption_, "accepted"};
  }
  if (step != RatePropose) return {StakeAnswer::Ignore, 0, "stake step " + std::to_string(step) + " is not 1 or 2"};
  // Proposals of both seats share this count: with maxStakeRounds 3, an offer and a counter-offer
  // are relayed and the third proposal is agreed as it stands.
  ++stakeRounds_;
  lastOffer_ = option;
  lastOfferFrom_ = fromSeat;
  if (stakeRounds_ >= rules_.maxStakeRounds) {
    agreedOption_ = option;
    return {StakeAnswer::Agree, option, "round " + std::to_string(stakeRounds_) + ": the server agrees"};
  }
  return {StakeAnswer::Relay, option,
          std::string(fromSeat == proposer_ ? "offer" : "counter-offer") + " round " + std::to_string(stakeRounds_)};
}

void Match::AddReport(std::uint8_t shooterSeat, const GameMessage& report) { pending_.push_back({shooterSeat, report}); }

// The numbers are kept because checks of these shots may still be on their way and must not be
// judged against a newer report.
void Match::DropPendingReports() {
  for (const Pending& p : pending_) voidShotNumbers_.push_back(ShotNumber(p.report));
  pending_.clear();
}

// Reports are judged in the order they came. A refused check leaves the queue as it was, so the
// waiting report can still be judged by a later one.
std::optional<Match::Judgement> Match::JudgeCheck(std::uint8_t checkerSeat, const GameMessage& check, std::string& why) {
  const std::uint16_t number = ShotNumber(check);
  const bool ofVoidReport =
      std::find(voidShotNumbers_.begin(), voidShotNumbers_.end(), number) != voidShotNumbers_.end();
  if (pending_.empty()) {
    why = ofVoidReport ? "the check of a shot a rewind made void" : "no report waits for a check";
    return std::nullopt;
  }
  // A copy, since the queue entry is removed before the report is judged.
  const Pending oldest = pending_.front();
  // After a rewind a shot number can come again. A void number that equals the waiting report's is
  // therefore taken as the check of the new shot.
  if (ofVoidReport && ShotNumber(oldest.report) != number) {
    why = "the check of a shot a rewind made void";
    return std::nullopt;
  }
  if (oldest.shooter == checkerSeat) {
    why = "the shooter checked its own shot";
    return std::nullopt;
  }
  pending_.pop_front();
  Judgement j;
  // Counted up first, so the first judged shot is number 1, as forcedVerdicts expects.
  j.shot = ++judgedShots_;
  j.difference = ShotCheckDifference(oldest.report, check);
  j.code = j.difference.empty() ? VerdictOk : VerdictMismatch;
  // A forced code replaces the compared one either way, while difference still tells what the
  // comparison found.
  if (const auto forced = rules_.forcedVerdicts.find(j.shot); forced != rules_.forcedVerdicts.end())
    j.code = forced->second;
  // A rewind makes every later report void: both clients go back to the last confirmed shot.
  if (j.code == VerdictMismatch || j.code == VerdictResync) DropPendingReports();
  if (j.code != VerdictOk) return j;
  voidShotNumbers_.clear();
  // Called for each confirmed shot, not just the last of a rack, because it also updates the
  // groups.
  const bool shooterWins = ShooterWins(oldest.shooter, oldest.report);
  if (oldest.report[ShotOutcomeOffset] == WireOutcomeRackOver) {
    j.rackOver = true;
    // A winner fixed by the rules comes before the judged result.
    j.winner = rules_.winner != 0 ? rules_.winner : shooterWins ? oldest.shooter : OtherSeat(oldest.shooter);
  }
  return j;
}

// The judge works on global state, so everything it reads is set here before the call and two
// matches must not be judged at the same time.
bool Match::ShooterWins(std::uint8_t shooterSeat, const GameMessage& report) {
  ShotRecord shot;
  if (!RecordFromReport(report, shot)) return false;  // judged as a loss; the groups stay
  // The client's judge reads the shooter as Players(0) of its shared state.
  ShotBlock = shot;
  Players[0].Group = GroupOf(shooterSeat);
  Players[1].Group = GroupOf(OtherSeat(shooterSeat));
  // Cleared so that no result of the previous shot is left over if the judge does not set one.
  ShotOutcome = 0;
  FoulOwner = 0;
  ShooterWon = 0;
  JudgeMatchShot();
  // Turns the shooter's view back into seats: when seat 2 shot, Players[0] goes to groups_[1].
  groups_[shooterSeat == SeatFirst ? 0 : 1] = Players[0].Group;
  groups_[shooterSeat == SeatFirst ? 1 : 0] = Players[1].Group;
  return ShooterWon != 0;
}

// Reports and stake rounds are not restored. An agreedOption other than 0 closes the negotiation,
// so later offers are ignored.
void Match::Restore(int judgedShots, std::uint8_t agreedOption, std::int32_t group1, std::int32_t group2) {
  judgedShots_ = judgedShots;
  agreedOption_ = agreedOption;
  groups_[0] = group1;
  groups_[1] = group2;
}
