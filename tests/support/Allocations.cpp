/*
 * Replaces the program's global operator new and delete and counts, for each thread, the
 * allocations made while at least one AllocationCount lives there. The forms of new below go
 * through Allocate, which adds to the thread's tally. A count is that tally less its value at
 * construction, so counts can be nested.
 */
#include "support/Allocations.h"

#include <cstdlib>
#include <new>

namespace qinglan {
namespace {

// Never set back; each AllocationCount works with differences. Other threads have their own tally
// and do not disturb a measurement.
thread_local int64_t allocations = 0;
// The number of living counts, not a flag, so that the end of an inner one leaves the outer one
// counting.
thread_local int counting = 0;

void* Allocate(std::size_t size, std::align_val_t alignment = std::align_val_t{alignof(std::max_align_t)}) {
    if (counting > 0) ++allocations;
    const auto align = static_cast<std::size_t>(alignment);
    // malloc(0) may return null, which would look like a failure, so 1 byte is asked for instead.
    // aligned_alloc takes a multiple of the alignment: 100 bytes at 64 become (100 + 63) / 64 * 64
    // = 128.
    void* memory = align <= alignof(std::max_align_t) ? std::malloc(size ? size : 1)
                                                      : std::aligned_alloc(align, (size + align - 1) / align * align);
    if (!memory) throw std::bad_alloc();
    return memory;
}

}  // namespace

AllocationCount::AllocationCount() : _start(allocations) {
    ++counting;
}

// Must run on the thread that made the count, since the counter belongs to the thread.
AllocationCount::~AllocationCount() {
    --counting;
}

int64_t AllocationCount::count() const {
    return allocations - _start;
}

}  // namespace qinglan

// The whole test program allocates through these, so that a count sees every container and every std::function.
void* operator new(std::size_t size) {
    return qinglan::Allocate(size);
}
void* operator new[](std::size_t size) {
    return qinglan::Allocate(size);
}
void* operator new(std::size_t size, std::align_val_t alignment) {
    return qinglan::Allocate(size, alignment);
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
    return qinglan::Allocate(size, alignment);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    // The exception has to be caught here, as one that leaves a noexcept function ends the
    // program.
    try {
        return qinglan::Allocate(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return qinglan::Allocate(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
void operator delete(void* memory) noexcept {
    std::free(memory);
}
void operator delete[](void* memory) noexcept {
    std::free(memory);
}
// Size and alignment can be ignored in all these forms, because free takes blocks of malloc and of
// aligned_alloc alike.
void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::size_t) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::align_val_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::align_val_t) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t, std::align_val_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::size_t, std::align_val_t) noexcept {
    std::free(memory);
}
