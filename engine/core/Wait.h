#pragma once

#include <functional>

#include "engine/core/Event.h"
#include "engine/core/Routine.h"

namespace engine::core {

// The waits a routine can await: `co_await Wait::Seconds(0.5f);`.
class Wait {
public:
    struct Awaiter {
        RoutineWait wait;
        bool await_ready() const noexcept { return false; }
        void await_suspend(Routine::Handle h);
        void await_resume() const noexcept {}
    };

    // Scaled game time: frozen while the time scale is 0.
    static Awaiter Seconds(float seconds);
    // Real time: goes on while the game is paused.
    static Awaiter RealSeconds(float seconds);
    // Goes on in the call step of the next frame.
    static Awaiter NextFrame();
    // Goes on at the end of this frame, after tweens and before destruction.
    static Awaiter EndOfFrame();
    // Goes on in the first call step (from the next frame on) in which the predicate holds.
    static Awaiter Until(std::function<bool()> predicate);
    // Goes on in the first call step after the event was raised.
    template <typename... Args>
    static Awaiter ForEvent(Event<Args...>& event) {
        auto fired = std::make_shared<bool>(false);
        auto token = event.Subscribe([fired](Args...) { *fired = true; });
        // The guard drops the subscription when the wait ends or the routine is stopped.
        std::shared_ptr<void> guard(nullptr, [unsubscribe = event.Unsubscriber(token)](void*) { unsubscribe(); });
        Awaiter a;
        a.wait.kind = RoutineWait::Kind::Until;
        a.wait.until = [fired, guard] { return *fired; };
        a.wait.sinceFrame = -1;
        return a;
    }
};

}  // namespace engine::core
