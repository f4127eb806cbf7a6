// The session token the server puts into bytes 260..261 of every block it sends.
//
// Each block sent on a session carries the next token of the session's rotation (never 0 0).
// The client copies the token of the last block it handled into every block it queues, so an
// echo is good when it names a token this session has sent and is not older than the last good
// echo: a client may lag behind the server, but it never goes back.
#pragma once

#include <cstdint>
#include <optional>

#include "session/game_message.h"

class TokenRotation {
 public:
  // start: the first token, 1..65535 (0 is taken as 1).
  explicit TokenRotation(std::uint16_t start);

  // The token for the next block sent.
  std::uint16_t Next();
  // The token of the last block sent; 0 before the first.
  std::uint16_t Latest() const;
  // Whether an echoed token is good (see above); a good echo becomes the new lower bound.
  bool Echoes(std::uint16_t token);

  // The number (from 1) of the most recent block sent with this token; none when no block
  // sent so far carried it.
  std::optional<std::uint64_t> SequenceOf(std::uint16_t token) const;

  // What a state file keeps of the rotation, and a rotation taken up again from it.
  std::uint16_t Start() const { return start_; }
  std::uint64_t Sent() const { return sent_; }
  std::uint64_t LastEchoed() const { return lastEchoed_; }
  static TokenRotation Resume(std::uint16_t start, std::uint64_t sent, std::uint64_t lastEchoed);

  static void Write(GameMessage& msg, std::uint16_t token);
  static std::uint16_t Read(const GameMessage& msg);

 private:
  // Tokens run through 1..65535; index = token - 1.
  static constexpr std::uint64_t kCycle = 65535;
  std::uint16_t TokenOf(std::uint64_t sequence) const;

  std::uint16_t start_;
  std::uint64_t sent_ = 0;        // blocks sent; the n-th block (from 1) has sequence n
  std::uint64_t lastEchoed_ = 0;  // sequence of the last good echo
};
