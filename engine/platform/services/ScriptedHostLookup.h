/*
 * Records each lookup, queues it in held_ with its outcome, and completes its task from
 * ReleaseAll, which Lookup calls itself unless answers are held.
 */
#pragma once

#include <vector>

#include "engine/platform/services/HostLookup.h"

namespace engine::platform::services {

// Host-name lookups for tests: answers with `addresses` (or fails), at once or when released.
class ScriptedHostLookup final : public IHostLookup {
public:
    std::vector<HostAddress> addresses{{HostAddress::Family::IPv4, "192.0.2.1"}};
    bool fail = false;
    bool holdAnswers = false;
    std::vector<std::string> lookedUp;

    engine::core::Task<std::vector<HostAddress>> Lookup(const std::string& host) override {
        lookedUp.push_back(host);
        engine::core::TaskCompletion<std::vector<HostAddress>> completion;
        auto task = completion.GetTask();
        // The outcome is fixed at this point: later changes to `fail` or `addresses` affect later
        // lookups only.
        held_.push_back({completion, fail, addresses});
        // Once holdAnswers is off again, this also answers the lookups held earlier.
        if (!holdAnswers) ReleaseAll();
        return task;
    }
    std::size_t Held() const { return held_.size(); }
    void ReleaseAll() {
        // The list is moved out first, so a lookup made while these are answered goes into held_
        // and not into the vector being walked.
        auto pending = std::move(held_);
        held_.clear();
        for (auto& p : pending) {
            if (p.fail) p.completion.SetError("host-name lookup failed: scripted");
            else p.completion.SetResult(p.addresses);
        }
    }

private:
    struct Pending {
        engine::core::TaskCompletion<std::vector<HostAddress>> completion;
        bool fail;
        std::vector<HostAddress> addresses;
    };
    std::vector<Pending> held_;
};

}  // namespace engine::platform::services
