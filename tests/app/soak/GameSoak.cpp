/*
 * Plays the headless game stage by stage and looks for anything a stage leaves behind. Run plays
 * one stage, Rest steps the menu until the pools are quiet, and CheckPools compares what hangs
 * under each pool with what the pool itself counts as idle. Rest has to come first, because the
 * checks expect no active object. Only then does Run measure objects and heap: warm-up stages set
 * the baselines in the report, and later stages are held against them.
 */
#include "tests/app/soak/GameSoak.h"

#include <gtest/gtest.h>
#include <malloc.h>

#include <algorithm>
#include <set>

#include "tarvix/AssetSpawner/AssetGenerator.h"
#include "tarvix/Effects/Controller/DamageOnTargetController.h"
#include "tarvix/Effects/Controller/DamageProjectile.h"

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer's runtime keeps its own heap; it counts what is in use there.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace Tarvix::App::Test {

using engine::core::GameObject;

namespace {

// Looks at direct children only, each by its own active flag, so a pooled object made of several
// parts counts once.
int ActiveChildren(const GameObject& parent) {
    const auto children = parent.ChildObjects();
    return static_cast<int>(std::count_if(children.begin(), children.end(), [](const GameObject* o) { return o->activeSelf(); }));
}

int InactiveChildren(const GameObject& parent) {
    return static_cast<int>(parent.ChildObjects().size()) - ActiveChildren(parent);
}

}  // namespace

// Counts allocated bytes and not the size of the process, so freed memory that the allocator keeps
// for reuse doesn't pass for growth.
std::int64_t GameSoak::HeapInUse() {
#if defined(__SANITIZE_ADDRESS__)
    return static_cast<std::int64_t>(__sanitizer_get_current_allocated_bytes());
#else
    return static_cast<std::int64_t>(mallinfo2().uordblks);
#endif
}

GameSoak::GameSoak(const std::filesystem::path& dataFolder, const Options& soakOptions) : options(soakOptions) {
    GameOptions game;
    game.headless = true;
    game.dataDir = dataFolder.string();
    game.stages = options.stages;
    game.autoplay.cards = options.cards;
    game.autoplay.upgrades = options.upgrades;
    // A fixed seed keeps the autoplayer's random draws the same from run to run, so a failing
    // stage can be met again.
    game.autoplay.seed = 7;
    // The local options hide the member of the same name, hence the explicit this.
    this->game = std::make_unique<HeadlessGame>(game);
}

// Templates are counted along with the loaded scenes, so an object left behind among the templates
// shows up as well.
std::size_t GameSoak::LiveObjects() {
    engine::core::World& world = game->World().world;
    std::size_t n = world.Templates().ObjectCount();
    for (engine::core::Scene* scene : world.LoadedScenes()) n += scene->ObjectCount();
    return n;
}

std::size_t GameSoak::PooledAndRoadObjects() {
    GameWorld& w = game->World();
    std::size_t n = 0;
    auto under = [](const GameObject& holder) {
        // Inactive objects are included, and the holder's own transform is taken off again. Three
        // pooled bars of two objects each give 7 transforms and count as 6.
        return holder.GetComponentsInChildren<engine::core::Transform>(true).size() - 1;
    };
    // None of these holders may sit below another one, or its objects would be subtracted twice in
    // Run.
    for (const GameObject* holder :
         {&w.combat.effectsPool->gameObject(), &w.combat.particlesPool->gameObject(), &w.combat.projectilePool->gameObject(),
          &w.serpentScene.texts->gameObject(), &w.serpentScene.followerPool->gameObject(),
          w.game.pathGenerator->PathFolder.get()})
        n += under(*holder);
    if (const auto* props = w.world.FindObjectOfType<AssetGenerator>()) n += under(props->gameObject());
    return n;
}

void GameSoak::Rest() {
    // The player looks at the menu while what the stage set off ends by itself: projectiles run out of their
    // lifetime, a wave runs to the start of the road, bursts end, texts fade, the record's saves are answered.
    // Twenty seconds is longer than any of them lasts.
    GameWorld& w = game->World();
    const GameObject* holders[] = {&w.combat.effectsPool->gameObject(), &w.combat.particlesPool->gameObject(),
                                   &w.combat.projectilePool->gameObject(), &w.serpentScene.texts->gameObject(),
                                   &w.serpentScene.followerPool->gameObject()};
    auto busy = [&] {
        return std::any_of(std::begin(holders), std::end(holders), [](const GameObject* h) { return ActiveChildren(*h) > 0; });
    };
    // Plays at least 60 frames even if nothing is active at first, and at most 1200. Running into
    // the limit isn't a failure here: CheckPools then reports whatever is still active.
    for (int frame = 0; frame < 60 * 20 && (frame < 60 || busy()); ++frame) w.loop.Step();
    w.FinishPendingSaves();
}

// Uses non-fatal checks throughout, so one call reports every pool that is off; Run stops
// afterwards. Comparing inactive children with idle counts works both ways: with 5 inactive
// children, an idle count of 4 means one was never handed back, and 6 means one was handed back
// twice.
void GameSoak::CheckPools(const std::string& where) {
    GameWorld& w = game->World();
    const CombatScene& combat = w.combat;
    const SerpentScene& serpent = w.serpentScene;

    EXPECT_TRUE(serpent.serpent->gameObject().ChildObjects().empty()) << where << ": the serpent outlived its stage";

    // Effects and bursts: every copy is under its pool, idle, and counted idle once.
    const GameObject& effects = combat.effectsPool->gameObject();
    std::size_t idleEffects = 0, idleBursts = 0;
    std::set<const GameObject*> bursts;
    for (const auto& skill : w.content.combat.skills.skills) {
        const GameObject* effect = skill->skillTemplate.get();
        if (effect == nullptr) continue;
        idleEffects += combat.effectsPool->IdleCount(*effect);
        // The burst's template is found through the component that triggers it. An effect with
        // neither component adds nothing to the burst count.
        const GameObject* burst = nullptr;
        if (auto* strike = effect->GetComponent<Effects::Controller::DamageOnTargetController>()) burst = strike->hitEffectVFX.get();
        if (auto* shot = effect->GetComponent<Effects::Controller::DamageProjectile>()) burst = shot->hitEffectVFX.get();
        // Skills may share a burst template, so each template is counted once. Otherwise 4 idle
        // bursts shared by two skills would add up to 8.
        if (burst != nullptr && bursts.insert(burst).second) idleBursts += combat.particlesPool->IdleCount(*burst);
    }
    EXPECT_EQ(ActiveChildren(effects), 0) << where << ": an effect was left on the field:" << [&] {
        std::string names;
        for (const GameObject* o : effects.ChildObjects())
            if (o->activeSelf()) names += " " + o->name();
        return names;
    }();
    EXPECT_EQ(static_cast<std::size_t>(InactiveChildren(effects)), idleEffects) << where << ": an idle effect is missing from its pool";
    const GameObject& particles = combat.particlesPool->gameObject();
    EXPECT_EQ(combat.particlesPool->PendingReturns(), 0u) << where;
    EXPECT_EQ(ActiveChildren(particles), 0) << where << ": a burst was left playing";
    EXPECT_EQ(static_cast<std::size_t>(InactiveChildren(particles)), idleBursts) << where << ": an idle burst is missing from its pool";
    EXPECT_EQ(ActiveChildren(combat.projectilePool->gameObject()), 0) << where << ": a projectile was left flying";

    // Floating texts and bars: none on screen, every idle one in its pool once.
    const auto& texts = *serpent.texts;
    EXPECT_EQ(ActiveChildren(texts.gameObject()), 0) << where << ": a text never went back to its pool";
    EXPECT_EQ(InactiveChildren(texts.gameObject()), texts.IdleNormalTexts() + texts.IdleCriticalTexts()) << where;
    const auto& bars = *serpent.followerPool;
    EXPECT_EQ(ActiveChildren(bars.gameObject()), 0) << where << ": a bar outlived its segment";
    EXPECT_EQ(InactiveChildren(bars.gameObject()),
              bars.IdleFollowers(w.templates.healthFollower->name()) + bars.IdleFollowers(w.templates.shieldFollower->name()))
        << where;

    // Voices: at rest only the menu's soundtrack plays (and one still fading out).
    const auto& audio = *w.shell.audioManager;
    const auto& voices = audio.AudioSources();
    const auto inUse = std::count_if(voices.begin(), voices.end(), [&](const auto& v) { return audio.IsInUse(v); });
    EXPECT_GE(inUse, 1) << where << ": the menu's soundtrack is not playing";
    EXPECT_LE(inUse, 2) << where << ": a sound never went back to its pool";
}

void GameSoak::Run() {
    int played = 0;
    bool more = true;
    while (more && played < options.stages) {
        std::optional<StageResult> stage;
        // Asks for a single stage per call, so the loop gets control back in between to rest and
        // measure. The callback only keeps the result for the report.
        more = game->Play(1, [&](const StageResult& result) {
            stage = result;
            return true;
        });
        ASSERT_TRUE(more) << "the autoplayer did not finish stage " << played + 1 << " in time";
        ASSERT_TRUE(stage);
        ++played;
        report.stages = played;
        (stage->won ? report.wins : report.losses) += 1;
        report.highestStage = std::max(report.highestStage, stage->stage);
        Rest();
        const std::string where = "after stage " + std::to_string(played) + " (stage " + std::to_string(stage->stage) + ")";
        CheckPools(where);
        // Stops at the first stage that fails, since later stages would mostly repeat the same
        // message.
        if (testing::Test::HasFatalFailure() || testing::Test::HasNonfatalFailure()) return;
        const std::size_t pooled = PooledAndRoadObjects();
        // With 900 live objects, 250 of them pooled or on the road, 650 are left to compare.
        const std::size_t objects = LiveObjects() - pooled;
        const std::int64_t heap = HeapInUse();
        report.mostPooled = std::max(report.mostPooled, pooled);
        if (played <= options.warmUpStages) {
            // The object baseline is the last warm-up stage's count, as it has to match exactly
            // later. The heap baseline is the highest value seen, as it is only an upper limit.
            report.warmUpObjects = objects;
            report.warmUpHeap = std::max(report.warmUpHeap, heap);
            continue;
        }
        report.mostObjectsAfter = std::max(report.mostObjectsAfter, objects);
        // Zero stands for no value yet; without this case the minimum would stay 0 for good.
        report.fewestObjectsAfter = report.fewestObjectsAfter == 0 ? objects : std::min(report.fewestObjectsAfter, objects);
        report.mostHeapAfter = std::max(report.mostHeapAfter, heap);
        EXPECT_EQ(objects, report.warmUpObjects) << where << ": objects outside the pools and the road came or went";
        // With the default slack of 524288 bytes and a warm-up peak of 30000000, up to 30524288
        // bytes pass.
        EXPECT_LE(heap, report.warmUpHeap + options.heapSlackBytes) << where << ": the heap keeps growing";
        if (testing::Test::HasNonfatalFailure()) return;
    }
    EXPECT_EQ(log.Count(engine::core::LogLevel::Error), 0) << "errors were logged; the first: "
                                                          << [&] {
                                                                 for (const auto& e : log.entries())
                                                                     if (e.level == engine::core::LogLevel::Error) return e.message;
                                                                 return std::string();
                                                             }();
}

}  // namespace Tarvix::App::Test
