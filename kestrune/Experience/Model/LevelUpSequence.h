#pragma once

#include <exception>

namespace Kestrune::Experience::Model {

// How a level-up sequence stands, for whoever started it: running while a level-up waits for the bar,
// then completed (no further level-up due), stopped on request, or failed with the error that ended it.
class LevelUpSequence {
public:
    enum class Status { Running, Completed, Stopped, Faulted };

    Status status() const { return status_; }
    bool IsCompleted() const { return status_ != Status::Running; }
    bool IsFaulted() const { return status_ == Status::Faulted; }
    // The error of a failed sequence; empty otherwise.
    std::exception_ptr Exception() const { return exception_; }

    // The model's side: the sequence has ended.
    void Finish(Status status, std::exception_ptr exception = nullptr) {
        status_ = status;
        exception_ = exception;
    }

private:
    Status status_ = Status::Running;
    std::exception_ptr exception_;
};

}  // namespace Kestrune::Experience::Model
