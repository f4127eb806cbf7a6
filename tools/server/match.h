// One game of the match as the server follows it: the stake negotiation, the reports waiting
// for their checks, the verdicts, the groups the rules have given and the winner.
//
// The match holds no sockets and sends nothing: the table asks it what each block means and
// delivers the answers.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "server_messages.h"
#include "session/game_message.h"

class QuickPhraseBook;

// A change of one seat's gold sent after each result.
struct GoldChange {
  std::uint8_t seat = 0;
  std::int64_t amount = 0;  // below 0: the gold shrinks
};

// What the others are told when a player leaves (or its reconnection window ends).
enum class LeaveAnswer {
  PlayerLeft,   // in a game type 16 reason 1 to the remaining player, else type 21 to the others
  UserLeft,     // type 21 to the others, in a game too
  TableClosed,  // type 22 to the others
  GoldTooLow,   // type 16 reason 3 naming the seat that left
  Silent,       // nothing
};

struct MatchRules {
  std::uint8_t stakeSeconds = GameStartStakeSeconds;  // the stake countdown of a game start
  int maxStakeRounds = 3;            // the offer that makes this many rounds is agreed by the server
  std::uint64_t stakeBase = 100;     // gold of a game at option 1; the result is base x option
  std::map<int, std::uint8_t> forcedVerdicts;  // judged shot number (from 1) -> verdict code
  std::uint8_t winner = 0;           // the winning seat of every game; 0: the rules decide
  std::vector<GoldChange> goldChanges;
  std::uint8_t dropSeat = 0;         // closes this seat's connection ...
  int dropAfterShot = 0;             // ... right after the verdict of this judged shot
  int closeTableAfterShot = 0;       // closes the table after the verdict of this judged shot
  std::string closeTableText = "本桌已关闭，游戏结束！";
  std::string systemChat;            // a system line after each game start; empty: none
  LeaveAnswer onLeave = LeaveAnswer::PlayerLeft;
  const QuickPhraseBook* phrases = nullptr;  // nullptr: no line is a quick phrase
  std::string stateFile;             // empty: no state file
};

// The seat across the table from a player's seat.
inline std::uint8_t OtherSeat(std::uint8_t seat) { return seat == SeatFirst ? SeatSecond : SeatFirst; }

class Match {
 public:
  explicit Match(const MatchRules& rules) : rules_(rules) {}

  // A game begins: the stakes open with the proposer, nothing is pending, the table is open.
  void StartGame(std::uint8_t proposerSeat);

  // A stake offer (type 2, sub-kind 5) from a seat.
  struct StakeAnswer {
    enum Kind { Relay, Agree, Ignore } kind = Ignore;
    std::uint8_t option = 0;  // the agreed option of Agree
    std::string note;         // for the log
  };
  StakeAnswer OnStakeOffer(std::uint8_t fromSeat, std::uint8_t option, std::uint8_t step);
  std::uint8_t AgreedOption() const { return agreedOption_; }

  // A shot report from the shooter, waiting for the other client's check.
  void AddReport(std::uint8_t shooterSeat, const GameMessage& report);
  // Reports of shots in flight are void after a rewind; a check of one that comes later is
  // ignored (until the next confirmed shot) unless it names the shot now waiting.
  void DropPendingReports();
  std::size_t PendingReports() const { return pending_.size(); }

  // The verdict on the oldest pending report, from the other client's check. None (with `why`)
  // when there is nothing to judge.
  struct Judgement {
    int shot = 0;            // judged shots so far, this one included
    std::uint8_t code = 0;   // the verdict sent
    std::string difference;  // the first field that differs; empty when they agree
    bool rackOver = false;   // confirmed, and the shot ended the rack
    std::uint8_t winner = 0; // the winning seat when the rack is over
  };
  std::optional<Judgement> JudgeCheck(std::uint8_t checkerSeat, const GameMessage& check, std::string& why);

  int JudgedShots() const { return judgedShots_; }
  // The group of a seat: GroupOpen, GroupStripes or GroupSolids.
  std::int32_t GroupOf(std::uint8_t seat) const { return seat == SeatFirst ? groups_[0] : groups_[1]; }

  // What a state file keeps, and taking it up again.
  void Restore(int judgedShots, std::uint8_t agreedOption, std::int32_t group1, std::int32_t group2);

 private:
  struct Pending {
    std::uint8_t shooter;
    GameMessage report;
  };
  // Judges a confirmed shot by the client's rules: the groups it gives, and for a shot that
  // ends the rack whether the shooter won.
  bool ShooterWins(std::uint8_t shooterSeat, const GameMessage& report);

  const MatchRules& rules_;
  std::uint8_t proposer_ = SeatFirst;
  int stakeRounds_ = 0;
  std::uint8_t lastOffer_ = 0;      // the option of the last proposal
  std::uint8_t lastOfferFrom_ = 0;  // the seat that made it
  std::uint8_t agreedOption_ = 0;   // 0: not agreed yet
  std::deque<Pending> pending_;
  std::vector<std::uint16_t> voidShotNumbers_;  // of the reports dropped since the last confirmation
  int judgedShots_ = 0;
  std::int32_t groups_[2] = {0, 0};  // seat 1, seat 2
};
