/*
 * Replaces the program's global operator new and delete so that a test can learn how many heap
 * allocations a stretch of code makes. The throwing forms of new go straight to Allocate or
 * AllocateAligned and the nothrow forms wrap the same two, so the tally is kept in just these two
 * places. Start and Stop switch it on and off through two thread-local variables, so both must be
 * called on the thread that is being measured.
 */
#include "tests/alloc/AllocationCount.h"

#include <cstdlib>
#include <new>

namespace Tarvix::App::Test {

namespace {

// Plain thread-local values with constant initializers: operator new can read them at any time
// without allocating or locking, and other threads' allocations stay out of the tally.
thread_local bool counting = false;
thread_local std::int64_t counted = 0;

void* Allocate(std::size_t size) {
    // Counted before the memory is asked for, so a request that then fails is in the tally too.
    if (counting) ++counted;
    // malloc(0) may return null, which would be taken for a failure here, while operator new owes
    // a non-null pointer even for size 0.
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}

void* AllocateAligned(std::size_t size, std::align_val_t alignment) {
    if (counting) ++counted;
    std::size_t align = static_cast<std::size_t>(alignment);
    // aligned_alloc wants a size that is a multiple of the alignment.
    std::size_t rounded = (size + align - 1) / align * align;
    // With size 20 and alignment 16, rounded is 35 / 16 * 16 = 32. Size 0 rounds to 0, so one
    // whole alignment unit is requested instead.
    if (void* p = std::aligned_alloc(align, rounded == 0 ? align : rounded)) return p;
    throw std::bad_alloc();
}

}  // namespace

void AllocationCount::Start() {
    // Each Start begins again from zero, so counts do not nest: a second Start before Stop drops
    // what the first had gathered.
    counted = 0;
    counting = true;
}

std::int64_t AllocationCount::Stop() {
    counting = false;
    return counted;
}

}  // namespace Tarvix::App::Test

// The replacements: every allocating form counts, every form frees with free().
using Tarvix::App::Test::Allocate;
using Tarvix::App::Test::AllocateAligned;

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
// The bad_alloc from Allocate must be caught here, since an exception leaving a noexcept function
// ends the program; the caller gets null instead.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return Allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return Allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new(std::size_t size, std::align_val_t alignment) { return AllocateAligned(size, alignment); }
void* operator new[](std::size_t size, std::align_val_t alignment) { return AllocateAligned(size, alignment); }
void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    try {
        return AllocateAligned(size, alignment);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    try {
        return AllocateAligned(size, alignment);
    } catch (...) {
        return nullptr;
    }
}

// GCC cannot see that these free what the replacements above allocate.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
// Memory from aligned_alloc is released by free just as malloc's is, so the alignment and size
// arguments can be ignored.
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
#pragma GCC diagnostic pop
