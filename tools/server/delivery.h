// How the blocks of one connection are put on the wire.
//
// Normally every block is written by itself as soon as it is sent. For tests of the client's
// receive path the server can also deliver in faulty but legal ways:
// - split: each block in several pieces, one write each, a pause between pieces;
// - burst: blocks held back until several wait, then all of them in one write (a lone block is
//   let go after a short wait, so nothing is held for ever);
// - stall: after the first N blocks of the connection, silence for a while; what is sent
//   meanwhile waits and follows when the silence ends.
// Bytes always leave in order; the stream stays a sequence of whole blocks.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <vector>

#include "platform/events/clock.h"
#include "session/game_message.h"

struct DeliveryOptions {
  int splitPieces = 1;               // 1: whole blocks; 2..272: pieces per block
  platform::Millis splitGapMs = 50;  // pause between two pieces
  int burstBlocks = 1;               // 1: no bursts; 2..128: blocks per write
  platform::Millis burstWaitMs = 200;  // longest a held block waits for a burst to fill
  int stallAfterBlocks = 0;          // blocks sent before the silence
  platform::Millis stallMs = 0;      // length of the silence; 0: none
};

// One write: its bytes, and the blocks whose first byte it carries (for the log).
struct DeliveryWrite {
  std::vector<std::uint8_t> bytes;
  std::vector<GameMessage> blocksStarted;
};

class Delivery {
 public:
  Delivery(const DeliveryOptions& options, platform::Millis now);

  // A block to send.
  void Push(const GameMessage& block, platform::Millis now);
  // The writes due at `now`, in order, each to be written by itself.
  std::vector<DeliveryWrite> TakeDue(platform::Millis now);
  // When the next held write falls due; nothing when none is held.
  std::optional<platform::Millis> NextDue() const;
  // Bytes pushed and not yet taken.
  std::size_t HeldBytes() const { return heldBytes_; }

 private:
  struct Waiting {
    GameMessage block;
    platform::Millis since;
  };
  struct Piece {
    DeliveryWrite write;
    platform::Millis due;
  };

  // Blocks released by the stall and burst rules go to pieces_.
  void Release(platform::Millis now);
  bool Stalled(platform::Millis now) const;
  void BeginStallIfDue(platform::Millis now);
  // Blocks the next burst takes, and whether it may go before the wait is over.
  std::size_t BurstSize() const;
  bool BurstFull() const;
  void Cut(const GameMessage& block, platform::Millis now);

  DeliveryOptions options_;
  std::deque<Waiting> waiting_;  // pushed, not yet released
  std::deque<Piece> pieces_;     // released, waiting for their time
  int released_ = 0;             // blocks released so far
  std::optional<platform::Millis> stallUntil_;
  platform::Millis nextPieceAt_ = 0;
  std::size_t heldBytes_ = 0;
};
