#include "engine/tween/TweenPool.h"

#include <gtest/gtest.h>

#include <iterator>
#include <memory>
#include <set>
#include <vector>

using engine::tween::TweenPool;

namespace {

// A block given back serves the next request of its size; blocks out at once never overlap, across
// chunks too; sizes beyond the kept classes come from the heap and go back to it.
TEST(TweenPool, ReusesBlocksOfASizeAndKeepsLiveBlocksApart) {
    TweenPool pool;
    void* first = pool.Allocate(100);
    pool.Deallocate(first, 100);
    EXPECT_EQ(pool.Allocate(100), first) << "the block given back is taken again";
    std::vector<void*> out{first};
    for (int i = 0; i < 40; ++i) out.push_back(pool.Allocate(100));
    std::set<char*> starts;
    for (void* p : out) starts.insert(static_cast<char*>(p));
    ASSERT_EQ(starts.size(), out.size());
    for (auto it = starts.begin(); std::next(it) != starts.end(); ++it)
        EXPECT_GE(*std::next(it) - *it, 100) << "blocks out at once overlap";
    void* large = pool.Allocate(4096);
    pool.Deallocate(large, 4096);
    for (void* p : out) pool.Deallocate(p, 100);
}

// Shared blocks made through the pool's allocator keep the pool alive until the last of them goes.
TEST(TweenPool, BlocksKeepThePoolTheyCameFrom) {
    auto pool = std::make_shared<TweenPool>();
    std::weak_ptr<TweenPool> watch = pool;
    auto value = std::allocate_shared<int>(TweenPool::Allocator<int>(pool), 7);
    pool.reset();
    EXPECT_FALSE(watch.expired());
    EXPECT_EQ(*value, 7);
    value.reset();
    EXPECT_TRUE(watch.expired());
}

}  // namespace
