// Rotating session tokens and the echo check.
#include "token_rotation.h"

// Numbers the blocks of a session from 1 and derives each block's token from the start token and
// that number, so only two counters and the start need keeping. Echo checks turn a token back into
// a block number and compare numbers, which still works after the tokens wrap.
TokenRotation::TokenRotation(std::uint16_t start) : start_(start == 0 ? 1 : start) {}

std::uint16_t TokenRotation::TokenOf(std::uint64_t sequence) const {
  // Needs a sequence of at least 1. With start 65535, block 1 gets 65535 and block 2 wraps to 1,
  // skipping 0.
  return static_cast<std::uint16_t>((start_ - 1 + sequence - 1) % kCycle + 1);
}

std::uint16_t TokenRotation::Next() { return TokenOf(++sent_); }

std::uint16_t TokenRotation::Latest() const { return sent_ == 0 ? 0 : TokenOf(sent_); }

std::optional<std::uint64_t> TokenRotation::SequenceOf(std::uint16_t token) const {
  if (token == 0 || sent_ == 0) return std::nullopt;
  // How many blocks back from the latest this token was sent (the most recent such block).
  const auto back = static_cast<std::uint64_t>((Latest() - token + 65535) % 65535);
  if (back >= sent_) return std::nullopt;  // not sent yet on this session
  return sent_ - back;
}

bool TokenRotation::Echoes(std::uint16_t token) {
  const std::optional<std::uint64_t> sequence = SequenceOf(token);
  if (!sequence || *sequence < lastEchoed_) return false;
  lastEchoed_ = *sequence;
  return true;
}

TokenRotation TokenRotation::Resume(std::uint16_t start, std::uint64_t sent, std::uint64_t lastEchoed) {
  TokenRotation tokens(start);
  tokens.sent_ = sent;
  // Capped at sent, since a higher bound would make Echoes refuse even the latest token.
  tokens.lastEchoed_ = lastEchoed < sent ? lastEchoed : sent;
  return tokens;
}

void TokenRotation::Write(GameMessage& msg, std::uint16_t token) {
  msg[SessionTokenOffset] = static_cast<std::uint8_t>(token >> 8);
  msg[SessionTokenOffset + 1] = static_cast<std::uint8_t>(token & 0xFF);
}

std::uint16_t TokenRotation::Read(const GameMessage& msg) {
  return static_cast<std::uint16_t>(msg[SessionTokenOffset] << 8 | msg[SessionTokenOffset + 1]);
}
