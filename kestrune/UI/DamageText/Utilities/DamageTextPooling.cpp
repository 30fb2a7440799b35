/*
 * Keeps two pools of text objects and hands them out and takes them back. Awake builds both pools
 * and fills them; ShowText takes an object, lets its DamageText play, and tells listeners. The
 * text later comes back through ReturnObject, which picks the pool by the object's name. The set
 * of idle ids is shared by both pools and must match what lies in them: an id goes in on return
 * and out on taking, or a later return would be ignored.
 */
#include "kestrune/UI/DamageText/Utilities/DamageTextPooling.h"

#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "kestrune/UI/DamageText/DamageText.h"

namespace Kestrune::UI::DamageText::Utilities {

using engine::core::GameObject;
using engine::core::Ref;

namespace {

// Whether `name` is the name a copy of `original` has: the original's name and "(Clone)", compared in
// place so that a text going back to its pool builds no string.
bool IsCopyOf(std::string_view name, std::string_view original) {
    constexpr std::string_view SUFFIX = "(Clone)";
    // For "Hit" the length must be 3 + 7 = 10, so "Hit2(Clone)" is refused although its start and
    // end both match.
    return name.size() == original.size() + SUFFIX.size() && name.starts_with(original) && name.ends_with(SUFFIX);
}

}  // namespace

DamageTextPooling::DamageTextPooling(const DamageTextPooling& other)
    : SceneSingleton(other),
      poolSize(other.poolSize),
      damageTextTemplate(other.damageTextTemplate),
      criticalDamageTextTemplate(other.criticalDamageTextTemplate) {}

void DamageTextPooling::Awake() {
    SceneSingleton::Awake();
    // An instance that is not the registered one gets no pools: its getters return null, and
    // ReturnObject destroys what it is given.
    if (!IsRegisteredInstance()) return;
    normalTextPool = BuildPool(damageTextTemplate);
    criticalTextPool = BuildPool(criticalDamageTextTemplate);
    if (!damageTextTemplate) {
        engine::core::Log::Error("Damage text template is missing on {}.", gameObject().name());
        gameObject().SetActive(false);
        return;
    }
    Prefill(*normalTextPool);
    Prefill(*criticalTextPool);
}

std::unique_ptr<DamageTextPooling::Pool> DamageTextPooling::BuildPool(const Ref<GameObject>& textTemplate) {
    Ref<GameObject> source = textTemplate;
    auto create = [this, source]() -> Ref<GameObject> {
        GameObject* original = source.get();
        if (original == nullptr) {
            engine::core::Log::Error("A damage text template is missing on {}.", gameObject().name());
            return {};
        }
        // Room in the id set grows with the texts made, so there is a place for each of them when
        // it comes back.
        idle.Reserve(++madeTexts);
        return Ref<GameObject>(world().Instantiate(*original, &transform()));
    };
    auto destroy = [](Ref<GameObject>& text) {
        GameObject* object = text.get();
        // At world teardown every object goes anyway.
        if (object != nullptr && !object->scene().world().tearingDown()) engine::core::Object::Destroy(object);
    };
    // The two null hooks are on purpose left to this class: Take and ReturnObject switch objects
    // on and off and keep the id set in step.
    return std::make_unique<Pool>(create, nullptr, nullptr, destroy, false, poolSize, MAX_IDLE_TEXTS);
}

void DamageTextPooling::Prefill(Pool& pool) {
    // All texts are taken before one is released. Releasing inside the first loop would let Get
    // hand the same text out again, and only one would be made.
    std::vector<Ref<GameObject>> made;
    for (int i = 0; i < poolSize; ++i) made.push_back(pool.Get());
    for (Ref<GameObject>& text : made) {
        // A missing template yields empty references, which must not enter the pool.
        if (!text) continue;
        idle.Insert(text->GetInstanceID());
        pool.Release(text);
    }
}

GameObject* DamageTextPooling::Take(Pool* pool) {
    if (pool == nullptr) return nullptr;
    for (;;) {
        // Read before Get, which lowers the count. Each pass with an idle entry uses one up, so
        // the loop ends: with three destroyed entries, three passes drop them and the fourth makes
        // a new text.
        bool hadIdle = pool->CountInactive() > 0;
        Ref<GameObject> text = pool->Get();
        if (GameObject* object = text.get()) {
            idle.Erase(object->GetInstanceID());
            object->SetActive(true);
            return object;
        }
        // An idle text destroyed from outside is dropped; a missing template gives nothing.
        if (!hadIdle) return nullptr;
    }
}

GameObject* DamageTextPooling::GetNormalTextObject() { return Take(normalTextPool.get()); }

GameObject* DamageTextPooling::GetCriticalTextObject() { return Take(criticalTextPool.get()); }

void DamageTextPooling::ReturnObject(GameObject& textObject) {
    textObject.SetActive(false);
    // Insert reports false for an id already present, which stops a second return from putting one
    // object into the pool twice.
    if (!idle.Insert(textObject.GetInstanceID())) return;
    GameObject* critical = criticalDamageTextTemplate.get();
    // Only a name matching the critical template leads to the critical pool; other texts go to the
    // normal one.
    bool isCritical = critical != nullptr && IsCopyOf(textObject.name(), critical->name());
    Pool* pool = isCritical ? criticalTextPool.get() : normalTextPool.get();
    if (pool == nullptr) {
        idle.Erase(textObject.GetInstanceID());
        engine::core::Object::Destroy(textObject);
        return;
    }
    int before = pool->CountInactive();
    pool->Release(Ref<GameObject>(textObject));
    // Beyond the idle cap the pool destroys the text instead of keeping it.
    if (pool->CountInactive() == before) idle.Erase(textObject.GetInstanceID());
}

Kestrune::UI::DamageText::DamageText* DamageTextPooling::ShowText(bool critical, const std::string& text,
                                                                  engine::math::Vector3 worldPosition,
                                                                  engine::math::Color color) {
    GameObject* textObject = critical ? GetCriticalTextObject() : GetNormalTextObject();
    if (textObject == nullptr) return nullptr;
    auto* damageText = textObject->GetComponent<Kestrune::UI::DamageText::DamageText>();
    if (damageText == nullptr) {
        engine::core::Log::Error("Text object {} has no DamageText component.", textObject->name());
        // Goes back to the pool at once, since without the component nothing would ever return it.
        ReturnObject(*textObject);
        return nullptr;
    }
    damageText->SetTextAtPosition(text, worldPosition, color);
    // Listeners run after the text is placed and its animation started, and receive the requested
    // colour even when the widget kept its own.
    OnTextShown.Invoke(*damageText, color);
    return damageText;
}

int DamageTextPooling::IdleNormalTexts() const { return normalTextPool ? normalTextPool->CountInactive() : 0; }

int DamageTextPooling::IdleCriticalTexts() const { return criticalTextPool ? criticalTextPool->CountInactive() : 0; }

}  // namespace Kestrune::UI::DamageText::Utilities
