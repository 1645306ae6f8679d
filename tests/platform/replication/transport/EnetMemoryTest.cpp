#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <thread>
#include <vector>

#include "platform/replication/transport/EnetMemory.h"

namespace qinglan {
namespace {

using enetmemory::Allocate;
using enetmemory::Free;

// Each size at and around the edges of the kept sizes gives a block that holds it all, aligned as the heap's, and a
// block given back is the one the next request of its size gets, while a larger one is not kept.
TEST(EnetMemory, BlocksHoldTheirSizeAndAreUsedAgainBySize) {
    for (const size_t size :
         {size_t{0}, size_t{1}, size_t{64}, size_t{65}, size_t{1500}, size_t{16'384}, size_t{16'385}, size_t{70'000}}) {
        SCOPED_TRACE(size);
        void* block = Allocate(size);
        ASSERT_NE(block, nullptr);
        EXPECT_EQ(reinterpret_cast<uintptr_t>(block) % alignof(std::max_align_t), 0U);
        std::memset(block, 0xAB, size);
        Free(block);
        void* again = Allocate(size);
        if (size <= 16'384) {
            EXPECT_EQ(again, block);
        }
        Free(again);
    }
    Free(nullptr);
}

// The library's hosts live on the threads that use them: a block may be freed by another thread, and after its own
// thread has ended.
TEST(EnetMemory, ABlockMayBeFreedOnAnotherThread) {
    std::vector<void*> blocks;
    std::thread([&] {
        for (size_t size = 1; size < 40'000; size += 997) blocks.push_back(Allocate(size));
        Free(Allocate(100));  // kept by this thread until it ends
    }).join();
    for (void* block : blocks) Free(block);
    std::thread([&] {
        void* block = Allocate(100);
        Free(block);
    }).join();
}

}  // namespace
}  // namespace qinglan
