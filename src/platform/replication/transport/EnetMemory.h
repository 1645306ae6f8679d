// The network library's memory. It allocates for every packet it is given, every command it queues and every
// acknowledgement it owes, thousands of each in a frame of a full server, and frees them as soon: its blocks are kept
// by size, for each thread, to be used again instead of going back to the heap.
#pragma once

#include <cstddef>

namespace qinglan {

// Hands the library its allocator. Once for the process, before its first host: a block that the library took from
// the heap before it must not come back to this allocator.
void UseEnetMemory();

namespace enetmemory {
void* Allocate(size_t size);
void Free(void* memory);
}  // namespace enetmemory

}  // namespace qinglan
