#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

namespace engine::core {

class RoutineScheduler;

// What a suspended routine waits for. Set by the awaitables of Wait; read by the scheduler.
struct RoutineWait {
    enum class Kind { None, ScaledSeconds, RealSeconds, NextFrame, EndOfFrame, Until };
    Kind kind = Kind::None;
    float resumeAt = 0.0f;         // scaled or real clock value at which to go on
    int sinceFrame = 0;            // never resumed by the call step of the frame that set the wait
    std::function<bool()> until;   // Until: go on once this holds
};

// Identifies a started routine; 0 is none.
struct RoutineHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

// A C++20 coroutine owned by a component: `Routine Fade() { co_await Wait::Seconds(1); ... }`.
// Created suspended; the scheduler runs it at once up to its first wait.
class Routine {
public:
    struct promise_type {
        RoutineWait wait;
        RoutineScheduler* scheduler = nullptr;
        // Shared with awaiting parents so they see completion even after this frame is gone.
        std::shared_ptr<bool> done = std::make_shared<bool>(false);

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept {
            *done = true;
            return {};
        }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    bool valid() const { return static_cast<bool>(handle_); }
    // Hands the coroutine over (to the scheduler).
    Handle Release() { return std::exchange(handle_, {}); }

    // Awaiting a routine inside another runs it as a child: the parent goes on once it has finished.
    struct ChildAwaiter;
    ChildAwaiter operator co_await() &&;

private:
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

struct Routine::ChildAwaiter {
    Routine child;
    std::shared_ptr<bool> done;
    bool await_ready();
    void await_suspend(Handle parent);
    void await_resume() const noexcept {}
};

}  // namespace engine::core
