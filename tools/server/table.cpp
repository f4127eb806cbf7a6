// Logins, seats, ready marks, game starts and reconnections.
#include "table.h"

#include <cstdio>

#include "server_messages.h"
#include "session/message_types.h"

namespace {

std::string Hex4(std::uint16_t value) {
  char text[8];
  std::snprintf(text, sizeof text, "%04x", value);
  return text;
}

// An account name from the wire as it may stand in a log line: control bytes and bytes outside
// ASCII become "?", so a name can never start a line of its own.
std::string Printable(std::string text) {
  for (char& c : text)
    if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7F) c = '?';
  return text;
}

std::string Seconds(platform::Millis ms) { return std::to_string(ms / 1000) + " s"; }

// Blocks the client sends through its send queue, which carry its copy of the session token.
// The login and reconnect blocks and the leave command are sent without the queue.
bool IsQueuedBlock(const GameMessage& msg) {
  const std::uint8_t type = msg.MsgType();
  if (type == MsgLogin || type == MsgReconnect) return false;
  return !(type == MsgSeatCommand && msg.FlagByte() == 0);
}

}  // namespace

Table::Table(const TableRules& rules, TableLink& link) : rules_(rules), link_(link) {
  if (rules_.residentPlayer) {
    Session& resident = NewSession(std::nullopt);
    resident.resident = true;
    resident.seat = SeatSecond;
    resident.card = ResidentPlayerCard();
    resident.account = resident.card.account;
  }
}

Table::Handler Table::HandlerFor(std::uint8_t type) {
  switch (type) {
    case MsgSeatCommand:
      return &Table::OnSeatCommand;
    case MsgKeepAlive:
    case MsgKeepAliveInGame:
      return &Table::OnKeepAlive;
    // The relay of a match (blank, table actions, shot reports and checks, time-outs, chat)
    // takes its place here, one handler per type.
    default:
      return nullptr;
  }
}

void Table::OnBlock(ConnectionId conn, const GameMessage& msg) {
  const auto found = byConnection_.find(conn);
  if (found == byConnection_.end()) {
    if (msg.MsgType() == MsgLogin)
      OnLogin(conn, msg);
    else if (msg.MsgType() == MsgReconnect)
      OnReconnect(conn, msg);
    else
      link_.Note(conn, "type " + std::to_string(msg.MsgType()) + " before a login: ignored");
    return;
  }
  Session& s = *found->second;
  if (msg.MsgType() == MsgLogin || msg.MsgType() == MsgReconnect) {
    Note(s, "a second login on the connection: ignored");
    return;
  }
  if (IsQueuedBlock(msg)) CheckQueuedBlock(s, msg);
  const Handler handler = HandlerFor(msg.MsgType());
  if (handler == nullptr) {
    Note(s, "type " + std::to_string(msg.MsgType()) + " has no handler: ignored");
    return;
  }
  (this->*handler)(s, msg);
}

void Table::CheckQueuedBlock(Session& s, const GameMessage& msg) {
  const std::uint16_t echoed = TokenRotation::Read(msg);
  if (!s.tokens.Echoes(echoed))
    Note(s, "token mismatch type=" + std::to_string(msg.MsgType()) + " got=" + Hex4(echoed) +
                " latest=" + Hex4(s.tokens.Latest()));
  // The blank block carries no seat.
  if (msg.MsgType() != MsgBlank && msg.SeatByte() != s.seat)
    Note(s, "seat byte " + std::to_string(msg.SeatByte()) + " is not the sender's seat " + std::to_string(s.seat));
}

Table::Session& Table::NewSession(std::optional<ConnectionId> conn) {
  sessions_.emplace_back(nextFirstToken_);
  nextFirstToken_ = static_cast<std::uint16_t>((nextFirstToken_ + 0x2F1B) % 65535 + 1);
  Session& s = sessions_.back();
  if (conn) {
    s.connection = conn;
    byConnection_[*conn] = &s;
  }
  return s;
}

void Table::Refuse(Session& s, const GameMessage& reply, const std::string& why) {
  Note(s, why);
  Send(s, reply);
}

std::uint8_t Table::FreePlayerSeat() const {
  bool taken[3] = {false, false, false};
  for (const Session& s : sessions_)
    if (s.IsPlayer()) taken[s.seat] = true;
  if (!taken[SeatFirst]) return SeatFirst;
  if (!taken[SeatSecond]) return SeatSecond;
  return 0;
}

Table::Session* Table::SeatedAccount(const std::string& account) {
  for (Session& s : sessions_)
    if (s.seat != 0 && s.account == account) return &s;
  return nullptr;
}

void Table::OnLogin(ConnectionId conn, const GameMessage& msg) {
  const std::string account = LoginAccount(msg);
  const std::string key = LoginKeyOf(msg);
  Session& s = NewSession(conn);
  const std::string who = "login account=" + Printable(account);
  if (rules_.loginAnswer == LoginAnswer::Refuse)
    return Refuse(s, LoginReplyMessage(LoginRefused, 0), who + " refused (every login is refused)");
  if (rules_.loginAnswer == LoginAnswer::StartFailed)
    return Refuse(s, LoginReplyMessage(LoginStartFailed, 0), who + " start failed (every start fails)");
  if (account.empty()) return Refuse(s, LoginReplyMessage(LoginRefused, 0), who + " refused (no account name)");
  if (rules_.accounts != nullptr && !rules_.accounts->Accepts(account, key))
    return Refuse(s, LoginReplyMessage(LoginRefused, 0), who + " refused (unknown account or wrong key)");
  if (Session* earlier = SeatedAccount(account)) {
    if (earlier->connection || earlier->resident)
      return Refuse(s, LoginReplyMessage(LoginStartFailed, 0), who + " start failed (already at the table)");
    // A player who gave up reconnecting and sat down again from the lobby.
    Release(*earlier, "seat " + std::to_string(earlier->seat) + " held for a reconnection is given up for a new login");
  }
  s.account = account;
  s.key = key;
  s.seat = FreePlayerSeat();
  if (s.seat == 0) s.seat = SeatWatcher;
  s.card = NewPlayerCard(account);
  Note(s, who + " accepted seat=" + std::to_string(s.seat));
  Send(s, LoginReplyMessage(LoginAccepted, s.seat, rules_.webAddress));
  SendSeatInformation(s);
}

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

void Table::OnReconnect(ConnectionId conn, const GameMessage& msg) {
  const std::string account = LoginAccount(msg);
  const std::string who = "reconnect account=" + Printable(account);
  Session* held = SeatedAccount(account);
  if (held == nullptr || !held->IsPlayer() || held->resident) {
    Session& guest = NewSession(conn);
    return Refuse(guest, ReconnectReplyMessage(false), who + " refused (no seat of that account)");
  }
  if (!KeysMatch(held->key, LoginKeyOf(msg))) {
    Session& guest = NewSession(conn);
    return Refuse(guest, ReconnectReplyMessage(false), who + " refused (wrong key)");
  }
  if (held->connection) {
    // The old connection has not been seen to close yet: the new one takes over.
    const ConnectionId old = *held->connection;
    byConnection_.erase(old);
    link_.Drop(old);
    link_.Note(conn, "seat " + std::to_string(held->seat) + " taken over from c" + std::to_string(old));
  }
  held->connection = conn;
  held->heldSince.reset();
  byConnection_[conn] = held;
  const std::uint16_t echoed = TokenRotation::Read(msg);
  if (!held->tokens.Echoes(echoed))
    Note(*held, "token mismatch type=28 got=" + Hex4(echoed) + " latest=" + Hex4(held->tokens.Latest()));
  Note(*held, who + " accepted seat=" + std::to_string(held->seat));
  Send(*held, ReconnectReplyMessage(true));
}

void Table::OnSeatCommand(Session& s, const GameMessage& msg) {
  const std::uint8_t flag = msg.FlagByte();
  if (flag == 0) {
    s.leaving = true;
    Note(s, "leave seat=" + std::to_string(s.seat));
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
  int ready = 0;
  for (const Session& p : sessions_)
    if (p.IsPlayer() && p.ready) ++ready;
  if (ready == 2) StartGame();
}

void Table::OnKeepAlive(Session&, const GameMessage&) {}

void Table::StartGame() {
  ++gamesStarted_;
  const std::uint8_t breaker = gamesStarted_ % 2 == 1 ? SeatFirst : SeatSecond;
  const std::uint8_t proposer = breaker == SeatFirst ? SeatSecond : SeatFirst;
  inGame_ = true;
  for (Session& p : sessions_) p.ready = false;
  link_.Note(0, "game " + std::to_string(gamesStarted_) + " starts: breaker=" + std::to_string(breaker) +
                    " proposer=" + std::to_string(proposer));
  SendToTable(GameStartMessage(breaker, proposer));
}

void Table::OnClosed(ConnectionId conn) {
  const auto found = byConnection_.find(conn);
  if (found == byConnection_.end()) return;
  Session& s = *found->second;
  byConnection_.erase(found);
  s.connection.reset();
  if (s.IsPlayer() && inGame_ && !s.leaving) {
    s.heldSince = platform::NowMs();
    link_.Note(conn, "seat " + std::to_string(s.seat) + " held for a reconnection for " +
                         Seconds(rules_.reconnectWindowMs));
    return;
  }
  if (s.seat != 0) link_.Note(conn, "seat " + std::to_string(s.seat) + " released");
  Release(s, "");
}

void Table::OnTime(platform::Millis now) {
  for (auto it = sessions_.begin(); it != sessions_.end();) {
    Session& s = *it++;
    if (s.heldSince && now - *s.heldSince >= rules_.reconnectWindowMs)
      Release(s, "reconnect window of seat " + std::to_string(s.seat) + " ended");
  }
}

std::optional<platform::Millis> Table::NextDeadline() const {
  std::optional<platform::Millis> next;
  for (const Session& s : sessions_)
    if (s.heldSince && (!next || *s.heldSince + rules_.reconnectWindowMs < *next))
      next = *s.heldSince + rules_.reconnectWindowMs;
  return next;
}

void Table::Release(Session& s, const std::string& why) {
  if (!why.empty()) link_.Note(s.connection.value_or(0), why);
  if (s.IsPlayer() && inGame_) {
    inGame_ = false;
    link_.Note(0, "the game is over: seat " + std::to_string(s.seat) + " has gone");
  }
  // Telling the others that a player has gone belongs to the departures of a match.
  if (s.connection) byConnection_.erase(*s.connection);
  for (auto it = sessions_.begin(); it != sessions_.end(); ++it)
    if (&*it == &s) {
      sessions_.erase(it);
      break;
    }
}

void Table::Send(Session& s, GameMessage msg) {
  if (!s.connection) return;  // the resident and seats held for a reconnection receive nothing
  TokenRotation::Write(msg, s.tokens.Next());
  link_.Deliver(*s.connection, msg);
}

void Table::SendToTable(const GameMessage& msg) {
  for (Session& s : sessions_)
    if (s.seat != 0) Send(s, msg);
}

void Table::Note(const Session& s, const std::string& text) { link_.Note(s.connection.value_or(0), text); }
