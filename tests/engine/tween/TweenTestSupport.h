#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/World.h"
#include "engine/tween/TweenManager.h"

namespace tween_test {

// A component holding a value, for tweens whose target is a scene object.
class Holder : public engine::core::Component {
public:
    float value = 0.0f;
};

// A world with its tween manager. Steps use binary-exact frame times (quarter seconds) so expected
// positions are exact.
class TweenWorld : public testing::Test {
protected:
    static constexpr float QUARTER = 0.25f;

    std::vector<std::string> journal;
    engine::core::World world;
    engine::core::FrameLoop loop{world};
    engine::tween::TweenManager& tweens = world.System<engine::tween::TweenManager>();

    // A tween of `variable` to `end` over `duration`, linear unless told otherwise.
    engine::tween::Tween FloatTo(float& variable, float end, float duration) {
        float* v = &variable;
        return tweens.To<float>([v] { return *v; }, [v](float x) { *v = x; }, end, duration)
            .SetEase(engine::tween::Ease::Linear);
    }
    void Quarters(int n) {
        for (int i = 0; i < n; ++i) loop.Step(QUARTER);
    }
    // A callback that writes `entry` to the journal.
    std::function<void()> Note(std::string entry) {
        return [this, entry] { journal.push_back(entry); };
    }
    int Noted(const std::string& entry) const {
        int n = 0;
        for (const auto& e : journal) n += e == entry ? 1 : 0;
        return n;
    }
};

}  // namespace tween_test
