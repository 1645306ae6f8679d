// Counts the heap allocations of this thread while it lives, for tests that hold a frame to allocating nothing.
#pragma once

#include <cstdint>

namespace qinglan {

class AllocationCount {
public:
    AllocationCount();
    AllocationCount(const AllocationCount&) = delete;
    AllocationCount& operator=(const AllocationCount&) = delete;
    ~AllocationCount();

    int64_t count() const;

private:
    int64_t _start;
};

}  // namespace qinglan
