// Delivery modes of the blocks of one connection.
#include "delivery.h"

#include <algorithm>

// With stallAfterBlocks at 0 and stallMs above 0 the silence starts here, before any block is
// pushed.
Delivery::Delivery(const DeliveryOptions& options, platform::Millis now) : options_(options) {
  BeginStallIfDue(now);
}

void Delivery::Push(const GameMessage& block, platform::Millis now) {
  waiting_.push_back({block, now});
  heldBytes_ += GameMessageSize;
}

bool Delivery::Stalled(platform::Millis now) const { return stallUntil_ && now < *stallUntil_; }

// stallUntil_ stays set after its time has passed, which keeps a connection from stalling a second
// time.
void Delivery::BeginStallIfDue(platform::Millis now) {
  if (options_.stallMs > 0 && !stallUntil_ && released_ >= options_.stallAfterBlocks)
    stallUntil_ = now + options_.stallMs;
}

// With burstBlocks 4 and stallAfterBlocks 6, seven waiting blocks go as 4, then 2; the seventh
// waits for the silence to end.
std::size_t Delivery::BurstSize() const {
  std::size_t size = std::min(waiting_.size(), static_cast<std::size_t>(options_.burstBlocks));
  // A burst never crosses the stall point.
  if (options_.stallMs > 0 && !stallUntil_)
    size = std::min(size, static_cast<std::size_t>(options_.stallAfterBlocks - released_));
  return size;
}

// A burst cut short by the stall point counts as full, since no further block could join it.
bool Delivery::BurstFull() const {
  const std::size_t size = BurstSize();
  if (size >= static_cast<std::size_t>(options_.burstBlocks)) return true;
  return options_.stallMs > 0 && !stallUntil_ &&
         size == static_cast<std::size_t>(options_.stallAfterBlocks - released_);
}

void Delivery::Release(platform::Millis now) {
  while (!waiting_.empty() && !Stalled(now)) {
    if (options_.burstBlocks > 1) {
      // The oldest block sets the wait: pushed at 1000 with burstWaitMs 200, it goes at 1200 even
      // when alone.
      if (!BurstFull() && now - waiting_.front().since < options_.burstWaitMs) return;
      const std::size_t take = BurstSize();
      DeliveryWrite write;
      for (std::size_t k = 0; k < take; ++k) {
        const GameMessage& block = waiting_.front().block;
        write.bytes.insert(write.bytes.end(), block.Bytes.begin(), block.Bytes.end());
        write.blocksStarted.push_back(block);
        waiting_.pop_front();
      }
      pieces_.push_back({std::move(write), now});
      released_ += static_cast<int>(take);
    } else {
      Cut(waiting_.front().block, now);
      waiting_.pop_front();
      released_ += 1;
    }
    // Checked after each release, so the loop condition sees a stall that has just begun and
    // BurstSize does not subtract past 0.
    BeginStallIfDue(now);
  }
}

void Delivery::Cut(const GameMessage& block, platform::Millis now) {
  const auto pieces = static_cast<std::size_t>(std::max(options_.splitPieces, 1));
  // With splitGapMs 50, a block cut in 2 at 1000 has pieces due at 1000 and 1050 and leaves
  // nextPieceAt_ at 1100.
  platform::Millis due = std::max(now, nextPieceAt_);
  std::size_t offset = 0;
  // 272 bytes in 3 pieces give 91, 91 and 90; the sizes add up to the whole block, which keeps
  // heldBytes_ exact.
  for (std::size_t k = 0; k < pieces; ++k) {
    // Pieces as equal as they can be; the first ones take the remainder.
    const std::size_t size = GameMessageSize / pieces + (k < GameMessageSize % pieces ? 1 : 0);
    Piece piece{{}, due};
    piece.write.bytes.assign(block.Bytes.begin() + static_cast<std::ptrdiff_t>(offset),
                             block.Bytes.begin() + static_cast<std::ptrdiff_t>(offset + size));
    if (k == 0) piece.write.blocksStarted.push_back(block);
    pieces_.push_back(std::move(piece));
    offset += size;
    if (pieces > 1) due += options_.splitGapMs;
  }
  // The next block's first piece keeps the same distance from this block's last one.
  nextPieceAt_ = pieces > 1 ? due : now;
}

std::vector<DeliveryWrite> Delivery::TakeDue(platform::Millis now) {
  Release(now);
  std::vector<DeliveryWrite> due;
  while (!pieces_.empty() && pieces_.front().due <= now) {
    heldBytes_ -= pieces_.front().write.bytes.size();
    due.push_back(std::move(pieces_.front().write));
    pieces_.pop_front();
  }
  return due;
}

std::optional<platform::Millis> Delivery::NextDue() const {
  if (!pieces_.empty()) return pieces_.front().due;
  if (waiting_.empty()) return std::nullopt;
  // The result may lie in the past, which means the block can go at once.
  platform::Millis due = waiting_.front().since;
  if (options_.burstBlocks > 1 && !BurstFull()) due += options_.burstWaitMs;
  if (stallUntil_) due = std::max(due, *stallUntil_);
  return due;
}
