#pragma once

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <vector>

namespace engine::core {

// A pool of reusable items: created on demand, handed out by Get, given back by Release. Idle items
// beyond maxSize are destroyed on release. With collectionCheck, releasing an idle item is an error.
template <typename T>
class ObjectPool {
public:
    ObjectPool(std::function<T()> createFunc, std::function<void(T&)> actionOnGet = {},
               std::function<void(T&)> actionOnRelease = {}, std::function<void(T&)> actionOnDestroy = {},
               bool collectionCheck = true, int defaultCapacity = 10, int maxSize = 10000)
        : create_(std::move(createFunc)),
          onGet_(std::move(actionOnGet)),
          onRelease_(std::move(actionOnRelease)),
          onDestroy_(std::move(actionOnDestroy)),
          collectionCheck_(collectionCheck),
          maxSize_(maxSize) {
        if (maxSize <= 0) throw std::invalid_argument("Max Size must be greater than 0");
        if (!create_) throw std::invalid_argument("createFunc must not be empty");
        idle_.reserve(static_cast<std::size_t>(std::max(0, defaultCapacity)));
    }
    ObjectPool(const ObjectPool&) = delete;
    ObjectPool& operator=(const ObjectPool&) = delete;
    ~ObjectPool() { Clear(); }

    T Get() {
        T item;
        if (idle_.empty()) {
            item = create_();
            ++countAll_;
            // Room for every item to come back: returning them later never grows the list.
            const auto room = static_cast<std::size_t>(std::min(countAll_, maxSize_));
            if (idle_.capacity() < room) idle_.reserve(std::max(room, idle_.capacity() * 2));
        } else {
            item = std::move(idle_.back());
            idle_.pop_back();
        }
        if (onGet_) onGet_(item);
        return item;
    }

    void Release(T item) {
        if (collectionCheck_ && std::find(idle_.begin(), idle_.end(), item) != idle_.end())
            throw std::logic_error("Trying to release an object that has already been released to the pool.");
        if (onRelease_) onRelease_(item);
        if (static_cast<int>(idle_.size()) < maxSize_) {
            idle_.push_back(std::move(item));
        } else {
            --countAll_;
            if (onDestroy_) onDestroy_(item);
        }
    }

    // Destroys every idle item; items out on loan stay counted.
    void Clear() {
        auto items = std::move(idle_);
        idle_.clear();
        for (T& item : items) {
            if (onDestroy_) onDestroy_(item);
            --countAll_;
        }
    }

    int CountAll() const { return countAll_; }
    int CountInactive() const { return static_cast<int>(idle_.size()); }
    int CountActive() const { return countAll_ - CountInactive(); }

private:
    std::function<T()> create_;
    std::function<void(T&)> onGet_, onRelease_, onDestroy_;
    bool collectionCheck_;
    int maxSize_;
    int countAll_ = 0;
    std::vector<T> idle_;
};

}  // namespace engine::core
