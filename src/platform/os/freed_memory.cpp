// Giving freed memory back through glibc's allocator.
#include "platform/os/freed_memory.h"

#include <malloc.h>

namespace platform {

namespace {

// Blocks of this many bytes and more are mapped apart. A fixed threshold also stops glibc from
// raising it to the size of every mapped block freed.
constexpr int kMappedBlockBytes = 256 * 1024;

}  // namespace

void ReturnFreedMemory() { malloc_trim(0); }

void MapLargeBlocksApart() { mallopt(M_MMAP_THRESHOLD, kMappedBlockBytes); }

}  // namespace platform
