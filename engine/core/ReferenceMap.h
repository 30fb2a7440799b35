#pragma once

#include <unordered_map>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace engine::core {

// From the objects of a template to their copies, for pointing copied handles at the copy.
class ReferenceMap {
public:
    void Add(const Object& original, Object& copy) { map_[&original] = &copy; }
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

private:
    std::unordered_map<const Object*, Object*> map_;
};

}  // namespace engine::core
