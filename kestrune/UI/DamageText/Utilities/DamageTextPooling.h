#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/IdSet.h"
#include "engine/core/ObjectPool.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "kestrune/Utilities/SceneSingleton.h"

namespace Kestrune::UI::DamageText {
class DamageText;
}

namespace Kestrune::UI::DamageText::Utilities {

// The scene's pools of floating texts, one of normal and one of critical texts. Both are filled with
// poolSize texts when the component is created, so no text is made per hit once play has begun.
// Set the templates before the component's object is activated.
class DamageTextPooling : public Kestrune::Utilities::SceneSingleton<DamageTextPooling> {
public:
    static constexpr int MAX_IDLE_TEXTS = 100;

    int poolSize = 10;
    engine::core::Ref<engine::core::GameObject> damageTextTemplate;
    engine::core::Ref<engine::core::GameObject> criticalDamageTextTemplate;

    DamageTextPooling() = default;
    // A copy builds its own pools when it wakes.
    DamageTextPooling(const DamageTextPooling& other);

    // An active text object, or none when its template is missing.
    engine::core::GameObject* GetNormalTextObject();
    engine::core::GameObject* GetCriticalTextObject();
    // Deactivates the text and returns it to the pool its name belongs to. A text that is already back
    // in its pool is not added twice.
    void ReturnObject(engine::core::GameObject& textObject);

    // Every text just shown, with the colour it was asked for (a view may add a cue beside the colour).
    engine::core::Event<Kestrune::UI::DamageText::DamageText&, engine::math::Color> OnTextShown;

    // Takes a text of the style and shows `text` at the world position; the text returns by itself.
    Kestrune::UI::DamageText::DamageText* ShowText(bool critical, const std::string& text,
                                                   engine::math::Vector3 worldPosition, engine::math::Color color);

    int IdleNormalTexts() const;
    int IdleCriticalTexts() const;

protected:
    void Awake() override;

private:
    using Pool = engine::core::ObjectPool<engine::core::Ref<engine::core::GameObject>>;

    std::unique_ptr<Pool> BuildPool(const engine::core::Ref<engine::core::GameObject>& textTemplate);
    engine::core::GameObject* Take(Pool* pool);
    void Prefill(Pool& pool);

    std::unique_ptr<Pool> normalTextPool;
    std::unique_ptr<Pool> criticalTextPool;
    // Instance ids of the texts lying idle in either pool.
    engine::core::IdSet idle;
    // Texts made by both pools, for the room of `idle`.
    std::size_t madeTexts = 0;
};

}  // namespace Kestrune::UI::DamageText::Utilities
