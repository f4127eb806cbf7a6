// Reassembly of 272-byte blocks.
#include "block_reader.h"

#include <algorithm>
#include <cstring>

// Fills partial_ from offset held_ and emits a copy at each 272 bytes: with 200 held, 100 new
// bytes complete one block and leave 28.
std::vector<GameMessage> BlockReader::Append(const std::uint8_t* data, std::size_t size) {
  std::vector<GameMessage> complete;
  while (size > 0) {
    const std::size_t take = std::min(size, GameMessageSize - held_);
    std::memcpy(partial_.At(held_), data, take);
    held_ += take;
    data += take;
    size -= take;
    if (held_ == GameMessageSize) {
      complete.push_back(partial_);
      held_ = 0;
    }
  }
  return complete;
}
