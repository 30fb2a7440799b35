/*
 * Keeps a world's lists of drawable things as plain pointers it does not own, so an object has to
 * be removed before it dies. Renderers store their own slot in registryIndex, which lets them join
 * and leave without a search, though a removal can change the list's order. Lights and canvases
 * are found by linear search and keep the order they joined in; a real change to the canvases also
 * raises canvasVersion_.
 */
#include "engine/render/RenderRegistry.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystemRenderer.h"

namespace engine::render {

namespace {

// Swap-and-pop removal that keeps every member's slot number right.
// A stage's pooled effects switch renderers on and off all the time: the first growth leaves room for
// a fight's worth of them, so a frame that meets a new peak seldom allocates.
constexpr std::size_t FIRST_ROOM = 256;

template <typename T>
void AddIndexed(std::vector<T*>& list, T& item) {
    if (item.registryIndex >= 0) return;
    item.registryIndex = static_cast<int>(list.size());
    // The first growth goes from 0 to 256 entries, the next from 256 to 512.
    if (list.size() == list.capacity()) list.reserve(std::max(FIRST_ROOM, list.size() * 2));
    list.push_back(&item);
}

template <typename T>
void RemoveIndexed(std::vector<T*>& list, T& item) {
    int i = item.registryIndex;
    // An item whose slot is unset, or whose slot holds another pointer, is left alone, so a second
    // Remove does nothing.
    if (i < 0 || i >= static_cast<int>(list.size()) || list[static_cast<std::size_t>(i)] != &item) return;
    list[static_cast<std::size_t>(i)] = list.back();
    list[static_cast<std::size_t>(i)]->registryIndex = i;
    list.pop_back();
    // Must come last: when the item is itself the final entry, the lines above have just written i
    // back into it.
    item.registryIndex = -1;
}

template <typename T>
bool AddOnce(std::vector<T*>& list, T& item) {
    if (std::find(list.begin(), list.end(), &item) != list.end()) return false;
    list.push_back(&item);
    return true;
}

template <typename T>
bool RemoveFound(std::vector<T*>& list, T& item) {
    auto it = std::find(list.begin(), list.end(), &item);
    if (it == list.end()) return false;
    list.erase(it);
    return true;
}

}  // namespace

RenderRegistry* RenderRegistry::Of(engine::core::World& world) {
    // Teardown uses a lookup in place of System, so callers must be ready for null.
    if (world.tearingDown()) return world.FindSystem<RenderRegistry>();
    return &world.System<RenderRegistry>();
}

void RenderRegistry::Add(MeshRenderer& r) { AddIndexed(meshRenderers_, r); }
void RenderRegistry::Remove(MeshRenderer& r) { RemoveIndexed(meshRenderers_, r); }
void RenderRegistry::Add(LineRenderer& r) { AddIndexed(lineRenderers_, r); }
void RenderRegistry::Remove(LineRenderer& r) { RemoveIndexed(lineRenderers_, r); }
void RenderRegistry::Add(ParticleSystemRenderer& r) { AddIndexed(particleRenderers_, r); }
void RenderRegistry::Remove(ParticleSystemRenderer& r) { RemoveIndexed(particleRenderers_, r); }
void RenderRegistry::Add(Light& l) { AddOnce(lights_, l); }
void RenderRegistry::Remove(Light& l) { RemoveFound(lights_, l); }
void RenderRegistry::Add(engine::ui::Canvas& c) {
    if (AddOnce(canvases_, c)) ++canvasVersion_;
}
void RenderRegistry::Remove(engine::ui::Canvas& c) {
    if (RemoveFound(canvases_, c)) ++canvasVersion_;
}

}  // namespace engine::render
