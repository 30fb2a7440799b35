#pragma once

#include <unordered_map>

#include "engine/core/HandleCopyWatch.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace engine::core {

// From the objects of a template to their copies, for pointing copied handles at the copy. While it lives
// (checked builds) it notes every handle the copy makes, so that ReportHandlesIntoOriginal can name a
// component that copied a handle into its template and left it there.
class ReferenceMap {
public:
    // The copy of `original` is `copy`; the handles made since the last Add are `copy`'s.
    void Add(const Object& original, Object& copy) {
        map_[&original] = &copy;
        watch_.Attribute(copy);
    }
    Object* Find(const Object* original) const {
        auto it = map_.find(original);
        return it == map_.end() ? nullptr : it->second;
    }
    // A handle to something inside the template now points at its copy; others stay as they are.
    template <typename T>
    void Remap(Ref<T>& ref) const {
        if (T* t = ref.get())
            if (Object* copy = Find(t)) ref.Reset(dynamic_cast<T*>(copy));
    }

    // Once every copied component has remapped: logs an error for each handle the copy made that still
    // points into the template (its holder forgot to remap it), then stops noting. Returns how many.
    int ReportHandlesIntoOriginal(const Object& copyRoot);

private:
    std::unordered_map<const Object*, Object*> map_;
    HandleCopyWatch watch_;
};

}  // namespace engine::core
