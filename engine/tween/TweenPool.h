#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <new>
#include <vector>

namespace engine::tween {

// The memory of a manager's tweens: a tween that ends gives its block (the tween together with its
// shared count) back to a free list of its size, and the next tween of that size takes it, so a fight
// that starts a few tweens per hit allocates nothing once warm. Blocks are freed when the pool goes,
// which is when the manager and every tween made by it are gone: each block's allocator holds the pool.
class TweenPool {
public:
    TweenPool() = default;
    TweenPool(const TweenPool&) = delete;
    TweenPool& operator=(const TweenPool&) = delete;
    ~TweenPool() {
        for (void* chunk : chunks_) ::operator delete(chunk);
    }

    void* Allocate(std::size_t bytes) {
        std::size_t size = SizeClass(bytes);
        if (size >= CLASSES) return ::operator new(bytes);
        if (free_[size] == nullptr) Grow(size);
        Free* head = free_[size];
        free_[size] = head->next;
        return head;
    }

    void Deallocate(void* block, std::size_t bytes) noexcept {
        std::size_t size = SizeClass(bytes);
        if (size >= CLASSES) {
            ::operator delete(block);
            return;
        }
        Free* freed = ::new (block) Free{free_[size]};
        free_[size] = freed;
    }

    // The allocator that std::allocate_shared takes: every copy shares the pool.
    template <typename T>
    class Allocator {
    public:
        using value_type = T;
        explicit Allocator(std::shared_ptr<TweenPool> pool) : pool_(std::move(pool)) {}
        template <typename U>
        Allocator(const Allocator<U>& other) : pool_(other.pool_) {}
        T* allocate(std::size_t n) { return static_cast<T*>(pool_->Allocate(n * sizeof(T))); }
        void deallocate(T* p, std::size_t n) noexcept { pool_->Deallocate(p, n * sizeof(T)); }
        template <typename U>
        bool operator==(const Allocator<U>& other) const {
            return pool_ == other.pool_;
        }

    private:
        template <typename U>
        friend class Allocator;
        std::shared_ptr<TweenPool> pool_;
    };

private:
    struct Free {
        Free* next;
    };

    // Blocks come in chunks that double the blocks of their size each time, so that a fight reaching a
    // new peak of tweens seldom has to reach for the heap.
    void Grow(std::size_t size) {
        const std::size_t blockBytes = (size + 1) * GRAIN;
        const std::size_t blocks = made_[size] < FIRST_CHUNK ? FIRST_CHUNK : made_[size];
        chunks_.reserve(chunks_.size() + 1);
        auto* chunk = static_cast<unsigned char*>(::operator new(blocks * blockBytes));
        chunks_.push_back(chunk);
        made_[size] += blocks;
        for (std::size_t i = blocks; i > 0; --i) free_[size] = ::new (chunk + (i - 1) * blockBytes) Free{free_[size]};
    }
    static constexpr std::size_t GRAIN = 16;
    // Blocks of up to CLASSES * GRAIN bytes are kept; larger ones go straight back to the heap.
    static constexpr std::size_t CLASSES = 64;
    static constexpr std::size_t FIRST_CHUNK = 16;
    static std::size_t SizeClass(std::size_t bytes) { return bytes == 0 ? 0 : (bytes - 1) / GRAIN; }

    std::array<Free*, CLASSES> free_{};
    std::array<std::size_t, CLASSES> made_{};
    std::vector<void*> chunks_;
};

}  // namespace engine::tween
