#include "platform/replication/transport/EnetMemory.h"

#include <enet/enet.h>

#include <array>
#include <cstdlib>
#include <stdexcept>
#include <vector>

namespace qinglan {
namespace {

// Sizes go up by doubling from the smallest; a larger block is the heap's alone.
constexpr size_t smallestBlock = 64;
constexpr size_t sizeCount = 9;  // up to 16 kB
// Enough for what a full server frees in a frame and takes again in the next, and no more held idle.
constexpr size_t keptPerSize = 4096;

// Ahead of each block, as aligned as the heap's own blocks.
struct alignas(std::max_align_t) Header {
    size_t size;  // the index of its size, or sizeCount
};

size_t SizeIndex(size_t bytes) {
    size_t index = 0;
    for (size_t block = smallestBlock; block < bytes && index < sizeCount; block *= 2) ++index;
    return index;
}

struct Shelves {
    std::array<std::vector<Header*>, sizeCount> kept;
    ~Shelves();
};

// A block may be freed by a thread after its shelves are gone (a host destroyed at its exit); it then goes to the heap.
thread_local bool shelvesGone = false;
thread_local Shelves shelves;

Shelves::~Shelves() {
    shelvesGone = true;
    for (const auto& shelf : kept) {
        for (Header* block : shelf) std::free(block);
    }
}

}  // namespace

namespace enetmemory {

void* Allocate(size_t size) {
    const size_t index = SizeIndex(size);
    if (index < sizeCount && !shelvesGone && !shelves.kept[index].empty()) {
        Header* block = shelves.kept[index].back();
        shelves.kept[index].pop_back();
        return block + 1;
    }
    const size_t bytes = index < sizeCount ? smallestBlock << index : size;
    auto* block = static_cast<Header*>(std::malloc(sizeof(Header) + bytes));
    if (!block) return nullptr;
    block->size = index;
    return block + 1;
}

void Free(void* memory) {
    if (!memory) return;
    Header* block = static_cast<Header*>(memory) - 1;
    if (block->size < sizeCount && !shelvesGone && shelves.kept[block->size].size() < keptPerSize) {
        shelves.kept[block->size].push_back(block);
    } else {
        std::free(block);
    }
}

}  // namespace enetmemory

void UseEnetMemory() {
    static const bool given = [] {
        const ENetCallbacks callbacks{.malloc = &enetmemory::Allocate, .free = &enetmemory::Free, .no_memory = nullptr};
        return enet_initialize_with_callbacks(ENET_VERSION, &callbacks) == 0;
    }();
    if (!given) throw std::runtime_error("the network library refused its allocator");
}

}  // namespace qinglan
