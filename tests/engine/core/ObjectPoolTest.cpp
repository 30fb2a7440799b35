/*
 * Drives a pool of ints through loans, returns and clearing, with counters in the callbacks
 * showing which of them ran. Created ints are numbered from 1, so a value also tells which item
 * came back.
 */
#include "engine/core/ObjectPool.h"

#include <gtest/gtest.h>

#include <vector>

using engine::core::ObjectPool;

TEST(ObjectPool, ReusesReleasedItemsAndRunsTheActions) {
    int created = 0, got = 0, released = 0, destroyed = 0;
    ObjectPool<int> pool([&] { return ++created; }, [&](int&) { ++got; }, [&](int&) { ++released; },
                         [&](int&) { ++destroyed; }, true, 4, 2);
    int a = pool.Get(), b = pool.Get(), c = pool.Get();
    EXPECT_EQ(created, 3);
    EXPECT_EQ(pool.CountActive(), 3);
    pool.Release(a);
    pool.Release(b);
    pool.Release(c);  // above maxSize 2: destroyed
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(pool.CountInactive(), 2);
    EXPECT_EQ(pool.Get(), b) << "last released comes back first";
    EXPECT_EQ(created, 3);
    EXPECT_EQ(got, 4);
    EXPECT_EQ(released, 3);
    // One item lies idle here, a, because b went out again. Clear destroys it and leaves b's loan
    // alone, so the total is 0 idle + 1 active.
    pool.Clear();
    EXPECT_EQ(destroyed, 2);
    EXPECT_EQ(pool.CountAll(), 1) << "the item on loan is still counted";
}

TEST(ObjectPool, DoubleReleaseIsCaughtWhenChecked) {
    ObjectPool<int> checked([] { return 1; });
    int item = checked.Get();
    checked.Release(item);
    EXPECT_THROW(checked.Release(item), std::logic_error);

    // The false turns the double-release check off; the callbacks are left empty.
    ObjectPool<int> unchecked([] { return 1; }, {}, {}, {}, false);
    int other = unchecked.Get();
    unchecked.Release(other);
    EXPECT_NO_THROW(unchecked.Release(other));
}

TEST(ObjectPool, NonPositiveMaxSizeIsRefused) {
    EXPECT_THROW(ObjectPool<int>([] { return 1; }, {}, {}, {}, true, 10, 0), std::invalid_argument);
}
