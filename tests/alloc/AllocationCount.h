#pragma once

#include <cstdint>

namespace Tarvix::App::Test {

// Counts the heap allocations this thread makes between Start and Stop: every form of operator new,
// which is how the game's code reaches the heap (containers, strings, std::function, shared_ptr,
// coroutine frames). The counting operator new and delete replace the standard ones in the program
// that links AllocationCount.cpp.
class AllocationCount {
public:
    static void Start();
    // How many allocations since Start; counting stops.
    static std::int64_t Stop();
};

}  // namespace Tarvix::App::Test
