#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/Routine.h"

namespace engine::core {

// The failure a task reports when it carries only a message.
class TaskError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

template <typename T>
class TaskCompletion;

namespace detail {

template <typename T>
using TaskValue = std::conditional_t<std::is_void_v<T>, std::monostate, T>;

// Shared by a task's handles and its completion. Touched on the main thread only: a worker that produces the
// value hands it over by posting the completion to the main thread's queue.
template <typename T>
struct TaskState {
    bool done = false;
    std::optional<TaskValue<T>> value;
    std::exception_ptr error;
    std::vector<std::function<void()>> continuations;

    void Finish() {
        done = true;
        // A continuation may add another (to this or to any task): run a list taken out first.
        auto pending = std::move(continuations);
        continuations.clear();
        for (auto& c : pending) c();
    }
};

}  // namespace detail

// The result of an asynchronous operation, delivered on the main thread: a value of T (nothing for void) or a
// failure carrying an exception. A routine awaits it with `T v = co_await task;` (a failure is thrown there);
// other code reads it once done or asks to be called back with Then. Copies share one result.
template <typename T>
class Task {
public:
    using State = detail::TaskState<T>;

    Task() = default;

    // False for a default-made task that no operation stands behind.
    bool valid() const { return state_ != nullptr; }
    bool IsCompleted() const { return state_ && state_->done; }
    bool IsFaulted() const { return IsCompleted() && state_->error != nullptr; }
    bool IsCompletedSuccessfully() const { return IsCompleted() && state_->error == nullptr; }

    // The value; throws the failure. Only once completed (std::logic_error before).
    decltype(auto) Result() const {
        Check();
        if (state_->error) std::rethrow_exception(state_->error);
        if constexpr (!std::is_void_v<T>) return static_cast<const T&>(*state_->value);
    }
    std::exception_ptr Error() const { return IsCompleted() ? state_->error : nullptr; }
    // The failure's message; empty when there is none.
    std::string ErrorMessage() const {
        if (!IsFaulted()) return {};
        try {
            std::rethrow_exception(state_->error);
        } catch (const std::exception& e) {
            return e.what();
        } catch (...) {
            return "unknown error";
        }
    }

    // Calls `continuation` with this task once it has completed (at once when it already has), on the main thread.
    void Then(std::function<void(const Task&)> continuation) const {
        if (!state_) throw std::logic_error("Then on a task that no operation stands behind");
        if (state_->done) {
            continuation(*this);
            return;
        }
        Task self = *this;
        state_->continuations.push_back([self, c = std::move(continuation)] { c(self); });
    }

    template <typename U = T>
        requires(!std::is_void_v<U>)
    static Task FromResult(U value) {
        TaskCompletion<T> completion;
        completion.SetResult(std::move(value));
        return completion.GetTask();
    }
    template <typename U = T>
        requires std::is_void_v<U>
    static Task Completed() {
        TaskCompletion<T> completion;
        completion.SetResult();
        return completion.GetTask();
    }
    static Task FromError(const std::string& message) { return FromException(std::make_exception_ptr(TaskError(message))); }
    static Task FromException(std::exception_ptr error) {
        TaskCompletion<T> completion;
        completion.SetException(std::move(error));
        return completion.GetTask();
    }

    // Awaited in a routine: goes on at once when already done, else in the call step of the frame in which it
    // completes (posted completions run before the routines of that step).
    struct Awaiter {
        std::shared_ptr<State> state;
        bool await_ready() const noexcept { return !state || state->done; }
        void await_suspend(Routine::Handle h) const {
            RoutineWait& wait = h.promise().wait;
            wait.kind = RoutineWait::Kind::Until;
            wait.sinceFrame = -1;
            wait.until = [s = state] { return s->done; };
        }
        T await_resume() const {
            if (!state) throw std::logic_error("awaiting a task that no operation stands behind");
            if (state->error) std::rethrow_exception(state->error);
            if constexpr (!std::is_void_v<T>) return *state->value;
        }
    };
    Awaiter operator co_await() const { return Awaiter{state_}; }

private:
    friend class TaskCompletion<T>;
    explicit Task(std::shared_ptr<State> state) : state_(std::move(state)) {}
    void Check() const {
        if (!IsCompleted()) throw std::logic_error("the task has not completed yet");
    }

    std::shared_ptr<State> state_;
};

// The producing side of a task: completes it once, on the main thread. A worker thread never calls it
// directly; it posts the call to the main thread's queue (World::Post).
template <typename T>
class TaskCompletion {
public:
    TaskCompletion() : state_(std::make_shared<detail::TaskState<T>>()) {}

    Task<T> GetTask() const { return Task<T>(state_); }
    bool IsCompleted() const { return state_->done; }

    // Each returns false (and changes nothing) when the task has already completed.
    template <typename U = T>
        requires(!std::is_void_v<U>)
    bool SetResult(U value) {
        if (state_->done) return false;
        state_->value.emplace(std::move(value));
        state_->Finish();
        return true;
    }
    template <typename U = T>
        requires std::is_void_v<U>
    bool SetResult() {
        if (state_->done) return false;
        state_->value.emplace();
        state_->Finish();
        return true;
    }
    bool SetException(std::exception_ptr error) {
        if (state_->done) return false;
        state_->error = error ? std::move(error) : std::make_exception_ptr(TaskError("unknown error"));
        state_->Finish();
        return true;
    }
    bool SetError(const std::string& message) { return SetException(std::make_exception_ptr(TaskError(message))); }

private:
    std::shared_ptr<detail::TaskState<T>> state_;
};

}  // namespace engine::core
