#pragma once

#include <memory>

#include "app/scenes/SerpentLook.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine::animation {
class Animator;
}
namespace engine::render {
class MeshRenderer;
}

namespace Tarvix::App {

// A body part's looks in a world that is drawn: the shape and colour of its part or of its segment's
// kind (found once, from the serpent's model), the kind's cue, and a flash while its hit reaction plays.
// In a world without a renderer it switches itself off at its first frame and costs nothing.
class SegmentLook : public engine::core::Component {
public:
    enum class Part { Head, Body, Tail };

    SegmentLook() = default;
    SegmentLook(Part part, std::shared_ptr<const SerpentLook> look) : part(part), look(std::move(look)) {}
    SegmentLook(const SegmentLook& other) : Component(other), part(other.part), look(other.look) {}
    SegmentLook& operator=(const SegmentLook&) = delete;

    Part part = Part::Body;
    std::shared_ptr<const SerpentLook> look;

    // The kind shown, once found.
    bool kindKnown() const { return kindKnown_; }
    SerpentLook::Kind kind() const { return kind_; }

    void LateUpdate() override;

protected:
    void Start() override;

private:
    // The kind of the segment this body part belongs to; false while the serpent does not list it yet.
    bool FindKind();
    void Dress();

    bool kindKnown_ = false;
    SerpentLook::Kind kind_ = SerpentLook::Kind::Base;
    float phase_ = 0.0f;
    engine::core::Ref<engine::render::MeshRenderer> renderer_;
    engine::core::Ref<engine::animation::Animator> animator_;
};

}  // namespace Tarvix::App
