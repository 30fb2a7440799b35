/*
 * Resolves host names with getaddrinfo, which blocks, on a separate thread for each lookup and
 * posts the outcome to the world. The threads are detached and share only the Mailbox, whose mutex
 * guards the world pointer. Once the destructor has cleared that pointer, late answers are dropped
 * and their tasks stay incomplete.
 */
#include "engine/platform/services/HostLookup.h"

#include <stdexcept>
#include <thread>

#include <arpa/inet.h>
#include <netdb.h>
#include <sys/socket.h>

namespace engine::platform::services {

SystemHostLookup::SystemHostLookup(engine::core::World& world) : mailbox_(std::make_shared<Mailbox>()) {
    mailbox_->world = &world;
}

SystemHostLookup::~SystemHostLookup() {
    // Waits for a thread that is just posting; after this no lookup thread reaches the world, so
    // this object must be destroyed before its world.
    std::lock_guard lock(mailbox_->mutex);
    mailbox_->world = nullptr;
}

std::vector<HostAddress> SystemHostLookup::Resolve(const std::string& host) {
    addrinfo hints{};
    // Asks for IPv4 and IPv6 alike; naming one socket type keeps an address from being listed once
    // per type.
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* list = nullptr;
    int result = getaddrinfo(host.c_str(), nullptr, &hints, &list);
    if (result != 0) throw std::runtime_error(std::string("host-name lookup failed: ") + gai_strerror(result));
    std::vector<HostAddress> addresses;
    // The resolver's order is kept. Other families are skipped, so the result can be empty.
    for (addrinfo* a = list; a != nullptr; a = a->ai_next) {
        // The IPv6 length is the larger of the two, so either form fits.
        char text[INET6_ADDRSTRLEN] = {};
        if (a->ai_family == AF_INET) {
            inet_ntop(AF_INET, &reinterpret_cast<sockaddr_in*>(a->ai_addr)->sin_addr, text, sizeof text);
            addresses.push_back({HostAddress::Family::IPv4, text});
        } else if (a->ai_family == AF_INET6) {
            inet_ntop(AF_INET6, &reinterpret_cast<sockaddr_in6*>(a->ai_addr)->sin6_addr, text, sizeof text);
            addresses.push_back({HostAddress::Family::IPv6, text});
        }
    }
    freeaddrinfo(list);
    return addresses;
}

engine::core::Task<std::vector<HostAddress>> SystemHostLookup::Lookup(const std::string& host) {
    engine::core::TaskCompletion<std::vector<HostAddress>> completion;
    auto task = completion.GetTask();
    // The thread captures the mailbox and not this object, which may be gone before the lookup
    // ends.
    std::thread([mailbox = mailbox_, completion, host]() mutable {
        std::function<void()> deliver;
        try {
            deliver = [completion, addresses = Resolve(host)]() mutable { completion.SetResult(std::move(addresses)); };
        } catch (...) {
            deliver = [completion, error = std::current_exception()]() mutable { completion.SetException(error); };
        }
        // Locked only after the lookup is over, so a slow name server cannot hold up the
        // destructor.
        std::lock_guard lock(mailbox->mutex);
        if (mailbox->world != nullptr) mailbox->world->Post(std::move(deliver));
    }).detach();
    return task;
}

}  // namespace engine::platform::services
