/*
 * Runs queued jobs one at a time on a thread that the constructor starts and the destructor joins.
 * Enqueue and the destructor change the queue and the stop flag under mutex_, then signal wake_,
 * on which Loop sleeps.
 */
#include "engine/platform/services/BackgroundWorker.h"

namespace engine::platform::services {

// thread_ is the last member declared, so the lock, queue and flags exist before Loop touches
// them.
BackgroundWorker::BackgroundWorker(engine::core::World& world, std::string name)
    : world_(world), name_(std::move(name)), thread_([this] { Loop(); }) {}

BackgroundWorker::~BackgroundWorker() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        jobs_.clear();
    }
    wake_.notify_all();
    thread_.join();
}

std::size_t BackgroundWorker::PendingCount() const {
    std::lock_guard lock(mutex_);
    // A running job has already left jobs_, so two waiting and one running give 3.
    return jobs_.size() + running_;
}

void BackgroundWorker::Enqueue(std::function<void()> job) {
    {
        std::lock_guard lock(mutex_);
        if (stopping_) return;
        jobs_.push_back(std::move(job));
    }
    wake_.notify_one();
}

void BackgroundWorker::Loop() {
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            if (stopping_) return;
            job = std::move(jobs_.front());
            jobs_.pop_front();
            ++running_;
        }
        // Called without the lock, so a long job does not hold up Enqueue or PendingCount.
        job();
        // The job (and what it captured) goes here, on the worker, before the next one starts.
        job = nullptr;
        std::lock_guard lock(mutex_);
        --running_;
    }
}

}  // namespace engine::platform::services
