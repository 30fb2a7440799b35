#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <tuple>
#include <type_traits>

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
    // Goes on in the first call step after the event was raised, handing over what it was raised with:
    // nothing for an event without arguments, the value for one argument, a tuple for several. The first raise
    // after this call counts (one before the wait starts is caught too); later ones are not queued.
    template <typename... Args>
    struct EventAwaiter {
        using Values = std::tuple<std::decay_t<Args>...>;
        std::shared_ptr<std::optional<Values>> received;
        std::shared_ptr<void> subscription;

        bool await_ready() const noexcept { return false; }
        void await_suspend(Routine::Handle h) const {
            RoutineWait& wait = h.promise().wait;
            wait.kind = RoutineWait::Kind::Until;
            wait.sinceFrame = -1;
            // The wait holds the subscription: it is dropped when the wait ends or the routine is stopped.
            wait.until = [r = received, s = subscription] { return r->has_value(); };
        }
        auto await_resume() {
            subscription.reset();
            if constexpr (sizeof...(Args) == 1) return std::get<0>(std::move(**received));
            else if constexpr (sizeof...(Args) > 1) return std::move(**received);
        }
    };

    template <typename... Args>
    static EventAwaiter<Args...> ForEvent(Event<Args...>& event) {
        auto received = std::make_shared<std::optional<typename EventAwaiter<Args...>::Values>>();
        auto token = event.Subscribe([received](Args... args) {
            if (!received->has_value()) received->emplace(args...);
        });
        std::shared_ptr<void> guard(nullptr, [unsubscribe = event.Unsubscriber(token)](void*) { unsubscribe(); });
        return EventAwaiter<Args...>{std::move(received), std::move(guard)};
    }
};

}  // namespace engine::core
