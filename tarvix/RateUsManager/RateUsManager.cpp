/*
 * Keeps a launch count in the stored settings and sends both the button and the automatic prompt
 * through RequestReview.
 */
#include "tarvix/RateUsManager/RateUsManager.h"

#include "engine/core/ReferenceMap.h"
#include "kestrune/RateUs/RateUs.h"

namespace Tarvix::RateUsManager {

void RateUsManager::Awake() {
    if (!rateUsBtn) return;
    // The handler checks this reference at each press instead of relying on a bare pointer to the
    // component.
    engine::core::Ref<RateUsManager> self(this);
    subscriptions_.Add(rateUsBtn->onClick, [self] {
        if (auto* m = self.get()) m->RequestReview();
    });
}

void RateUsManager::Start() {
    // Without stored settings the count is 1 on each launch, so the automatic prompt never comes.
    int n = (storedSettings ? storedSettings->GetInt(TIMES_LAUNCHED_KEY, 0) : 0) + 1;
    if (storedSettings) storedSettings->SetInt(TIMES_LAUNCHED_KEY, n);
    lauchCount = n;
    if (n == 5 || n == 10) RequestReview();
}

void RateUsManager::RequestReview() { Kestrune::RateUs::RateUs::RequestReview(*this, reviewService); }

void RateUsManager::RemapReferences(const engine::core::ReferenceMap& map) { map.Remap(rateUsBtn); }

}  // namespace Tarvix::RateUsManager
