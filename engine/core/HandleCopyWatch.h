#pragma once

#include <unordered_map>

#include "engine/core/Lifeline.h"

namespace engine::core {

class Object;

// Notes every handle set on this thread while it is open (copied, moved, assigned or reset to a target) for as
// long as the handle exists, so a template copy can tell which handles it made and where they point once
// it has remapped them. Watches nest; each open one notes everything. Notes nothing in release builds.
class HandleCopyWatch {
public:
    using Reader = const Object* (*)(const void* handle);

    HandleCopyWatch();
    ~HandleCopyWatch();
    HandleCopyWatch(const HandleCopyWatch&) = delete;
    HandleCopyWatch& operator=(const HandleCopyWatch&) = delete;

    // Stops noting (before the watch goes, when a copy has reached the point it checks).
    void Close();

    // Every noted handle that still exists: f(holder, target), the holder being the object the handle was
    // attributed to (null when none was).
    template <typename F>
    void ForEach(F&& f) const {
        for (const auto& [handle, entry] : handles_) f(entry.holder, entry.read(handle));
    }
    // The handles noted since the last call belong to `holder` (the object just copied).
    void Attribute(const Object& holder);

    // Engine side, called by handles.
    static bool Active() {
#if ENGINE_CHECKED_HANDLES
        return innermost_ != nullptr;
#else
        return false;
#endif
    }
    static void Note(const void* handle, Reader read);
    static void Forget(const void* handle);

private:
    struct Entry {
        Reader read;
        const Object* holder;
    };
    std::unordered_map<const void*, Entry> handles_;
    HandleCopyWatch* outer_ = nullptr;
    bool open_ = false;
    static inline thread_local HandleCopyWatch* innermost_ = nullptr;
};

}  // namespace engine::core
