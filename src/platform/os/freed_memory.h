// Giving memory the program has freed back to the system.
#pragma once

namespace platform {

// Returns the free pages of the allocator's heaps to the system, so that what the program decoded
// and dropped (at start-up, at a login, in the last game) no longer counts as its resident memory.
void ReturnFreedMemory();

// Large blocks (pictures, frames) get pages of their own, given back when they are freed, rather
// than leaving holes in the heap that the system cannot have back. Called first thing.
void MapLargeBlocksApart();

}  // namespace platform
