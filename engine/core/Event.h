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
//
// Nothing here allocates once an event has been used for a while: each depth of nested invokes keeps
// its own snapshot list and reuses its room, and a handler's slot is kept for the next subscription
// once neither the list nor a running snapshot holds it any more.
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
        State& s = *state_;
        SubscriptionToken token = ++s.lastToken;
        std::shared_ptr<Handler> slot;
        if (s.spare.empty()) {
            slot = std::make_shared<Handler>(std::move(handler));
        } else {
            slot = std::move(s.spare.back());
            s.spare.pop_back();
            *slot = std::move(handler);
        }
        s.listeners.push_back({token, std::move(slot)});
        // Room for an invoke's snapshot and for the slots that may come back, taken now rather than
        // at the first invoke or unsubscribe.
        const std::size_t room = s.listeners.capacity();
        if (s.snapshots.empty()) s.snapshots.emplace_back();
        if (s.snapshots.front().capacity() < room) s.snapshots.front().reserve(room);
        if (s.spare.capacity() < room) s.spare.reserve(room);
        return token;
    }

    // True when the token was subscribed.
    bool Unsubscribe(SubscriptionToken token) { return Remove(*state_, token); }

    // Room for `count` listeners taken now, their handler slots included, for an event that gets its
    // listeners during play (a health that a pooled health bar starts to show).
    void Reserve(std::size_t count) {
        State& s = *state_;
        s.listeners.reserve(count);
        if (s.snapshots.empty()) s.snapshots.emplace_back();
        s.snapshots.front().reserve(count);
        s.spare.reserve(count);
        while (s.spare.size() + s.listeners.size() < count) s.spare.push_back(std::make_shared<Handler>());
    }

    void RemoveAllListeners() {
        State& s = *state_;
        // In order, as clearing the list would let them go; the list keeps its room.
        const std::size_t n = s.listeners.size();
        for (std::size_t i = 0; i < n && i < s.listeners.size(); ++i)
            Recycle(s, std::move(s.listeners[i].handler));
        const auto gone = static_cast<std::ptrdiff_t>(std::min(n, s.listeners.size()));
        s.listeners.erase(s.listeners.begin(), s.listeners.begin() + gone);
    }
    std::size_t ListenerCount() const { return state_->listeners.size(); }
    bool HasListeners() const { return !state_->listeners.empty(); }

    void Invoke(Args... args) const {
        if (state_->listeners.empty()) return;
        // Held for the whole call: a listener may destroy the event.
        std::shared_ptr<State> held = state_;
        State& s = *held;
        const std::size_t depth = s.depth;
        if (s.snapshots.size() <= depth) s.snapshots.emplace_back();
        s.snapshots[depth].assign(s.listeners.begin(), s.listeners.end());
        SnapshotScope scope(s, depth);
        // Indexed anew on each call: a nested invoke may add a deeper snapshot and move the outer lists
        // (their entries stay where they are).
        for (std::size_t i = 0, n = s.snapshots[depth].size(); i < n; ++i) {
            Handler& handler = *s.snapshots[depth][i].handler;
            handler(args...);
        }
    }

    // A way to unsubscribe later that is safe whether or not the event still exists.
    std::function<void()> Unsubscriber(SubscriptionToken token) const {
        std::weak_ptr<State> weak = state_;
        return [weak, token] {
            if (auto s = weak.lock()) Remove(*s, token);
        };
    }

private:
    friend class Subscriptions;

    struct Entry {
        SubscriptionToken token;
        std::shared_ptr<Handler> handler;
    };
    struct State {
        SubscriptionToken lastToken = 0;
        std::vector<Entry> listeners;
        // The snapshot of each depth of invokes in progress (and the room left by earlier ones).
        std::vector<std::vector<Entry>> snapshots;
        std::size_t depth = 0;
        // Emptied handler slots that nothing holds, for the next subscriptions.
        std::vector<std::shared_ptr<Handler>> spare;
    };

    // Ends one invoke, also when a listener throws: its snapshot lets go of the handlers, in order.
    struct SnapshotScope {
        State& s;
        std::size_t depth;
        SnapshotScope(State& state, std::size_t d) : s(state), depth(d) { ++s.depth; }
        SnapshotScope(const SnapshotScope&) = delete;
        SnapshotScope& operator=(const SnapshotScope&) = delete;
        ~SnapshotScope() {
            for (std::size_t i = 0; i < s.snapshots[depth].size(); ++i)
                Recycle(s, std::move(s.snapshots[depth][i].handler));
            s.snapshots[depth].clear();
            --s.depth;
        }
    };

    // Lets go of a handler slot: one that nothing else holds is emptied now (its captures go as they
    // would have gone with it) and kept for reuse.
    static void Recycle(State& s, std::shared_ptr<Handler> slot) {
        if (!slot || slot.use_count() != 1) return;
        *slot = nullptr;
        s.spare.push_back(std::move(slot));
    }

    static bool Remove(State& s, SubscriptionToken token) {
        auto& l = s.listeners;
        auto it = std::find_if(l.begin(), l.end(), [token](const Entry& e) { return e.token == token; });
        if (it == l.end()) return false;
        std::shared_ptr<Handler> slot = std::move(it->handler);
        l.erase(it);
        Recycle(s, std::move(slot));
        return true;
    }

    // For Subscriptions: reaching the listener list without a callable of its own.
    std::weak_ptr<void> WeakState() const { return state_; }
    static void RemoveFrom(void* state, SubscriptionToken token) { Remove(*static_cast<State*>(state), token); }

    static std::shared_ptr<State> FreshAfter(const State& given) {
        auto fresh = std::make_shared<State>();
        fresh->lastToken = given.lastToken;
        return fresh;
    }

    std::shared_ptr<State> state_;
};

// The subscriptions one owner holds; Clear (or destruction) drops exactly those. Components keep one
// and clear it when disabled. Adding and clearing reuse the room of earlier ones.
class Subscriptions {
public:
    Subscriptions() = default;
    Subscriptions(const Subscriptions&) {}
    Subscriptions& operator=(const Subscriptions&) { Clear(); return *this; }
    ~Subscriptions() { Clear(); }

    template <typename... Args, typename F>
    void Add(Event<Args...>& event, F&& handler) {
        SubscriptionToken token = event.Subscribe(std::forward<F>(handler));
        unsubscribers_.push_back({event.WeakState(), token, &Event<Args...>::RemoveFrom});
    }

    void Clear() {
        if (clearing_) {
            // Cleared again by what an unsubscribe set off: only what was added since is left to drop.
            std::vector<Unsubscriber> later(unsubscribers_.begin() + static_cast<std::ptrdiff_t>(taken_),
                                            unsubscribers_.end());
            unsubscribers_.resize(taken_);
            for (const Unsubscriber& u : later) u.Run();
            return;
        }
        if (unsubscribers_.empty()) return;
        // The ones there now are dropped in place; what an unsubscribe sets off may add new ones, which
        // stay. The list keeps its room.
        clearing_ = true;
        taken_ = unsubscribers_.size();
        for (std::size_t i = 0; i < taken_; ++i) {
            const Unsubscriber u = unsubscribers_[i];
            u.Run();
        }
        unsubscribers_.erase(unsubscribers_.begin(), unsubscribers_.begin() + static_cast<std::ptrdiff_t>(taken_));
        clearing_ = false;
        taken_ = 0;
    }

    bool Empty() const { return unsubscribers_.empty(); }
    // Room for `count` subscriptions, for owners that subscribe again and again during play.
    void Reserve(std::size_t count) { unsubscribers_.reserve(count); }

private:
    struct Unsubscriber {
        std::weak_ptr<void> state;
        SubscriptionToken token;
        void (*remove)(void* state, SubscriptionToken token);
        void Run() const {
            if (std::shared_ptr<void> s = state.lock()) remove(s.get(), token);
        }
    };
    std::vector<Unsubscriber> unsubscribers_;
    bool clearing_ = false;
    // How many of the list the clear in progress drops.
    std::size_t taken_ = 0;
};

}  // namespace engine::core
