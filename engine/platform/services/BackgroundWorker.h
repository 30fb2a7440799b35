#pragma once

#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <type_traits>
#include <utility>

#include "engine/core/Task.h"
#include "engine/core/World.h"

namespace engine::platform::services {

// One thread for a back end's blocking work (a database write, a network round trip, a name lookup). Jobs run
// in the order they were given; each one's result or failure is posted to the world's main-thread queue, where
// it completes the job's task in the call step of a later frame. Nothing of the game runs on the worker.
//
// The worker must go before its world: its destructor lets the running job finish and drops those not started
// (their tasks never complete, which no one can see any more once the world is gone too).
class BackgroundWorker {
public:
    explicit BackgroundWorker(engine::core::World& world, std::string name = "worker");
    ~BackgroundWorker();
    BackgroundWorker(const BackgroundWorker&) = delete;
    BackgroundWorker& operator=(const BackgroundWorker&) = delete;

    // Runs `blocking` on the worker; an exception it throws becomes the task's failure.
    template <typename T>
    engine::core::Task<T> Run(std::function<T()> blocking) {
        engine::core::TaskCompletion<T> completion;
        engine::core::Task<T> task = completion.GetTask();
        engine::core::World* world = &world_;
        Enqueue([world, completion, blocking = std::move(blocking)]() mutable {
            try {
                if constexpr (std::is_void_v<T>) {
                    blocking();
                    world->Post([completion]() mutable { completion.SetResult(); });
                } else {
                    T value = blocking();
                    world->Post([completion, value = std::move(value)]() mutable { completion.SetResult(std::move(value)); });
                }
            } catch (...) {
                world->Post([completion, error = std::current_exception()]() mutable { completion.SetException(error); });
            }
        });
        return task;
    }

    const std::string& name() const { return name_; }
    // Jobs given and not yet finished (for tests and diagnostics).
    std::size_t PendingCount() const;

private:
    void Enqueue(std::function<void()> job);
    void Loop();

    engine::core::World& world_;
    std::string name_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> jobs_;
    std::size_t running_ = 0;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace engine::platform::services
