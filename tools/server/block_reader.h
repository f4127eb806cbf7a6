// Cuts a TCP byte stream into 272-byte game message blocks.
//
// The stream has no framing beyond the block size: boundaries are found by counting bytes from
// the first byte of the connection, so a block may arrive in any number of pieces and several
// blocks may arrive in one read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "session/game_message.h"

class BlockReader {
 public:
  // Takes the bytes of one read; returns every block they complete, in order.
  std::vector<GameMessage> Append(const std::uint8_t* data, std::size_t size);
  // Bytes of a block begun but not yet complete (0..271).
  std::size_t Held() const { return held_; }

 private:
  GameMessage partial_;
  std::size_t held_ = 0;
};
