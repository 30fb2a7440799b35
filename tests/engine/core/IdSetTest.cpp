/*
 * Checks that a set of ids reports through its return values whether an insert or an erase changed
 * it.
 */
#include "engine/core/IdSet.h"

#include <gtest/gtest.h>

using engine::core::IdSet;

TEST(IdSet, InsertsEachIdOnceAndErasesOnlyWhatIsThere) {
    IdSet set;
    set.Reserve(4);
    EXPECT_TRUE(set.Insert(7));
    EXPECT_TRUE(set.Insert(3));
    EXPECT_FALSE(set.Insert(7)) << "already there";
    EXPECT_TRUE(set.Insert(11));
    EXPECT_EQ(set.size(), 3u);
    EXPECT_TRUE(set.Contains(3));
    EXPECT_FALSE(set.Contains(4));
    EXPECT_TRUE(set.Erase(7));
    EXPECT_FALSE(set.Erase(7));
    EXPECT_FALSE(set.Contains(7));
    EXPECT_TRUE(set.Insert(7)) << "back in after it went";
    // The ids leave in another order than they came in, down to an empty set.
    EXPECT_TRUE(set.Erase(3));
    EXPECT_TRUE(set.Erase(7));
    EXPECT_TRUE(set.Erase(11));
    EXPECT_TRUE(set.empty());
}
