/*
 * Checks a copyable callable wrapper with int-to-int and void signatures. It is built from
 * lambdas, function pointers and std::function, then called, copied, moved and replaced. Shared
 * pointers held in captures show when a stored callable is let go, and the bool test shows whether
 * one is held.
 */
#include "engine/core/SmallFunction.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using engine::core::SmallFunction;

namespace {

int Twice(int x) { return 2 * x; }

// Small and large callables behave alike: calls, copies that keep their own state, moves that empty the
// source, and captures that are let go exactly once.
TEST(SmallFunction, CallsCopiesAndMovesSmallAndLargeCallables) {
    auto owned = std::make_shared<int>(5);
    std::weak_ptr<int> watch = owned;
    std::array<int, 32> big{};
    big[31] = 7;
    {
        // n counts calls inside the stored callable: 5 + 1 + 0 = 6, then 5 + 1 + 1 = 7. The copy
        // is made in between with n at 1, so it also gives 7.
        SmallFunction<int(int)> small = [owned, n = 0](int x) mutable { return *owned + x + n++; };
        SmallFunction<int(int)> large = [owned, big](int x) { return *owned + big[31] + x; };
        // From here the captures alone keep the int alive, so watch expires when the last of them
        // goes.
        owned.reset();
        EXPECT_EQ(small(1), 6);
        SmallFunction<int(int)> smallCopy = small;
        EXPECT_EQ(small(1), 7);
        EXPECT_EQ(smallCopy(1), 7) << "a copy keeps the state it was copied with";
        EXPECT_EQ(large(1), 13);
        SmallFunction<int(int)> moved = std::move(large);
        EXPECT_FALSE(large);
        EXPECT_EQ(moved(2), 14);
        large = moved;
        EXPECT_EQ(large(0), 12);
        small = large;
        EXPECT_EQ(small(0), 12);
        EXPECT_FALSE(watch.expired());
    }
    EXPECT_TRUE(watch.expired());
}

TEST(SmallFunction, EmptyFromNothingNullPointersAndEmptyStdFunctions) {
    SmallFunction<int(int)> none;
    SmallFunction<int(int)> fromNull = nullptr;
    int (*nullPointer)(int) = nullptr;
    // A null pointer or an empty std::function must give an empty wrapper, not one that holds an
    // uncallable target.
    SmallFunction<int(int)> fromNullPointer = nullPointer;
    SmallFunction<int(int)> fromEmpty = std::function<int(int)>();
    EXPECT_FALSE(none);
    EXPECT_FALSE(fromNull);
    EXPECT_FALSE(fromNullPointer);
    EXPECT_FALSE(fromEmpty);
    EXPECT_THROW(none(1), std::bad_function_call);
    SmallFunction<int(int)> pointer = &Twice;
    SmallFunction<int(int)> wrapped = std::function<int(int)>(&Twice);
    EXPECT_EQ(pointer(4), 8);
    EXPECT_EQ(wrapped(5), 10);
    pointer = nullptr;
    EXPECT_FALSE(pointer);
}

// Replacing a callable installs the new one before the old one's captures go.
TEST(SmallFunction, ReplacingLetsTheOldCallableGoAfterTheNewOneIsIn) {
    std::vector<std::string> seen;
    SmallFunction<void()> slot;
    struct Noisy {
        SmallFunction<void()>* slot;
        std::vector<std::string>* seen;
        std::shared_ptr<int> life = std::make_shared<int>(0);
        Noisy(SmallFunction<void()>* s, std::vector<std::string>* v) : slot(s), seen(v) {}
        Noisy(const Noisy&) = default;
        Noisy(Noisy&&) noexcept = default;
        ~Noisy() {
            // Copies share life and moved-from objects have none, so only the last owner reports.
            // It looks at slot during its own destruction, which shows whether the new callable is
            // already in.
            if (life && life.use_count() == 1) seen->push_back(*slot ? "gone after" : "gone before");
        }
        void operator()() const {}
    };
    slot = Noisy(&slot, &seen);
    slot = [] {};
    EXPECT_EQ(seen, (std::vector<std::string>{"gone after"}));
}

}  // namespace
