#pragma once

// Counts every allocation of the benchmark program that includes this header (once, in its one source
// file), so its figures can show what a piece of work allocates. The replacement pair is malloc and
// free; GCC cannot see that they belong together.

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<long long> allocationCount{0};

}  // namespace

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    allocationCount.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop
