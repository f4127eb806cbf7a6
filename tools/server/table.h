// The table: who is logged in, who sits where, and what the server answers to each block.
//
// Seats are bit masks: 1 and 2 for the two players, 4 for every watcher. The first block of a
// connection must be a login (type 18) or a reconnect request (type 28); after that each block
// goes to the one handler of its type. The table knows nothing of sockets: it hands its blocks,
// with the session token in place, to a TableLink.
#pragma once

#include <cstdint>
#include <list>
#include <map>
#include <optional>
#include <string>

#include "account_list.h"
#include "match.h"
#include "platform/events/clock.h"
#include "player_card.h"
#include "server_log.h"
#include "session/game_message.h"
#include "table_state.h"
#include "token_rotation.h"

// How logins are answered.
enum class LoginAnswer {
  ByAccounts,   // accepted, unless the account list (when there is one) says no
  Refuse,       // every login refused
  StartFailed,  // every login answered "start failed"
};

struct TableRules {
  LoginAnswer loginAnswer = LoginAnswer::ByAccounts;
  const AccountList* accounts = nullptr;  // nullptr: any account with a name is let in
  bool residentPlayer = false;            // a resident player holds the second seat
  platform::Millis reconnectWindowMs = 90'000;  // how long a seat lost in a game is held
  MatchRules match;                             // stakes, verdicts, results, departures
};

// What the table needs from the server around it.
class TableLink {
 public:
  virtual ~TableLink() = default;
  // Sends a block, its session token already in place.
  virtual void Deliver(ConnectionId conn, const GameMessage& msg) = 0;
  // Writes what is due on a connection and closes it; the table has already forgotten it.
  virtual void Drop(ConnectionId conn) = 0;
  // A line for the log (conn 0: the table as a whole).
  virtual void Note(ConnectionId conn, const std::string& text) = 0;
};

class Table {
 public:
  Table(const TableRules& rules, TableLink& link);

  void OnBlock(ConnectionId conn, const GameMessage& msg);
  void OnClosed(ConnectionId conn);
  // Ends the reconnect windows that ran out.
  void OnTime(platform::Millis now);
  // When the next reconnect window runs out.
  std::optional<platform::Millis> NextDeadline() const;

  bool InGame() const { return inGame_; }
  int GamesStarted() const { return gamesStarted_; }
  const Match& match() const { return match_; }

 private:
  struct Session {
    std::string account;
    std::string key;
    std::uint8_t seat = 0;  // 1 or 2 a player, 4 a watcher, 0 not at the table (refused)
    bool resident = false;
    bool ready = false;
    bool leaving = false;  // sent the leave command: a loss is not held for a reconnection
    std::optional<ConnectionId> connection;    // none while the seat is held or for the resident
    std::optional<platform::Millis> heldSince;  // the connection was lost in a game
    bool departureTold = false;  // the others have been told that it left
    bool restored = false;       // taken up from the state file: its key is not known
    std::vector<SavedVerdict> verdicts;  // the verdicts of the game sent to it, in order
    TokenRotation tokens;
    PlayerCard card;

    explicit Session(std::uint16_t firstToken) : tokens(firstToken) {}
    bool IsPlayer() const { return seat == 1 || seat == 2; }
  };

  using Handler = void (Table::*)(Session&, const GameMessage&);
  // The handler of a message type once the connection has logged in; nullptr when none.
  static Handler HandlerFor(std::uint8_t type);

  // First blocks of a connection.
  void OnLogin(ConnectionId conn, const GameMessage& msg);
  void OnReconnect(ConnectionId conn, const GameMessage& msg);
  // Handlers, one per type.
  void OnSeatCommand(Session& s, const GameMessage& msg);
  void OnKeepAlive(Session& s, const GameMessage& msg);
  void OnBlank(Session& s, const GameMessage& msg);
  void OnTableAction(Session& s, const GameMessage& msg);
  void OnShotReport(Session& s, const GameMessage& msg);
  void OnShotCheck(Session& s, const GameMessage& msg);
  void OnTurnTimeout(Session& s, const GameMessage& msg);
  void OnChat(Session& s, const GameMessage& msg);

  // The checks every queued client block passes: its token echoes this session's, its seat byte
  // names the sender's own seat.
  void CheckQueuedBlock(Session& s, const GameMessage& msg);

  Session& NewSession(std::optional<ConnectionId> conn);
  // Answers a login or reconnect on a session that gets no seat.
  void Refuse(Session& s, const GameMessage& reply, const std::string& why);
  std::uint8_t FreePlayerSeat() const;
  Session* SeatedAccount(const std::string& account);
  // Every player's card to a newcomer (its own first), the newcomer's card to everyone else.
  void SendSeatInformation(Session& newcomer);
  void StartGame();
  // Takes a player or watcher off the table for good.
  void Release(Session& s, const std::string& why);
  // Whether a match block from this session may be played: a player's, during a game.
  bool PlaysNow(const Session& s, const GameMessage& msg);
  Session* Player(std::uint8_t seat);
  // The verdict to the table, kept per player for a repair after a reconnection.
  void SendVerdict(std::uint8_t code, int shot);
  // After a confirmed shot that ends the rack: the result, the gold changes, the game's end.
  void SendResult(std::uint8_t winnerSeat);
  void EndGame(const std::string& why);
  // Tells the others that a player has gone, the way the rules say.
  void TellDeparture(Session& gone);
  // A reconnected client gets the verdicts it missed; once both players are connected again,
  // both are told to replay from the last confirmed shot.
  void RepairAfterReconnect(Session& s, std::uint16_t echoedToken);
  void SendResyncWhenBothConnected();
  // Closes a player's connection as if it had been lost (a fault mode of the tests).
  void DropConnection(Session& s, const std::string& why);
  void RestoreState();
  void SaveState();

  void Send(Session& s, GameMessage msg);
  void SendToTable(const GameMessage& msg);
  void SendToOthers(const Session& from, const GameMessage& msg);
  void Note(const Session& s, const std::string& text);

  TableRules rules_;
  TableLink& link_;
  std::list<Session> sessions_;  // stable addresses; byConnection_ points into it
  std::map<ConnectionId, Session*> byConnection_;
  std::uint16_t nextFirstToken_ = 0x1357;
  bool inGame_ = false;
  int gamesStarted_ = 0;
  Match match_;
  bool resyncPending_ = false;  // a player's connection was lost during the game
  bool closed_ = false;         // the table was closed: nobody is told of departures any more
  std::string savedState_;      // what the state file holds
};
