/*
 * Gives a body part its mesh and tint once, then recomputes its glow every frame. Start settles
 * the kind at once for a head or tail, while a body part looks itself up in the serpent's model
 * and tries again each LateUpdate until it is listed. Dress runs when the kind becomes known, and
 * the glow code runs only after that. Tint and glow go through the renderer's property block,
 * which leaves the materials shared between parts unchanged.
 */
#include "app/scenes/SegmentLook.h"

#include <algorithm>
#include <cmath>

#include "app/content/SerpentContent.h"
#include "app/scenes/LookPalette.h"
#include "engine/animation/Animator.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "tarvix/Serpent/Controller/SerpentController.h"
#include "tarvix/Serpent/View/BodypartView.h"

namespace Tarvix::App {

using engine::core::GameObject;
using engine::math::Color;
using engine::math::Vector3;

namespace {

// Parents first without keeping the world placement, then sets position and scale in the parent's
// space, so the piece moves with the body part.
GameObject& Decoration(GameObject& parent, const char* name, const std::shared_ptr<engine::render::Mesh>& mesh,
                       const std::shared_ptr<engine::render::Material>& material, Vector3 position, Vector3 scale) {
    GameObject& o = parent.scene().CreateGameObject(name);
    o.transform().SetParent(&parent.transform(), false);
    o.transform().SetLocalPosition(position);
    o.transform().SetLocalScale(scale);
    o.AddComponent<engine::render::MeshFilter>().sharedMesh = mesh;
    o.AddComponent<engine::render::MeshRenderer>().SetSharedMaterial(material);
    return o;
}

}  // namespace

void SegmentLook::Start() {
    if (world().FindSystem<engine::render::RenderSystem>() == nullptr || !look) {
        SetEnabled(false);
        return;
    }
    renderer_.Reset(GetComponent<engine::render::MeshRenderer>());
    animator_.Reset(GetComponent<engine::animation::Animator>());
    // Neighbouring body parts shimmer and pulse a little out of step, so the effect runs along the body.
    phase_ = static_cast<float>(transform().GetSiblingIndex()) * 0.9f;
    // A body part matches neither test and stays at Base until FindKind succeeds. The renderer
    // must already be cached above, because Dress tints through it.
    if (part == Part::Head) kind_ = SerpentLook::Kind::Head;
    else if (part == Part::Tail) kind_ = SerpentLook::Kind::Tail;
    kindKnown_ = part != Part::Body || FindKind();
    if (kindKnown_) Dress();
}

// Finds the segment whose object is this part's direct parent, so an extra object between the two
// would stop the match. A segment without a config still counts as found and gets the base kind.
// False means try again later.
bool SegmentLook::FindKind() {
    auto* serpent = gameObject().GetComponentInParent<Serpent::Controller::SerpentController>();
    const GameObject* segmentObject = gameObject().ParentObject();
    if (serpent == nullptr || serpent->model() == nullptr || segmentObject == nullptr) return false;
    for (const auto& segment : serpent->model()->SerpentSegments) {
        if (!segment || segment->SerpentObject() != segmentObject) continue;
        const auto& config = segment->SegmentConfig();
        kind_ = config ? SerpentLook::KindOfDefence(SerpentContent::DefenceName(*config)) : SerpentLook::Kind::Base;
        return true;
    }
    return false;
}

// Meant to run once per part: a second run on an armoured part would add three more plates.
void SegmentLook::Dress() {
    if (auto* filter = GetComponent<engine::render::MeshFilter>()) filter->sharedMesh = look->MeshOf(kind_);
    if (engine::render::MeshRenderer* r = renderer_.get()) {
        // Works on a copy of the block and sets it back, which keeps the other values already in
        // it.
        engine::render::MaterialPropertyBlock block = r->propertyBlock();
        block.SetColor(SerpentLook::ColorOf(kind_));
        r->SetPropertyBlock(block);
        r->castBlobShadow = true;
    }
    if (kind_ == SerpentLook::Kind::Armoured) {
        // Bands across the back, following the curve of the body.
        for (float z : {-0.3f, 0.0f, 0.3f})
            Decoration(gameObject(), "Armour Plate", look->plateMesh, look->plateMaterial, {0.0f, z == 0.0f ? 0.25f : 0.22f, z},
                       z == 0.0f ? Vector3::one() : Vector3{0.9f, 1.0f, 1.0f});
    }
}

void SegmentLook::LateUpdate() {
    if (!kindKnown_) {
        kindKnown_ = FindKind();
        if (!kindKnown_) return;
        Dress();
    }
    engine::render::MeshRenderer* r = renderer_.get();
    if (r == nullptr) return;
    // Starting from black each frame keeps the glow from piling up and lets it go out when no
    // effect applies.
    Color glow = Color::black();
    // The hit reaction: a bright flash that fades over the "Hit" state.
    if (engine::animation::Animator* a = animator_.get()) {
        engine::animation::AnimatorStateInfo state = a->GetCurrentAnimatorStateInfo();
        if (state.IsName(Serpent::View::BodypartView::TRIGGER_HIT)) {
            // Fades with the square of the time left: 0.42 at the start, 0.105 halfway, 0 at the
            // end. The clamp holds it at 0 if the state's time runs past 1.
            float k = 1.0f - std::clamp(state.normalizedTime, 0.0f, 1.0f);
            glow = glow + LookPalette::HIT_FLASH * (0.42f * k * k);
        }
    }
    const float t = time().time;
    if (kind_ == SerpentLook::Kind::Regenerating) {
        // Swings between 0 and 1 about every 1.6 seconds, and squaring lengthens the dim part.
        // Subtracting the phase makes each next sibling peak 0.9 / 4 = 0.225 seconds later.
        float pulse = 0.5f + 0.5f * std::sin(t * 4.0f - phase_);
        glow = glow + LookPalette::REGENERATION_GLOW * (0.22f * pulse * pulse);
    } else if (kind_ == SerpentLook::Kind::Evasive) {
        // The negative half of the wave is cut to dark, and the fourth power narrows the rest to a
        // glint: at a sine of 0.5 the factor is only 0.35 * 0.0625, about 0.02, against 0.35 at
        // the peak.
        float wave = std::max(0.0f, std::sin(t * 3.0f - phase_));
        glow = glow + LookPalette::SHIMMER * (0.35f * wave * wave * wave * wave);
    }
    // Adding colours may change alpha too, so it is fixed before the comparison below.
    glow.a = 1.0f;
    engine::render::MaterialPropertyBlock block = r->propertyBlock();
    // Skips the write while the glow is unchanged, as for a part at rest. The return to black is
    // itself a change, so the last flash is cleared.
    if (!(block.emission == glow)) {
        block.emission = glow;
        r->SetPropertyBlock(block);
    }
}

}  // namespace Tarvix::App
