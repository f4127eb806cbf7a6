// Logins, seats, ready marks, game starts and reconnections.
#include "table.h"

#include <cstdio>

#include "quick_phrase_book.h"
#include "server_messages.h"
#include "session/message_types.h"
#include "session/outgoing_messages.h"
#include "shot_check.h"

namespace {

// Four digits and the terminator fit the buffer, since the value has 16 bits: 0x2A gives "002a".
std::string Hex4(std::uint16_t value) {
  char text[8];
  std::snprintf(text, sizeof text, "%04x", value);
  return text;
}

// An account name from the wire as it may stand in a log line: control bytes and bytes outside
// ASCII become "?", so a name can never start a line of its own.
std::string Printable(std::string text) {
  // Works byte by byte, so one character of several bytes becomes several question marks.
  for (char& c : text)
    if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7F) c = '?';
  return text;
}

// Whole seconds, rounded down: 1999 ms reads "1 s".
std::string Seconds(platform::Millis ms) { return std::to_string(ms / 1000) + " s"; }

std::string Num(int value) { return std::to_string(value); }

const char* VerdictName(std::uint8_t code) {
  switch (code) {
    case VerdictOk: return "agree";
    case VerdictMismatch: return "mismatch";
    case VerdictIgnored: return "ignored";
    case VerdictResync: return "resync";
    default: return "unknown";
  }
}

// Chat bytes only the server sets: the voice flag, letter and number.
constexpr std::size_t kChatVoiceBytes[] = {9, 13, 15};
// A seat keeps the verdicts of the game that a reconnection may have to send again; the
// client's history holds ten shots.
constexpr std::size_t kKeptVerdicts = 32;

// Blocks the client sends through its send queue, which carry its copy of the session token.
// The login and reconnect blocks and the leave command are sent without the queue.
bool IsQueuedBlock(const GameMessage& msg) {
  const std::uint8_t type = msg.MsgType();
  if (type == MsgLogin || type == MsgReconnect) return false;
  return !(type == MsgSeatCommand && msg.FlagByte() == 0);
}

}  // namespace

// The resident takes its seat before the state file is read, so that RestoreState finds the seat
// occupied and skips a saved player there.
Table::Table(const TableRules& rules, TableLink& link) : rules_(rules), link_(link), match_(rules_.match) {
  if (rules_.residentPlayer) {
    Session& resident = NewSession(std::nullopt);
    resident.resident = true;
    resident.seat = SeatSecond;
    resident.card = ResidentPlayerCard();
    resident.account = resident.card.account;
  }
  if (!rules_.match.stateFile.empty()) RestoreState();
}

// Null means that no handler exists. Login and reconnect blocks are absent because OnBlock deals
// with them before it asks here.
Table::Handler Table::HandlerFor(std::uint8_t type) {
  switch (type) {
    case MsgSeatCommand:
      return &Table::OnSeatCommand;
    case MsgKeepAlive:
    case MsgKeepAliveInGame:
      return &Table::OnKeepAlive;
    case MsgBlank:
      return &Table::OnBlank;
    case MsgTableAction:
      return &Table::OnTableAction;
    case MsgShotReport:
      return &Table::OnShotReport;
    case MsgShotCheck:
      return &Table::OnShotCheck;
    case MsgTurnTimeout:
      return &Table::OnTurnTimeout;
    case MsgChat:
      return &Table::OnChat;
    default:
      return nullptr;
  }
}

// A connection without a session may only log in or reconnect; one with a session goes to the
// handler of the block's type. The state is saved after the handler, so a handler need not save
// what it changed.
void Table::OnBlock(ConnectionId conn, const GameMessage& msg) {
  const auto found = byConnection_.find(conn);
  if (found == byConnection_.end()) {
    if (msg.MsgType() == MsgLogin)
      OnLogin(conn, msg);
    else if (msg.MsgType() == MsgReconnect)
      OnReconnect(conn, msg);
    else
      link_.Note(conn, "type " + std::to_string(msg.MsgType()) + " before a login: ignored");
    SaveState();
    return;
  }
  Session& s = *found->second;
  if (msg.MsgType() == MsgLogin || msg.MsgType() == MsgReconnect) {
    Note(s, "a second login on the connection: ignored");
    return;
  }
  // The check only writes to the log: a block with a wrong token or seat byte still goes to its
  // handler.
  if (IsQueuedBlock(msg)) CheckQueuedBlock(s, msg);
  const Handler handler = HandlerFor(msg.MsgType());
  if (handler == nullptr) {
    Note(s, "type " + std::to_string(msg.MsgType()) + " has no handler: ignored");
    return;
  }
  (this->*handler)(s, msg);
  SaveState();
}

// Compares the echoed token and the claimed seat with the session's own. Nothing is corrected
// here; the handlers that relay a block write the sender's real seat into it themselves.
void Table::CheckQueuedBlock(Session& s, const GameMessage& msg) {
  const std::uint16_t echoed = TokenRotation::Read(msg);
  if (!s.tokens.Echoes(echoed))
    Note(s, "token mismatch type=" + std::to_string(msg.MsgType()) + " got=" + Hex4(echoed) +
                " latest=" + Hex4(s.tokens.Latest()));
  // The blank block carries no seat.
  if (msg.MsgType() != MsgBlank && msg.SeatByte() != s.seat)
    Note(s, "seat byte " + std::to_string(msg.SeatByte()) + " is not the sender's seat " + std::to_string(s.seat));
}

// Adds a session that has no seat yet. Without a connection it serves the resident or a seat from
// the state file, and is then reached through sessions_ alone.
Table::Session& Table::NewSession(std::optional<ConnectionId> conn) {
  sessions_.emplace_back(nextFirstToken_);
  // Keeps first tokens within 1 to 65535, never 0, and makes neighbouring sessions start far
  // apart: after 1 comes 1 + 12059 + 1 = 12061, and after 60000 comes 72059 - 65535 + 1 = 6525.
  nextFirstToken_ = static_cast<std::uint16_t>((nextFirstToken_ + 0x2F1B) % 65535 + 1);
  Session& s = sessions_.back();
  if (conn) {
    s.connection = conn;
    // The map keeps the element's address, so sessions_ must hold its elements in place while
    // others are added or erased.
    byConnection_[*conn] = &s;
  }
  return s;
}

void Table::Refuse(Session& s, const GameMessage& reply, const std::string& why) {
  Note(s, why);
  Send(s, reply);
}

std::uint8_t Table::FreePlayerSeat() const {
  // Indexed by seat number, so both player seats must be below 3. Index 0 stays unused, since 0 is
  // the answer for no free seat.
  bool taken[3] = {false, false, false};
  for (const Session& s : sessions_)
    if (s.IsPlayer()) taken[s.seat] = true;
  if (!taken[SeatFirst]) return SeatFirst;
  if (!taken[SeatSecond]) return SeatSecond;
  return 0;
}

// Sessions with seat 0 are passed over, so a refused login never counts as the account being at
// the table.
Table::Session* Table::SeatedAccount(const std::string& account) {
  for (Session& s : sessions_)
    if (s.seat != 0 && s.account == account) return &s;
  return nullptr;
}

// The checks run from the general to the particular: the configured answer for every login, a
// missing name, the account list, then an earlier session of the same account. Only a login that
// passes them all gets a seat.
void Table::OnLogin(ConnectionId conn, const GameMessage& msg) {
  const std::string account = LoginAccount(msg);
  const std::string key = LoginKeyOf(msg);
  // The session comes before the checks because even a refusal needs a connection and a token to
  // be sent. A refused connection keeps this session, so OnBlock ignores a further login on it.
  Session& s = NewSession(conn);
  const std::string who = "login account=" + Printable(account);
  if (rules_.loginAnswer == LoginAnswer::Refuse)
    return Refuse(s, LoginReplyMessage(LoginRefused, 0), who + " refused (every login is refused)");
  if (rules_.loginAnswer == LoginAnswer::StartFailed)
    return Refuse(s, LoginReplyMessage(LoginStartFailed, 0), who + " start failed (every start fails)");
  if (account.empty()) return Refuse(s, LoginReplyMessage(LoginRefused, 0), who + " refused (no account name)");
  if (rules_.accounts != nullptr && !rules_.accounts->Accepts(account, key))
    return Refuse(s, LoginReplyMessage(LoginRefused, 0), who + " refused (unknown account or wrong key)");
  // An account has one seat at most. A live connection or the resident blocks the new login; a
  // seat merely held for a reconnection is released, which also ends a running game, and so
  // becomes free for FreePlayerSeat below.
  if (Session* earlier = SeatedAccount(account)) {
    if (earlier->connection || earlier->resident)
      return Refuse(s, LoginReplyMessage(LoginStartFailed, 0), who + " start failed (already at the table)");
    // A player who gave up reconnecting and sat down again from the lobby.
    Release(*earlier, "seat " + std::to_string(earlier->seat) + " held for a reconnection is given up for a new login");
  }
  s.account = account;
  s.key = key;
  s.seat = FreePlayerSeat();
  // With both player seats taken the newcomer watches. Several sessions may share the watcher
  // seat.
  if (s.seat == 0) s.seat = SeatWatcher;
  s.card = NewPlayerCard(account);
  Note(s, who + " accepted seat=" + std::to_string(s.seat));
  Send(s, LoginReplyMessage(LoginAccepted, s.seat));
  SendSeatInformation(s);
}

// A new player gets its own card first, then those of the others in seat order, and everyone else
// seated and connected gets the new card. A watcher gets the players' cards, but nobody is told of
// the watcher. The second argument of each message is the receiver's seat, the third the seat the
// card belongs to.
void Table::SendSeatInformation(Session& newcomer) {
  if (newcomer.IsPlayer()) Send(newcomer, SeatInfoMessage(newcomer.card, newcomer.seat, newcomer.seat));
  for (const std::uint8_t seat : {SeatFirst, SeatSecond}) {
    for (Session& p : sessions_)
      if (&p != &newcomer && p.seat == seat) Send(newcomer, SeatInfoMessage(p.card, newcomer.seat, p.seat));
  }
  if (!newcomer.IsPlayer()) return;
  for (Session& other : sessions_)
    if (&other != &newcomer && other.seat != 0 && other.connection)
      Send(other, SeatInfoMessage(newcomer.card, other.seat, newcomer.seat));
}

// Puts a new connection on the session that already holds the account's seat, so that tokens, card
// and saved verdicts carry on. Watchers and the resident cannot be taken up this way. A refusal
// goes through a fresh guest session, which leaves the held one untouched.
void Table::OnReconnect(ConnectionId conn, const GameMessage& msg) {
  const std::string account = LoginAccount(msg);
  const std::string who = "reconnect account=" + Printable(account);
  Session* held = SeatedAccount(account);
  if (held == nullptr || !held->IsPlayer() || held->resident) {
    Session& guest = NewSession(conn);
    return Refuse(guest, ReconnectReplyMessage(false), who + " refused (no seat of that account)");
  }
  // A seat taken up from the state file knows no key: the account list, when there is one,
  // checks it instead.
  const bool keyGood = held->restored
                           ? rules_.accounts == nullptr || rules_.accounts->Accepts(account, LoginKeyOf(msg))
                           : KeysMatch(held->key, LoginKeyOf(msg));
  if (!keyGood) {
    Session& guest = NewSession(conn);
    return Refuse(guest, ReconnectReplyMessage(false), who + " refused (wrong key)");
  }
  if (held->connection) {
    // The old connection has not been seen to close yet: the new one takes over.
    const ConnectionId old = *held->connection;
    // The entry goes before the connection is dropped. When the close of the old connection is
    // reported later, OnClosed finds nothing and does not put the seat on hold again.
    byConnection_.erase(old);
    link_.Drop(old);
    link_.Note(conn, "seat " + std::to_string(held->seat) + " taken over from c" + std::to_string(old));
  }
  held->connection = conn;
  // Stops the reconnect window; otherwise OnTime would release the seat although its player is
  // back.
  held->heldSince.reset();
  byConnection_[conn] = held;
  // Read from the reconnect block and kept for the repair below. The comparison has to come before
  // the reply, because Send takes a new token.
  const std::uint16_t echoed = TokenRotation::Read(msg);
  if (!held->tokens.Echoes(echoed))
    Note(*held, "token mismatch type=28 got=" + Hex4(echoed) + " latest=" + Hex4(held->tokens.Latest()));
  Note(*held, who + " accepted seat=" + std::to_string(held->seat));
  Send(*held, ReconnectReplyMessage(true));
  // From now on later reconnections are compared with this key, as after an ordinary login.
  if (held->restored) held->key = LoginKeyOf(msg);
  held->restored = false;
  // Outside a game there are no shots to bring up to date. That happens when a seat restored from
  // a state without a running game is taken up.
  if (inGame_) RepairAfterReconnect(*held, echoed);
}

void Table::OnSeatCommand(Session& s, const GameMessage& msg) {
  const std::uint8_t flag = msg.FlagByte();
  if (flag == SeatLeave) {
    // Remembered for the close that follows: OnClosed then releases the seat at once instead of
    // holding it.
    s.leaving = true;
    Note(s, "leave seat=" + std::to_string(s.seat));
    if (!s.IsPlayer()) return;
    // Must come before EndGame, because the choice of message depends on whether a game is still
    // running.
    TellDeparture(s);
    if (inGame_) EndGame("seat " + Num(s.seat) + " left");
    return;
  }
  if (flag != 1) {
    Note(s, "seat command flag=" + std::to_string(flag) + ": ignored");
    return;
  }
  if (!s.IsPlayer()) {
    Note(s, "ready from seat " + std::to_string(s.seat) + ": ignored");
    return;
  }
  if (inGame_) {
    Note(s, "ready during a game: ignored");
    return;
  }
  s.ready = true;
  Note(s, "ready seat=" + std::to_string(s.seat));
  SendToTable(PlayerReadyMessage(s.seat, s.account));
  // Counted afresh from the marks, so a player who sends ready twice still counts once.
  int ready = 0;
  for (const Session& p : sessions_)
    if (p.IsPlayer() && p.ready) ++ready;
  if (ready == 2) StartGame();
}

// Nothing is left to do here: OnBlock has already compared the echoed token and saves the state
// afterwards.
void Table::OnKeepAlive(Session&, const GameMessage&) {}

// The break alternates: the first seat breaks in games 1, 3 and 5, the second in 2 and 4, and the
// player who does not break proposes the stake. The counter is part of the saved state, so the
// alternation survives a restart.
void Table::StartGame() {
  ++gamesStarted_;
  const std::uint8_t breaker = gamesStarted_ % 2 == 1 ? SeatFirst : SeatSecond;
  const std::uint8_t proposer = breaker == SeatFirst ? SeatSecond : SeatFirst;
  inGame_ = true;
  resyncPending_ = false;
  match_.StartGame(proposer);
  for (Session& p : sessions_) {
    p.ready = false;
    // Saved verdicts belong to one game. Left in place, those of the last game would be sent again
    // after a reconnection in this one.
    p.verdicts.clear();
  }
  link_.Note(0, "game " + std::to_string(gamesStarted_) + " starts: breaker=" + std::to_string(breaker) +
                    " proposer=" + std::to_string(proposer) + " stake-seconds=" + Num(rules_.match.stakeSeconds));
  SendToTable(GameStartMessage(breaker, proposer, rules_.match.stakeSeconds));
  if (!rules_.match.systemChat.empty()) SendToTable(SystemChatMessage(rules_.match.systemChat));
}

// The common gate of the handlers for play: false, with a note in the log, unless the sender is a
// player and a game is running. Chat does not pass through it.
bool Table::PlaysNow(const Session& s, const GameMessage& msg) {
  const std::string what = "type " + Num(msg.MsgType());
  if (!s.IsPlayer()) {
    Note(s, what + " from seat " + Num(s.seat) + ": ignored (not a player)");
    return false;
  }
  if (!inGame_) {
    Note(s, what + " outside a game: ignored");
    return false;
  }
  return true;
}

// Finds the session at a seat whether or not it is connected, so a held seat is still found and
// callers that need a live connection must test for it. Null when nobody sits there.
Table::Session* Table::Player(std::uint8_t seat) {
  for (Session& s : sessions_)
    if (s.seat == seat) return &s;
  return nullptr;
}

void Table::OnBlank(Session& s, const GameMessage&) { Note(s, "blank from seat " + Num(s.seat)); }

// Tracks and aim points pass to the other player only, a placed cue also goes back to the sender,
// and stake offers are ruled on by match_ first. Watchers get none of the relayed blocks, only the
// agreed stake.
void Table::OnTableAction(Session& s, const GameMessage& msg) {
  if (!PlaysNow(s, msg)) return;
  GameMessage relayed = msg;
  relayed.SeatByte() = s.seat;  // a client speaks for its own seat only
  const std::uint8_t kind = msg[8];
  Session* other = Player(OtherSeat(s.seat));
  const std::string head = "table action seat=" + Num(s.seat) + " sub=" + Num(kind);
  switch (kind) {
    case TableActionPlaceTrack:
    case TableActionAimTrack:
    case TableActionAimPoint:
      Note(s, head + " relayed");
      if (other) Send(*other, relayed);
      return;
    case TableActionCuePlaced:
      // The sender aims only once the echo is back.
      Note(s, head + " relayed and echoed");
      if (other) Send(*other, relayed);
      Send(s, relayed);
      return;
    case TableActionRateOffer: {
      // Byte 12 is the offered option and byte 14 the step of the negotiation; match_ decides
      // whether the offer is passed on, settles the stake or is ignored.
      const Match::StakeAnswer answer = match_.OnStakeOffer(s.seat, msg[12], msg[14]);
      const std::string stake = head + " step=" + Num(msg[14]) + " option=" + Num(msg[12]) + ": " + answer.note;
      if (answer.kind == Match::StakeAnswer::Relay) {
        Note(s, stake + ", relayed");
        if (other) Send(*other, relayed);
      } else if (answer.kind == Match::StakeAnswer::Agree) {
        // An agreement reached on the opening proposal itself had no answer from the other player,
        // so it is announced with seat 0 instead of the sender's seat.
        const bool byServer = msg[14] == RatePropose;
        Note(s, stake + ", agreed option=" + Num(answer.option));
        SendToTable(StakesAgreedMessage(answer.option, byServer ? 0 : s.seat));
      } else {
        Note(s, stake + ": ignored");
      }
      return;
    }
    default:
      Note(s, head + ": ignored (no such sub-kind)");
  }
}

// Keeps the report in match_ and passes it to the other player, whose check is judged later in
// OnShotCheck. The stored and the relayed copy both carry the sender's real seat.
void Table::OnShotReport(Session& s, const GameMessage& msg) {
  if (!PlaysNow(s, msg)) return;
  GameMessage relayed = msg;
  relayed.SeatByte() = s.seat;
  match_.AddReport(s.seat, relayed);
  // The shot number is two bytes, high byte first: 1 and 4 give 1 * 256 + 4 = 260.
  Note(s, "shot report seat=" + Num(s.seat) + " shot-no=" + Num(msg[9] << 8 | msg[10]) + " outcome=" +
              Num(msg[ShotOutcomeOffset]) + " pending=" + Num(static_cast<int>(match_.PendingReports())));
  if (Session* other = Player(OtherSeat(s.seat))) Send(*other, relayed);
}

// Has match_ judge the check, sends the verdict to the table and then carries out what the rules
// attach to that shot: a dropped connection, the result of the rack, the closing of the table. A
// check that cannot be judged is logged with its reason and changes nothing here.
void Table::OnShotCheck(Session& s, const GameMessage& msg) {
  if (!PlaysNow(s, msg)) return;
  std::string why;
  const std::optional<Match::Judgement> j = match_.JudgeCheck(s.seat, msg, why);
  if (!j) {
    Note(s, "shot check seat=" + Num(s.seat) + ": ignored (" + why + ")");
    return;
  }
  const bool forced = rules_.match.forcedVerdicts.count(j->shot) != 0;
  link_.Note(0, "verdict shot=" + Num(j->shot) + " code=" + Num(j->code) + " (" + VerdictName(j->code) +
                    (j->difference.empty() ? "" : ": " + j->difference) + (forced ? ", forced" : "") + ")");
  // The verdict goes out before any drop or result, so a player dropped next has it among the
  // saved verdicts and can get it again.
  SendVerdict(j->code, j->shot);
  const MatchRules& r = rules_.match;
  // Seat 0 turns the drop off. The game is still running at this point, so OnClosed holds the
  // victim's seat for a reconnection unless that player is leaving.
  if (r.dropSeat != 0 && r.dropAfterShot == j->shot)
    if (Session* victim = Player(r.dropSeat); victim && victim->connection)
      DropConnection(*victim, "seat " + Num(r.dropSeat) + " dropped after the verdict of shot " + Num(j->shot));
  if (j->rackOver) SendResult(j->winner);
  if (r.closeTableAfterShot == j->shot) {
    link_.Note(0, "the table is closed after the verdict of shot " + Num(j->shot));
    SendToTable(TableClosedMessage(r.closeTableText));
    // From here on TellDeparture stays silent, since everyone seated has been told that the table
    // is closed.
    closed_ = true;
    // SendResult may have ended the game just above; the test keeps it from being ended twice.
    if (inGame_) EndGame("the table was closed");
  }
}

// Sends to everyone seated, but saves the verdict for the two players only, since watchers cannot
// reconnect to their seat.
void Table::SendVerdict(std::uint8_t code, int shot) {
  for (Session& p : sessions_) {
    if (p.seat == 0) continue;
    Send(p, VerdictMessage(code));
    if (!p.IsPlayer()) continue;
    // Read after Send, so Sent() counts this very block. A player without a connection gets 0,
    // which RepairAfterReconnect takes as never delivered.
    p.verdicts.push_back({p.connection ? p.tokens.Sent() : 0, code, shot});
    // The oldest goes first: the 33rd verdict pushes out the first.
    if (p.verdicts.size() > kKeptVerdicts) p.verdicts.erase(p.verdicts.begin());
  }
}

void Table::SendResult(std::uint8_t winnerSeat) {
  // The agreed option multiplies the base, and 0, no agreement, counts as 1: a base of 100 gives
  // 100 for option 0 and 300 for option 3.
  const std::uint64_t amount = rules_.match.stakeBase * std::max<std::uint8_t>(1, match_.AgreedOption());
  link_.Note(0, "result game=" + Num(gamesStarted_) + " winner=" + Num(winnerSeat) + " amount=" + std::to_string(amount));
  SendToTable(GameResultMessage(static_cast<std::uint32_t>(gamesStarted_), winnerSeat, OtherSeat(winnerSeat), amount));
  // Changes for a seat where nobody sits are skipped. They are sent before EndGame, after the
  // result they belong to.
  for (const GoldChange& change : rules_.match.goldChanges) {
    const Session* p = Player(change.seat);
    if (p == nullptr) continue;
    link_.Note(0, "gold change seat=" + Num(change.seat) + " amount=" + std::to_string(change.amount));
    SendToTable(GoldChangeMessage(p->account, change.amount));
  }
  EndGame("the rack is over");
}

// Clears what must not reach the next game: unjudged reports, a waiting resync and the ready
// marks, so both players have to report ready again. The saved verdicts stay until StartGame.
void Table::EndGame(const std::string& why) {
  inGame_ = false;
  resyncPending_ = false;
  match_.DropPendingReports();
  for (Session& p : sessions_) p.ready = false;
  link_.Note(0, "game " + Num(gamesStarted_) + " is over: " + why);
}

// The server does not judge the time-out; it logs the reason byte and passes the block to the
// other player.
void Table::OnTurnTimeout(Session& s, const GameMessage& msg) {
  if (!PlaysNow(s, msg)) return;
  GameMessage relayed = msg;
  relayed.SeatByte() = s.seat;
  Note(s, "time-out seat=" + Num(s.seat) + " reason=" + Num(msg[12]) + " relayed");
  if (Session* other = Player(OtherSeat(s.seat))) Send(*other, relayed);
}

// Chat is relayed outside a game as well and comes back to its sender. The phrase is looked up in
// the block as received, while the marks go into the copy that is sent.
void Table::OnChat(Session& s, const GameMessage& msg) {
  GameMessage line = msg;
  line.SeatByte() = s.seat;
  // Cleared first, so a client cannot set a voice itself; clearing after MarkQuickPhrase would
  // wipe the server's own mark.
  for (const std::size_t at : kChatVoiceBytes) line[at] = 0;
  std::string voice;
  if (rules_.match.phrases != nullptr)
    if (const auto found = rules_.match.phrases->VoiceOf(msg)) {
      MarkQuickPhrase(line, *found);
      voice = std::string(" voice=") + found->letter + Num(found->number);
    }
  Note(s, "chat seat=" + Num(s.seat) + " to=" + Num(msg[11]) + voice);
  SendToTable(line);
}

void Table::TellDeparture(Session& gone) {
  // One departure can arrive here twice, by the leave command and then by the close of the
  // connection; departureTold lets only the first through. Watchers, the resident and a closed
  // table are not announced.
  if (gone.departureTold || !gone.IsPlayer() || gone.resident || closed_) return;
  gone.departureTold = true;
  const auto toOthers = [&](const GameMessage& msg) { SendToOthers(gone, msg); };
  std::string told;
  switch (rules_.match.onLeave) {
    case LeaveAnswer::PlayerLeft:
      // During a game only the remaining player is told, by type 16; outside one everybody else
      // seated gets type 21. Callers must therefore come here before the game is ended.
      if (inGame_) {
        // The remaining player reads its own seat in the block: the other player has left.
        if (Session* remaining = Player(OtherSeat(gone.seat))) Send(*remaining, PlayerLeftMessage(remaining->seat, LeftReasonPlayerLeft));
        told = "player left (type 16)";
      } else {
        toOthers(UserLeftMessage(gone.account));
        told = "user left (type 21)";
      }
      break;
    case LeaveAnswer::UserLeft:
      toOthers(UserLeftMessage(gone.account));
      told = "user left (type 21)";
      break;
    case LeaveAnswer::TableClosed:
      toOthers(TableClosedMessage(rules_.match.closeTableText));
      told = "table closed (type 22)";
      break;
    case LeaveAnswer::GoldTooLow:
      toOthers(PlayerLeftMessage(gone.seat, LeftReasonGoldTooLow));
      told = "gold too low (type 16 reason 3)";
      break;
    case LeaveAnswer::Silent:
      told = "nobody";
      break;
  }
  link_.Note(0, "departure of seat " + Num(gone.seat) + " told: " + told);
}

// Brings a returned player up to date: missed verdicts first, then a resync once both players are
// there. The caller must have set the new connection, or nothing would be sent.
void Table::RepairAfterReconnect(Session& s, std::uint16_t echoedToken) {
  // The echoed token names the last block the client handled: every verdict sent after it,
  // or never delivered, is sent again.
  const std::optional<std::uint64_t> last = s.tokens.SequenceOf(echoedToken);
  int resent = 0;
  for (SavedVerdict& v : s.verdicts) {
    // Block 0 was never delivered and is always sent. With verdicts in blocks 5, 8 and 0 and an
    // echo that stands for block 6, the first is skipped and the other two go out. An unknown
    // token gives no limit, so all are sent.
    if (v.block != 0 && (!last || v.block <= *last)) continue;
    Send(s, VerdictMessage(v.code));
    // The verdict now belongs to a newer block. With the old number, a second reconnection would
    // take it as handled although the repeat may have been lost.
    v.block = s.tokens.Sent();
    ++resent;
  }
  Note(s, "repair seat=" + Num(s.seat) + ": " + Num(resent) + " verdict(s) sent again" +
              (last ? "" : " (the echoed token is unknown)") + ", " +
              Num(static_cast<int>(match_.PendingReports())) + " pending report(s) dropped");
  // Comes after the note, which reports how many were pending.
  match_.DropPendingReports();
  resyncPending_ = true;
  SendResyncWhenBothConnected();
}

// Does nothing until both seats are filled and connected, so with both players away the first to
// return only waits. The resident has no connection and counts as present.
void Table::SendResyncWhenBothConnected() {
  if (!resyncPending_ || !inGame_) return;
  for (const std::uint8_t seat : {SeatFirst, SeatSecond}) {
    const Session* p = Player(seat);
    if (p == nullptr || (!p->connection && !p->resident)) return;
  }
  resyncPending_ = false;
  link_.Note(0, "verdict shot=0 code=4 (resync: both players are connected again)");
  // Goes the way of any verdict, so it is saved too, with shot 0, and can be sent again after
  // another reconnection.
  SendVerdict(VerdictResync, 0);
}

// The session must have a connection. The number is copied first because OnClosed clears it and
// may erase the session, so callers must not rely on s afterwards.
void Table::DropConnection(Session& s, const std::string& why) {
  const ConnectionId conn = *s.connection;
  link_.Note(conn, why);
  link_.Drop(conn);
  OnClosed(conn);
}

// During a game a player's seat is held, with its session, until OnTime ends the window; any other
// session is released at once. A connection already removed from the map is ignored, which makes a
// second report of the same close harmless.
void Table::OnClosed(ConnectionId conn) {
  const auto found = byConnection_.find(conn);
  if (found == byConnection_.end()) return;
  Session& s = *found->second;
  byConnection_.erase(found);
  s.connection.reset();
  if (s.IsPlayer() && inGame_ && !s.leaving) {
    s.heldSince = platform::NowMs();
    // The other player may have gone on without this one, so a resync is due once both are
    // connected.
    resyncPending_ = true;
    link_.Note(conn, "seat " + std::to_string(s.seat) + " held for a reconnection for " +
                         Seconds(rules_.reconnectWindowMs));
    SaveState();
    return;
  }
  if (s.seat != 0) link_.Note(conn, "seat " + std::to_string(s.seat) + " released");
  // Before Release, which ends the game and erases the session this reads.
  TellDeparture(s);
  Release(s, "");
  SaveState();
}

void Table::OnTime(platform::Millis now) {
  for (auto it = sessions_.begin(); it != sessions_.end();) {
    // The iterator moves on before the session is handled, because Release erases the element it
    // stood on.
    Session& s = *it++;
    // The window ends exactly at its deadline: held since 1000 with a window of 60000, the seat
    // goes at 61000, the very time NextDeadline gives.
    if (s.heldSince && now - *s.heldSince >= rules_.reconnectWindowMs) {
      link_.Note(0, "reconnect window of seat " + std::to_string(s.seat) + " ended");
      TellDeparture(s);
      Release(s, "");
      SaveState();
    }
  }
}

// The earliest end among the held seats, or nothing when no seat is held. The caller can wait
// until then before it calls OnTime.
std::optional<platform::Millis> Table::NextDeadline() const {
  std::optional<platform::Millis> next;
  for (const Session& s : sessions_)
    if (s.heldSince && (!next || *s.heldSince + rules_.reconnectWindowMs < *next))
      next = *s.heldSince + rules_.reconnectWindowMs;
  return next;
}

// Ends a running game if a player goes, then removes the session from the map and the list. It
// tells nobody, so TellDeparture has to come before it where the others should know. The reference
// s is dead once this returns. An empty reason writes no note.
void Table::Release(Session& s, const std::string& why) {
  if (!why.empty()) link_.Note(s.connection.value_or(0), why);
  if (s.IsPlayer() && inGame_) EndGame("seat " + std::to_string(s.seat) + " has gone");
  if (s.connection) byConnection_.erase(*s.connection);
  // Compared by address, since accounts and seats need not be unique among sessions: several can
  // be refused or watching.
  for (auto it = sessions_.begin(); it != sessions_.end(); ++it)
    if (&*it == &s) {
      sessions_.erase(it);
      break;
    }
}

// Takes the block by value because each receiver has its own token, which is written into the
// copy. A session without a connection uses up no token.
void Table::Send(Session& s, GameMessage msg) {
  if (!s.connection) return;  // the resident and seats held for a reconnection receive nothing
  TokenRotation::Write(msg, s.tokens.Next());
  link_.Deliver(*s.connection, msg);
}

void Table::SendToTable(const GameMessage& msg) {
  for (Session& s : sessions_)
    if (s.seat != 0) Send(s, msg);
}

// Connection 0 stands for a note that belongs to no connection, as for a held seat.
void Table::Note(const Session& s, const std::string& text) { link_.Note(s.connection.value_or(0), text); }

void Table::SendToOthers(const Session& from, const GameMessage& msg) {
  for (Session& s : sessions_)
    if (&s != &from && s.seat != 0) Send(s, msg);
}

// Rebuilds the game and the players' seats from the state file, with no connections: each seat
// waits for a reconnect as if its player had just dropped out. A file that cannot be read leaves
// the table empty.
void Table::RestoreState() {
  TableState state;
  std::string error;
  if (!ReadTableState(rules_.match.stateFile, state, error)) {
    link_.Note(0, error + ": starting with an empty table");
    return;
  }
  inGame_ = state.inGame;
  gamesStarted_ = state.gamesStarted;
  // A game in progress needs a resync, since neither player is connected after a restart.
  resyncPending_ = state.inGame;
  match_.Restore(state.judgedShots, state.agreedOption, state.groups[0], state.groups[1]);
  for (const SavedSeat& saved : state.seats) {
    if (Player(saved.seat) != nullptr) continue;  // the resident holds it
    Session& s = NewSession(std::nullopt);
    s.account = saved.account;
    s.seat = saved.seat;
    s.restored = true;
    // Continues the old token sequence, so the token a client echoes from before the restart can
    // still be matched to a block and the missed verdicts found.
    s.tokens = TokenRotation::Resume(saved.firstToken, saved.sent, saved.lastEchoed);
    s.verdicts = saved.verdicts;
    s.card = NewPlayerCard(saved.account);
    // The window starts anew at the restart; time spent down does not count against the player.
    s.heldSince = platform::NowMs();
    link_.Note(0, "seat " + Num(s.seat) + " of " + Printable(s.account) + " taken up from the state file, held for " +
                      Seconds(rules_.reconnectWindowMs));
  }
  link_.Note(0, "state restored: games=" + Num(gamesStarted_) + " in-game=" + Num(inGame_) +
                    " judged-shots=" + Num(match_.JudgedShots()));
  // Remembers the state as read, so SaveState writes only once something differs from it.
  savedState_ = FormatTableState(state);
}

// Called after each handled block and each change of seats, so it must be cheap when nothing has
// changed: the state is put into text and compared with the last one written. Without a state file
// it does nothing.
void Table::SaveState() {
  if (rules_.match.stateFile.empty()) return;
  TableState state;
  state.inGame = inGame_;
  state.gamesStarted = gamesStarted_;
  state.judgedShots = match_.JudgedShots();
  state.agreedOption = match_.AgreedOption();
  state.groups[0] = match_.GroupOf(SeatFirst);
  state.groups[1] = match_.GroupOf(SeatSecond);
  for (const std::uint8_t seat : {SeatFirst, SeatSecond}) {
    const Session* p = Player(seat);
    // The resident is not saved, because the constructor seats it anew at each start.
    if (p == nullptr || p->resident) continue;
    state.seats.push_back({seat, p->account, p->tokens.Start(), p->tokens.Sent(), p->tokens.LastEchoed(), p->verdicts});
  }
  const std::string text = FormatTableState(state);
  if (text == savedState_) return;
  std::string error;
  if (!WriteTableState(rules_.match.stateFile, state, error)) {
    link_.Note(0, "cannot write the state file: " + error);
    // savedState_ keeps its old value, so the next call sees a difference and tries to write
    // again.
    return;
  }
  savedState_ = text;
}
