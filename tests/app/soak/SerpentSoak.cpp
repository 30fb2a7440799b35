/*
 * Puts a serpent under random fire for many frames, clearing and respawning it at awkward moments,
 * and checks after each frame that segments, bars, texts and scene objects still agree. PlayFrame
 * acts and CheckFrame compares. Hooks on the serpent's and the segments' events record what
 * happened in the journal and in the tracked list, and also hit or clear from inside those events.
 * What comes next is passed between frames through the planned clear, the respawn frame, the next
 * stage and the new road flag. The soak's decisions come from a generator seeded by the case.
 */
#include "tests/app/soak/SerpentSoak.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/core/Random.h"
#include "kestrune/Health/View/HealthView.h"
#include "kestrune/UI/FloatingText/CanvasFollower.h"
#include "tarvix/Serpent/Controller/BodyPart.h"
#include "tarvix/Serpent/Controller/Segment.h"
#include "tarvix/Serpent/Model/SegmentShieldStrategy.h"

namespace Tarvix::App::Test {

using engine::core::GameObject;
using Serpent::Controller::BodyPart;
using Serpent::Controller::Segment;

namespace {

// How deep hits made inside events may nest (a hit inside an event raised by a hit ...).
constexpr int MOST_NESTED_HITS = 3;
// The last frames of a stage that has ended, before the field is cleared: hits go on meanwhile.
constexpr int MOST_FRAMES_BEFORE_CLEARING = 90;

int ActiveChildren(const GameObject& parent) {
    int n = 0;
    for (GameObject* child : parent.ChildObjects()) n += child->activeSelf() ? 1 : 0;
    return n;
}

int InactiveChildren(const GameObject& parent) {
    return static_cast<int>(parent.ChildObjects().size()) - ActiveChildren(parent);
}

// Compares by address: it asks whether this very segment is in the list, not one that looks like
// it.
bool Contains(const std::vector<SerpentSceneFixture::SegmentPtr>& list, const Segment* segment) {
    return std::any_of(list.begin(), list.end(), [segment](const auto& s) { return s.get() == segment; });
}

BodyPart* BodyPartOf(GameObject* object) { return object != nullptr ? object->GetComponent<BodyPart>() : nullptr; }

}  // namespace

// Two random sources are seeded: rng decides what the soak does, the engine's Random what the game
// draws for itself. The serpent's events are subscribed to once here, while the segments' hooks
// are renewed with every spawn.
SerpentSoak::SerpentSoak(const SoakCase& c) : soakCase(c), rng(static_cast<std::uint32_t>(c.seed)) {
    // The game's own draws start from a fixed state too, whatever ran before in this process.
    engine::core::Random::init(c.seed);
    f.BuildRoad(SerpentSceneFixture::FirstValidSeed(*f.game.pathGenerator, c.seed));
    f.config->MinSpeed = c.speed;
    f.config->MaxSpeed = c.speed + 4.0f;
    SubscribeToSerpent();
}

// Names all that is needed to find a failure again: the case with its seed, the frame, and the
// spawn, stage and road in play at that moment.
std::string SerpentSoak::Where() const {
    return "case (stage " + std::to_string(soakCase.stage) + ", seed " + std::to_string(soakCase.seed) + ") frame " +
           std::to_string(frame) + ", spawn " + std::to_string(coverage.spawns) + " (stage " + std::to_string(journal.stage) +
           ", road " + std::to_string(f.seed) + ")";
}

void SerpentSoak::Run() {
    SpawnStage(soakCase.stage);
    for (frame = 0; frame < soakCase.frames; ++frame) {
        PlayFrame();
        CheckFrame();
        if (testing::Test::HasFailure()) return;
    }
    // SpawnStage checks the journal of the spawn before it, so the last spawn of the run has to be
    // checked here.
    CheckSpawnJournal();
    ClearField();
    // One frame has to pass after the clearing, because the serpent's objects only go at the end
    // of a frame.
    f.Step();
    CheckFrame();
    DrainPools();
    if (testing::Test::HasFailure()) return;
    // The world goes with a serpent under fire, texts and bars on screen.
    SpawnStage(nextStage > 0 ? nextStage : soakCase.stage);
    hitRate = 0.6f;
    // The frame number runs on instead of starting over, since the planned clear, respawn and
    // interrupt are all kept as frame numbers.
    for (int last = frame + 120; frame < last && !testing::Test::HasFailure(); ++frame) {
        PlayFrame();
        CheckFrame();
    }
}

// ---- stages ---------------------------------------------------------------------------------------

void SerpentSoak::SubscribeToSerpent() {
    Serpent::Controller::SerpentController& serpent = f.serpent();
    serpentHooks.Add(serpent.OnSegmentDestroyed, [this] {
        // Events are stamped from one running counter, so CheckSpawnJournal can later tell in
        // which order the last destroyed event and the death came.
        journal.lastDestroyedAt = ++eventCount;
        ++journal.destroyed;
        ++coverage.segmentsDestroyed;
        EXPECT_LE(journal.destroyed, f.config->NumberOfSegments) << Where() << ": more segments destroyed than spawned";
        HitsInsideEvent(0.3f, 3);
        if (rng.Chance(0.02f)) ClearInsideEvent();
    });
    serpentHooks.Add(serpent.OnSerpentDie, [this](int segments) {
        journal.diedAt = ++eventCount;
        ++journal.died;
        ++coverage.wins;
        EXPECT_EQ(journal.died, 1) << Where() << ": the serpent died twice";
        EXPECT_EQ(journal.reachedEnd, 0) << Where() << ": the serpent died after it had reached the end";
        EXPECT_EQ(segments, f.config->NumberOfSegments) << Where();
        // Of 12 segments, 11 have been reported destroyed when the death arrives; the twelfth's
        // own event follows it.
        EXPECT_EQ(journal.destroyed, f.config->NumberOfSegments - 1)
            << Where() << ": the death comes with the last segment, before its destroyed event";
        // Planned before the hits and the clearing below: once a clear is planned,
        // ClearInsideEvent leaves the chosen next stage alone.
        PlanNextStage(true);
        HitsInsideEvent(0.5f, 4);
        // The field cleared at once, from inside the damage pass that killed the last segment.
        if (rng.Chance(0.25f)) ClearInsideEvent();
    });
    serpentHooks.Add(serpent.OnReachEnd, [this](int destroyed) {
        ++eventCount;
        ++journal.reachedEnd;
        ++coverage.losses;
        EXPECT_EQ(journal.reachedEnd, 1) << Where() << ": the serpent reached the end twice";
        EXPECT_EQ(destroyed, journal.destroyed) << Where();
        // A loss replays the same stage. Without this plan in place first, a clearing from inside
        // this event would move on to the next stage.
        PlanNextStage(false);
        // Effects already under way go on hitting the serpent at the player's feet.
        hitRate = 0.6f;
        HitsInsideEvent(0.3f, 3);
        if (rng.Chance(0.1f)) ClearInsideEvent();
    });
}

void SerpentSoak::SpawnStage(int stage) {
    // The old journal has to be checked before it is replaced further down.
    if (coverage.spawns > 0) CheckSpawnJournal();
    // Spawning over a serpent still on the road clears it first, as a new stage start does.
    if (inSpawn) ClearField();
    journal = SpawnJournal{};
    journal.stage = stage;
    // Draws 0 to 9: 0 to 3 plan a kill, 4 to 6 a loss, 7 to 9 an interruption. A serpent meant to
    // win is hit far less often, so that it can get to the end of the road.
    int plan = rng.Range(0, 10);
    journal.plan = plan < 4 ? Plan::Kill : plan < 7 ? Plan::Lose : Plan::Interrupt;
    hitRate = journal.plan == Plan::Lose ? 0.05f : 0.3f;
    interruptAt = frame + rng.Range(30, 600);
    f.Spawn(stage);
    ++coverage.spawns;
    inSpawn = true;
    // Comes after the spawn, as it hooks into the segments just made.
    TrackSegments();
}

// Takes the field away and cancels a planned clear. The segments are kept by shared pointer
// together with their health, so PlayFrame can check that later hits no longer change it. The
// hooks go before the serpent is destroyed, so nothing raised by the removal is booked as a death.
void SerpentSoak::ClearField() {
    // Segments just removed stay targets for the rest of this frame, as a skill that picked one would.
    for (const Tracked& t : tracked) {
        destroyedThisFrame.push_back(t.segment);
        cleared.push_back({t.segment, t.segment->HealthController()->Health()});
    }
    tracked.clear();
    segmentHooks.Clear();
    inSpawn = false;
    journal.clearAt = -1;
    f.serpent().DestroySerpent();
}

// Clears while an event is still being raised, with the game's own code further up the call stack.
// Hits nested in the same event may have cleared the field already, in which case nothing is left
// to do. The respawn waits for the next frame, so CheckFrame also sees the empty field.
void SerpentSoak::ClearInsideEvent() {
    if (!inSpawn) return;
    ++coverage.clearedInsideEvents;
    if (journal.clearAt < 0) nextStage = journal.stage + 1;
    ClearField();
    respawnAt = frame + 1;
}

// A win always decides the next stage, while a loss does so only if no clear is planned yet. The
// new road flag is only ever raised here, never lowered.
void SerpentSoak::PlanNextStage(bool won) {
    if (won) nextStage = journal.stage + 1;
    else if (journal.clearAt < 0) nextStage = journal.stage;
    newRoad = newRoad || won || rng.Chance(0.3f);
    // With frame 1000 and a draw of 12, the field is cleared at frame 1012. A draw of 0 takes
    // effect one frame later, because PlayFrame has already passed its test for this frame.
    if (journal.clearAt < 0) journal.clearAt = frame + rng.Range(0, MOST_FRAMES_BEFORE_CLEARING);
}

void SerpentSoak::TrackSegments() {
    tracked.clear();
    segmentHooks.Clear();
    for (const SegmentPtr& segment : f.Destroyable()) {
        tracked.push_back({segment});
        // The hook holds the segment weakly, so that a handler on its health doesn't keep the
        // segment itself alive.
        std::weak_ptr<Segment> weak = segment;
        auto& health = *segment->HealthController();
        segmentHooks.Add(health.OnDie(), [this, weak] {
            SegmentPtr s = weak.lock();
            if (!s) return;
            Tracked* t = Find(s.get());
            if (t == nullptr) return;
            EXPECT_FALSE(t->died) << Where() << ": a segment died twice";
            t->died = true;
            // Remembered at the moment of death, for CheckSegments to compare with in every later
            // frame.
            t->healthAtDeath = s->HealthController()->Health();
            // Makes the dead segment a possible target until the frame is over, which tests hits
            // that arrive too late.
            destroyedThisFrame.push_back(s);
        });
        // A hit inside the damage pass of another hit, or inside a defence's heal.
        segmentHooks.Add(health.OnTakeDamage(), [this](int) {
            HitsInsideEvent(0.05f, 2);
            if (rng.Chance(0.002f)) ClearInsideEvent();
        });
        segmentHooks.Add(health.OnHeal(), [this](int) {
            HitsInsideEvent(0.3f, 2);
            if (rng.Chance(0.01f)) ClearInsideEvent();
        });
    }
}

// The pointer is good only until the tracked list changes, which any clearing or spawn does.
// Returns null for a segment that isn't tracked.
SerpentSoak::Tracked* SerpentSoak::Find(const Segment* segment) {
    for (Tracked& t : tracked)
        if (t.segment.get() == segment) return &t;
    return nullptr;
}

// ---- one frame ------------------------------------------------------------------------------------

void SerpentSoak::PlayFrame() {
    if (journal.clearAt >= 0 && frame >= journal.clearAt) {
        ClearField();
        // In half of the cases the respawn falls on this very frame and the block below carries it
        // out at once; otherwise the field stays empty for 1 to 29 frames.
        respawnAt = frame + (rng.Chance(0.5f) ? 0 : rng.Range(1, 30));
    }
    if (respawnAt >= 0 && frame >= respawnAt) {
        respawnAt = -1;
        // The road is rebuilt only under an empty field. When the spawn itself has to clear a
        // serpent, the old road stays and the wish for a new one is dropped.
        if (newRoad && !inSpawn) f.BuildRoad(SerpentSceneFixture::FirstValidSeed(*f.game.pathGenerator, rng.Range(1, 100000)));
        newRoad = false;
        SpawnStage(nextStage);
    }

    // Now and then an area skill hits everything in reach with small amounts: more texts at once than a
    // pool keeps idle. Not while a serpent is meant to reach the end.
    bool sparing = journal.plan == Plan::Lose && journal.reachedEnd == 0;
    if (!sparing && rng.Chance(0.003f)) {
        int hits = rng.Range(60, 160);
        f.world.Post([this, hits] { RandomHits(hits, true); });
    }
    // Between frames, before the serpent moves.
    if (rng.Chance(hitRate * 0.3f)) RandomHits(rng.Range(1, 4), sparing);
    // Inside the frame, after the serpent has moved, where effects' calls and routines hit.
    if (rng.Chance(hitRate)) {
        int hits = rng.Range(1, 7);
        f.world.Post([this, hits, sparing] { RandomHits(hits, sparing); });
    }

    if (rng.Chance(0.005f)) {
        static constexpr float SCALES[] = {0.0f, 0.1f, 0.5f, 1.0f};
        // Values 0 to 3 pick a scale from the table and 4 takes a random one. A scale of 0 halts
        // game time, so the branch below ends the halt after about 20 frames on average.
        int pick = rng.Range(0, 5);
        f.world.SetTimeScale(pick < 4 ? SCALES[pick] : rng.Value());
    } else if (f.world.time().timeScale == 0.0f && rng.Chance(0.05f)) {
        f.world.SetTimeScale(1.0f);
    }

    f.Step();
    // Emptied only after the step, since hits posted into the frame may still pick from this list.
    destroyedThisFrame.clear();
    // Hits that still reach a cleared serpent's segments change nothing.
    for (const auto& [segment, health] : cleared)
        EXPECT_EQ(segment->HealthController()->Health(), health) << Where() << ": a cleared segment took damage";
    cleared.clear();
    coverage.mostTextsOnScreen = std::max(coverage.mostTextsOnScreen, ActiveChildren(f.scene.texts->gameObject()));
    coverage.mostBarsOnScreen = std::max(coverage.mostBarsOnScreen, ActiveChildren(f.scene.followerPool->gameObject()));

    // The field cleared in the middle of a stage, with texts and bars on screen: at once, or by the next
    // spawn itself.
    if (inSpawn && journal.plan == Plan::Interrupt && journal.clearAt < 0 && frame >= interruptAt) {
        ++coverage.clearedMidStage;
        nextStage = journal.stage + 1;
        newRoad = rng.Chance(0.5f);
        if (rng.Chance(0.7f)) ClearField();
        // Played out as a kill until the next spawn comes.
        journal.plan = Plan::Kill;
        respawnAt = frame + (rng.Chance(0.5f) ? 0 : rng.Range(1, 30));
    }
}

// The depth covers the whole batch, so events raised by its hits can see how deeply they are
// nested.
void SerpentSoak::RandomHits(int count, bool light) {
    ++depth;
    for (int i = 0; i < count; ++i) OneHit(light);
    --depth;
}

void SerpentSoak::HitsInsideEvent(float probability, int most) {
    // A posted batch runs at depth 1, hits in its events at depth 2 and hits in theirs at depth 3,
    // where it ends. Without the limit, hits and events could go on calling each other.
    if (depth >= MOST_NESTED_HITS || !rng.Chance(probability)) return;
    RandomHits(rng.Range(1, most + 1));
}

SerpentSoak::SegmentPtr SerpentSoak::PickSegment() {
    Serpent::Model::SerpentModel* model = f.serpent().model();
    if (model == nullptr) return nullptr;
    // Out of 100 draws, 15 aim at a segment destroyed in this frame, 10 at one that can't be
    // removed, 20 leave the choice to the game and 55 take any visible one. If a list is empty the
    // draw falls through: a 7 with nothing destroyed tries the segments that can't be removed
    // next.
    int roll = rng.Range(0, 100);
    if (roll < 15 && !destroyedThisFrame.empty())
        return destroyedThisFrame[static_cast<std::size_t>(rng.Range(0, static_cast<int>(destroyedThisFrame.size())))];
    if (roll < 25 && !model->NonRemovableSegments.empty()) {
        const auto& fixed = model->NonRemovableSegments;
        return fixed[static_cast<std::size_t>(rng.Range(0, static_cast<int>(fixed.size())))];
    }
    // As skills pick their targets, with the game's own draws.
    if (roll < 45) return f.serpent().GetRandomVisibleSegment();
    std::vector<SegmentPtr> visible = model->VisibleSegments.ToList();
    if (visible.empty()) return nullptr;
    return visible[static_cast<std::size_t>(rng.Range(0, static_cast<int>(visible.size())))];
}

void SerpentSoak::OneHit(bool light) {
    SegmentPtr segment = PickSegment();
    if (!segment) return;
    std::vector<GameObject*> parts = segment->BodyParts();
    if (parts.empty()) return;
    // Mostly chip damage, some heavy hits, a few that kill outright, and now and then a hit the damage
    // calculation brought down to 0.
    int damage = 0;
    if (light) {
        damage = rng.Range(1, 4);
    } else {
        // 60 in 100 hits do 1 to 29 damage, 30 do 30 to 149, 5 do the remaining health plus 0 to
        // 19 (40 to 59 for a health of 40), 3 do a million, and the last 2 keep the 0.
        int roll = rng.Range(0, 100);
        const auto& health = segment->HealthController();
        if (roll < 60) damage = rng.Range(1, 30);
        else if (roll < 90) damage = rng.Range(30, 150);
        else if (roll < 95) damage = (health ? health->Health() : 100) + rng.Range(0, 20);
        else if (roll < 98) damage = 1000000;
    }
    auto result = SerpentSceneFixture::Hit(damage, rng.Chance(0.3f));
    // One skill use may hit several body parts of the segment with the same result.
    int targets = rng.Chance(0.2f) ? rng.Range(2, 4) : 1;
    for (int i = 0; i < targets; ++i) {
        GameObject* part = parts[static_cast<std::size_t>(rng.Range(0, static_cast<int>(parts.size())))];
        // The object may have gone with an earlier hit of this use: re-read the segment's living body parts.
        std::vector<GameObject*> alive = segment->BodyParts();
        // The pointer may be stale by now, so it is only compared by address and not followed
        // until it is found among the living parts.
        if (std::find(alive.begin(), alive.end(), part) == alive.end()) continue;
        if (BodyPart* bodyPart = BodyPartOf(part)) bodyPart->TakeDamage(*result);
    }
}

// ---- checks ---------------------------------------------------------------------------------------

void SerpentSoak::CheckFrame() {
    CheckSegments();
    CheckFollowers();
    CheckTexts();
    CheckSerpentObjects();
}

// A spawn may end without death or arrival, as when it is interrupted, so the counts have upper
// limits only. The full destroyed count is required only after a death: with the death stamped 40,
// the last destroyed event has to be 41 or later.
void SerpentSoak::CheckSpawnJournal() const {
    EXPECT_LE(journal.died, 1) << Where();
    EXPECT_LE(journal.reachedEnd, 1) << Where();
    if (journal.died == 1) {
        EXPECT_EQ(journal.destroyed, f.config->NumberOfSegments) << Where() << ": the last segment's destroyed event is missing";
        EXPECT_LT(journal.diedAt, journal.lastDestroyedAt) << Where() << ": the death must come before the last destroyed event";
    }
}

// Checks each segment tracked since the spawn, including those that have left the serpent. A
// living one must still be in it. A dead one must have let go of its object, body parts, bar and
// defence, unless it is the last one of a dead serpent.
void SerpentSoak::CheckSegments() {
    Serpent::Model::SerpentModel* model = f.serpent().model();
    ASSERT_NE(model, nullptr);
    if (!inSpawn) {
        EXPECT_TRUE(model->SerpentSegments.empty()) << Where() << ": a cleared field holds segments";
        return;
    }
    const std::vector<SegmentPtr> inSerpent = f.Destroyable();
    for (const Tracked& t : tracked) {
        const Segment& s = *t.segment;
        const auto& health = s.HealthController();
        ASSERT_TRUE(health) << Where();
        bool present = Contains(inSerpent, &s);
        EXPECT_GE(health->MaxHealth(), 1) << Where();
        EXPECT_LE(health->Health(), health->MaxHealth()) << Where() << ": health above its maximum";
        if (health->Health() > 0) {
            EXPECT_FALSE(t.died) << Where() << ": a dead segment came back to life";
            EXPECT_TRUE(present) << Where() << ": a living segment left the serpent";
            continue;
        }
        // A killing hit may leave the health below 0; after that it never changes.
        EXPECT_TRUE(t.died) << Where() << ": health gone without a death";
        EXPECT_EQ(health->Health(), t.healthAtDeath) << Where() << ": a dead segment's health changed";
        if (present) {
            EXPECT_TRUE(model->IsSerpentDead() && inSerpent.size() == 1)
                << Where() << ": only the serpent's last segment stays on the road dead";
        } else {
            EXPECT_EQ(s.SerpentObject(), nullptr) << Where() << ": a destroyed segment's object outlived its frame";
            EXPECT_TRUE(s.BodyParts().empty()) << Where() << ": a destroyed segment's body parts outlived its frame";
            EXPECT_FALSE(s.SegmentView().HasHealthText()) << Where() << ": a destroyed segment keeps its health bar";
            EXPECT_EQ(s.SegmentDamageStrategy(), nullptr) << Where() << ": a destroyed segment keeps its defence";
        }
    }
    for (const SegmentPtr& visible : model->VisibleSegments.ToList()) {
        EXPECT_TRUE(Contains(inSerpent, visible.get())) << Where() << ": a visible segment is not a destroyable one";
        EXPECT_TRUE(visible->IsVisible()) << Where();
        EXPECT_TRUE(visible->HealthController()->Health() > 0 || model->IsSerpentDead())
            << Where() << ": a dead segment is still a target";
    }
    // The last segment is reported destroyed but stays in the model. After a full kill of 12
    // segments the model has removed 11, and this adds the missing one.
    int lastOnRoad = model->IsSerpentDead() ? 1 : 0;
    EXPECT_EQ(journal.destroyed, model->RemovedSegments() + lastOnRoad) << Where();
}

// Gathers the bars that segments hold, checks each against its owner, and then compares their
// number with the bars active on the panel.
void SerpentSoak::CheckFollowers() const {
    const GameObject& panel = f.scene.followerPool->gameObject();
    const std::string healthName = f.templates.healthFollower->name();
    const std::string shieldName = f.templates.shieldFollower->name();
    struct Held {
        GameObject* bar;
        const Segment* owner;
        bool health;
    };
    std::vector<Held> held;
    for (const SegmentPtr& s : f.serpent().model()->SerpentSegments) {
        if (!s) continue;
        if (GameObject* bar = s->SegmentView().HealthText()) held.push_back({bar, s.get(), true});
        // Any other defence, or none, fails the cast and so adds no shield bar.
        if (auto* shield = dynamic_cast<Serpent::Model::SegmentShieldStrategy*>(s->SegmentDamageStrategy()))
            if (GameObject* bar = shield->shieldFollower()) held.push_back({bar, s.get(), false});
    }
    std::set<const GameObject*> distinct;
    for (const Held& h : held) {
        EXPECT_TRUE(distinct.insert(h.bar).second) << Where() << ": one bar is held twice";
        EXPECT_TRUE(h.bar->activeSelf()) << Where() << ": a held bar is not on screen";
        EXPECT_EQ(h.bar->transform().parent(), &panel.transform()) << Where();
        // A bar is named after its template with a suffix, so the name tells whether a health bar
        // was handed out as a shield bar or the other way round.
        EXPECT_EQ(h.bar->name(), (h.health ? healthName : shieldName) + "(Clone)") << Where();
        auto* follower = h.bar->GetComponent<Kestrune::UI::FloatingText::CanvasFollower>();
        ASSERT_NE(follower, nullptr) << Where();
        std::vector<GameObject*> parts = h.owner->BodyParts();
        bool followsOwner = follower->target() != nullptr &&
                            std::find(parts.begin(), parts.end(), &follower->target()->gameObject()) != parts.end();
        EXPECT_TRUE(followsOwner) << Where() << ": a bar follows something other than its segment";
        if (!h.health) continue;
        auto* view = h.bar->GetComponentInChildren<Kestrune::Health::View::HealthView>(true);
        ASSERT_NE(view, nullptr) << Where();
        EXPECT_EQ(view->controller(), h.owner->HealthController()) << Where() << ": a health bar shows another health";
        EXPECT_EQ(view->healthText->text(), std::to_string(h.owner->HealthController()->Health()))
            << Where() << ": a health bar shows a stale number";
    }
    // The held bars were shown above to be distinct, active and on this panel, so a higher count
    // here means a bar without an owner: 7 held and 8 active leave one over.
    EXPECT_EQ(ActiveChildren(panel), static_cast<int>(held.size())) << Where() << ": a bar on screen has no owner";
    EXPECT_EQ(InactiveChildren(panel),
              f.scene.followerPool->IdleFollowers(healthName) + f.scene.followerPool->IdleFollowers(shieldName))
        << Where() << ": an idle bar is missing from its pool or in it twice";
}

// Texts may be on screen in any frame, so only the idle ones are compared here. DrainPools checks
// that the active ones go away in the end.
void SerpentSoak::CheckTexts() const {
    const GameObject& panel = f.scene.texts->gameObject();
    const auto& texts = *f.scene.texts;
    EXPECT_EQ(InactiveChildren(panel), texts.IdleNormalTexts() + texts.IdleCriticalTexts())
        << Where() << ": an idle text is missing from its pool or in it twice";
    EXPECT_LE(texts.IdleNormalTexts(), texts.MAX_IDLE_TEXTS) << Where();
    EXPECT_LE(texts.IdleCriticalTexts(), texts.MAX_IDLE_TEXTS) << Where();
}

void SerpentSoak::CheckSerpentObjects() const {
    const auto& segments = f.serpent().model()->SerpentSegments;
    auto present = std::count_if(segments.begin(), segments.end(), [](const SegmentPtr& s) { return s != nullptr; });
    // Objects of a serpent cleared between frames go at the end of the next one.
    std::vector<GameObject*> objects = f.serpent().gameObject().ChildObjects();
    // Objects already marked for destruction are left out, as their segments have gone from the
    // model before them.
    auto staying = std::count_if(objects.begin(), objects.end(), [](GameObject* o) { return !o->IsDestroyPending(); });
    EXPECT_EQ(staying, present) << Where() << ": the serpent's objects and its segments differ";
}

// Expects a cleared field, so that any bar still active is one too many. The time scale is set
// first: a random scale of 0 may be in force, and the texts wouldn't fade while the second passes.
void SerpentSoak::DrainPools() {
    f.world.SetTimeScale(1.0f);
    f.RunSeconds(1.0f);
    GameObject& textPanel = f.scene.texts->gameObject();
    GameObject& barPanel = f.scene.followerPool->gameObject();
    EXPECT_EQ(ActiveChildren(textPanel), 0) << Where() << ": a text never went back to its pool";
    EXPECT_EQ(ActiveChildren(barPanel), 0) << Where() << ": a bar outlived its segment";

    // Every idle object comes out once, and nothing new has to be made for it.
    auto drain = [this](GameObject& panel, int idle, auto take, auto giveBack) {
        const std::size_t made = panel.ChildObjects().size();
        std::set<GameObject*> out;
        for (int i = 0; i < idle; ++i) {
            GameObject* object = take();
            ASSERT_NE(object, nullptr) << Where();
            EXPECT_TRUE(out.insert(object).second) << Where() << ": an idle object was in its pool twice";
            EXPECT_EQ(object->transform().parent(), &panel.transform()) << Where();
        }
        EXPECT_EQ(panel.ChildObjects().size(), made) << Where() << ": the pool had to make objects it claimed idle";
        // Handed back only once all are out; returned one by one, the same object could be taken
        // again and look like a duplicate.
        for (GameObject* object : out) giveBack(*object);
    };
    auto& texts = *f.scene.texts;
    drain(textPanel, texts.IdleNormalTexts(), [&] { return texts.GetNormalTextObject(); },
          [&](GameObject& o) { texts.ReturnObject(o); });
    drain(textPanel, texts.IdleCriticalTexts(), [&] { return texts.GetCriticalTextObject(); },
          [&](GameObject& o) { texts.ReturnObject(o); });
    auto& bars = *f.scene.followerPool;
    for (GameObject* barTemplate : {f.templates.healthFollower.get(), f.templates.shieldFollower.get()}) {
        // The bars are taken without a target, since only the pool's bookkeeping is tested here.
        drain(barPanel, bars.IdleFollowers(barTemplate->name()),
              [&] { return bars.GetFollowerObject(barTemplate, nullptr); },
              [&](GameObject& o) { bars.ReturnFollowerObject(o); });
    }
    // After one more frame the usual checks must hold again, which shows that every object handed
    // back is idle and counted once.
    f.Step();
    CheckTexts();
    CheckFollowers();
}

}  // namespace Tarvix::App::Test
