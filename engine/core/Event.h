#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine::core {

// Identifies one subscription of one event; 0 is never handed out.
using SubscriptionToken = std::uint64_t;

// A multicast notification. Invoke calls the listeners registered when it starts (a snapshot), so a
// listener may subscribe or unsubscribe anything, itself included, while it runs.
// Listener lists live in a shared block: an unsubscriber that outlives the event does nothing.
template <typename... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() : state_(std::make_shared<State>()) {}
    // Copying an object does not copy who listens to it.
    Event(const Event& other) : state_(FreshAfter(*other.state_)) {}
    Event& operator=(const Event&) { return *this; }
    // Moving hands the listeners over; the moved-from event is left empty but usable, and numbers its next
    // subscriptions after the ones it gave away, so an old token can never remove a newer listener.
    Event(Event&& other) noexcept : state_(std::move(other.state_)) { other.state_ = FreshAfter(*state_); }
    Event& operator=(Event&& other) noexcept {
        if (this != &other) {
            state_ = std::move(other.state_);
            other.state_ = FreshAfter(*state_);
        }
        return *this;
    }

    SubscriptionToken Subscribe(Handler handler) {
        SubscriptionToken token = ++state_->lastToken;
        state_->listeners.push_back({token, std::make_shared<Handler>(std::move(handler))});
        return token;
    }

    // True when the token was subscribed.
    bool Unsubscribe(SubscriptionToken token) {
        auto& l = state_->listeners;
        auto it = std::find_if(l.begin(), l.end(), [token](const Entry& e) { return e.token == token; });
        if (it == l.end()) return false;
        l.erase(it);
        return true;
    }

    void RemoveAllListeners() { state_->listeners.clear(); }
    std::size_t ListenerCount() const { return state_->listeners.size(); }
    bool HasListeners() const { return !state_->listeners.empty(); }

    void Invoke(Args... args) const {
        if (state_->listeners.empty()) return;
        std::vector<Entry> snapshot = state_->listeners;
        for (const Entry& e : snapshot) (*e.handler)(args...);
    }

    // A way to unsubscribe later that is safe whether or not the event still exists.
    std::function<void()> Unsubscriber(SubscriptionToken token) const {
        std::weak_ptr<State> weak = state_;
        return [weak, token] {
            if (auto s = weak.lock()) {
                auto& l = s->listeners;
                l.erase(std::remove_if(l.begin(), l.end(), [token](const Entry& e) { return e.token == token; }),
                        l.end());
            }
        };
    }

private:
    struct Entry {
        SubscriptionToken token;
        std::shared_ptr<Handler> handler;
    };
    struct State {
        SubscriptionToken lastToken = 0;
        std::vector<Entry> listeners;
    };
    static std::shared_ptr<State> FreshAfter(const State& given) {
        auto fresh = std::make_shared<State>();
        fresh->lastToken = given.lastToken;
        return fresh;
    }

    std::shared_ptr<State> state_;
};

// The subscriptions one owner holds; Clear (or destruction) drops exactly those. Components keep one
// and clear it when disabled.
class Subscriptions {
public:
    Subscriptions() = default;
    Subscriptions(const Subscriptions&) {}
    Subscriptions& operator=(const Subscriptions&) { Clear(); return *this; }
    ~Subscriptions() { Clear(); }

    template <typename... Args, typename F>
    void Add(Event<Args...>& event, F&& handler) {
        SubscriptionToken token = event.Subscribe(std::forward<F>(handler));
        unsubscribers_.push_back(event.Unsubscriber(token));
    }

    void Clear() {
        auto pending = std::move(unsubscribers_);
        unsubscribers_.clear();
        for (auto& u : pending) u();
    }

    bool Empty() const { return unsubscribers_.empty(); }

private:
    std::vector<std::function<void()>> unsubscribers_;
};

}  // namespace engine::core
