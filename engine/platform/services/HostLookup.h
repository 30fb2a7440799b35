#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/Task.h"
#include "engine/core/World.h"

namespace engine::platform::services {

struct HostAddress {
    enum class Family { IPv4, IPv6 };
    Family family;
    std::string text;
};

// A host-name lookup that never blocks the frame: the answer (or the failure) arrives through the task.
class IHostLookup {
public:
    virtual ~IHostLookup() = default;
    virtual engine::core::Task<std::vector<HostAddress>> Lookup(const std::string& host) = 0;
};

// Through the operating system's resolver (getaddrinfo). Each lookup runs on a thread of its own, so a resolver
// that stalls holds up nothing, not even the next lookup or the end of the game: a thread whose answer comes after
// this object is gone drops it.
class SystemHostLookup final : public IHostLookup {
public:
    explicit SystemHostLookup(engine::core::World& world);
    ~SystemHostLookup() override;
    SystemHostLookup(const SystemHostLookup&) = delete;
    SystemHostLookup& operator=(const SystemHostLookup&) = delete;

    engine::core::Task<std::vector<HostAddress>> Lookup(const std::string& host) override;

    // The blocking lookup itself; throws with the resolver's reason.
    static std::vector<HostAddress> Resolve(const std::string& host);

private:
    struct Mailbox {
        std::mutex mutex;
        engine::core::World* world;  // null once the lookup service is gone
    };
    std::shared_ptr<Mailbox> mailbox_;
};

}  // namespace engine::platform::services
