/*
 * Checks the pools that hand out damage texts and the short animation that ends with each text
 * returning to its pool. Waking the pool object fills a normal and a critical pool from their
 * templates. Showing a text takes one out, sets its words, colour and place, and lets it rise and
 * fade until it hides and goes back. Asking for more than were prepared creates further texts,
 * which then stay in the pool.
 */
#include <gtest/gtest.h>

#include "engine/core/LogCapture.h"
#include "engine/core/Random.h"
#include "kestrune/UI/DamageText/DamageText.h"
#include "kestrune/UI/DamageText/Utilities/DamageTextPooling.h"
#include "tests/kestrune/UI/UiSceneSupport.h"

namespace Kestrune::UI::Test {
namespace {

using engine::core::GameObject;
using engine::math::Color;
using engine::math::Vector3;
using Kestrune::UI::DamageText::Utilities::DamageTextPooling;

class DamageTextTest : public UiScene {
protected:
    GameObject& normalTemplate = TextTemplate("Damage Text", {0.2f, 0.3f, 0.4f, 1.0f});
    GameObject& criticalTemplate = TextTemplate("Critical Damage Text");
    GameObject& poolObject = UiObject("Damage Texts");
    DamageTextPooling* pooling = nullptr;

    void SetUp() override { Build(&normalTemplate); }

    // The object sleeps while the templates are assigned, since the pools are filled as it wakes.
    // A null normal template is allowed, for the fixture further down.
    void Build(GameObject* normal) {
        poolObject.SetActive(false);
        pooling = &poolObject.AddComponent<DamageTextPooling>();
        pooling->damageTextTemplate = engine::core::Ref(normal);
        pooling->criticalDamageTextTemplate = engine::core::Ref(&criticalTemplate);
        poolObject.SetActive(true);
    }

    int ActiveTexts() const {
        int n = 0;
        for (GameObject* o : poolObject.ChildObjects()) n += o->activeSelf() ? 1 : 0;
        return n;
    }
};

TEST_F(DamageTextTest, PoolsAreFilledInAdvanceAndTheTextsHideAtTheirFirstFrame) {
    EXPECT_EQ(pooling->IdleNormalTexts(), 10);
    EXPECT_EQ(pooling->IdleCriticalTexts(), 10);
    // Ten of each kind hang below the pool object before any frame has run. They are still active
    // then and hide in the first frame.
    EXPECT_EQ(poolObject.transform().childCount(), 20);
    loop.Step();
    EXPECT_EQ(ActiveTexts(), 0);
}

TEST_F(DamageTextTest, ATextRisesFadesAndGoesBackToItsOwnPool) {
    loop.Step();
    // Seeds the generator, draws the sideways drift to expect, then seeds it again so the first
    // text shown draws the same number. The normal text therefore has to be shown before the
    // critical one.
    engine::core::Random::init(21);
    float expectedX = engine::core::Random::range(-100.0f, 100.0f);
    engine::core::Random::init(21);
    const Vector3 hit{2.0f, 0.5f, -3.0f};
    auto* normal = pooling->ShowText(false, "-12", hit, Color(1.0f, 0.5f, 0.0f, 1.0f));
    auto* critical = pooling->ShowText(true, "-37", hit, Color(0.0f, 0.0f, 0.0f, 0.0f));
    ASSERT_NE(normal, nullptr);
    ASSERT_NE(critical, nullptr);
    EXPECT_EQ(pooling->IdleNormalTexts(), 9);
    EXPECT_EQ(pooling->IdleCriticalTexts(), 9);
    EXPECT_EQ(critical->gameObject().name(), "Critical Damage Text(Clone)");
    engine::ui::Text& normalWidget = *normal->text;
    EXPECT_EQ(normalWidget.text(), "-12");
    EXPECT_EQ(normalWidget.color(), Color(1.0f, 0.5f, 0.0f, 1.0f));
    EXPECT_EQ(critical->text->text(), "-37");
    EXPECT_EQ(critical->text->color(), Color(1, 1, 1, 1)) << "transparent black keeps the widget's colour";
    engine::math::Vector2 at = normal->gameObject().GetComponent<engine::ui::RectTransform>()->screenPosition();
    engine::math::Vector2 expectedAt = ScreenPointOf(hit);
    EXPECT_NEAR(at.x, expectedAt.x, 1e-2f);
    EXPECT_NEAR(at.y, expectedAt.y, 1e-2f);

    // Part way through the animation: the text is partly faded and has risen somewhat, short of
    // the full 150.
    loop.RunSeconds(0.25f);
    EXPECT_TRUE(normal->gameObject().activeSelf()) << "on-demand and pre-filled texts stay shown while animating";
    EXPECT_GT(normalWidget.alpha(), 0.0f);
    EXPECT_LT(normalWidget.alpha(), 1.0f);
    engine::math::Vector2 mid = normal->textTransform->anchoredPosition();
    EXPECT_GT(mid.y, 0.0f);
    EXPECT_LT(mid.y, 150.0f);

    // After 0.55 s in all the animation is over, and the end position and alpha can still be read
    // from the idle text.
    loop.RunSeconds(0.3f);
    EXPECT_FALSE(normal->gameObject().activeSelf());
    EXPECT_FALSE(critical->gameObject().activeSelf());
    EXPECT_EQ(pooling->IdleNormalTexts(), 10);
    EXPECT_EQ(pooling->IdleCriticalTexts(), 10);
    engine::math::Vector2 end = normal->textTransform->anchoredPosition();
    EXPECT_NEAR(end.x, expectedX, 1e-3f);
    EXPECT_NEAR(end.y, 150.0f, 1e-3f);
    EXPECT_EQ(normalWidget.alpha(), 0.0f);
}

TEST_F(DamageTextTest, TextsAreReusedAndReturningOneTwiceKeepsItOnce) {
    GameObject* first = pooling->GetNormalTextObject();
    pooling->ReturnObject(*first);
    // If the second return were kept, there would be 11 idle texts and the same object could be
    // handed out twice; the two fetches below would expose that.
    pooling->ReturnObject(*first);
    EXPECT_EQ(pooling->IdleNormalTexts(), 10);
    GameObject* again = pooling->GetNormalTextObject();
    GameObject* other = pooling->GetNormalTextObject();
    EXPECT_EQ(again, first) << "the last one back is the next one out";
    EXPECT_NE(other, first);
    EXPECT_TRUE(again->activeSelf());
}

TEST_F(DamageTextTest, TextsBeyondThePreparedOnesAreMadeAndShownAtOnce) {
    // Lets the prepared texts have their first frame, so that afterwards only the extra ones are
    // new.
    loop.Step();
    std::vector<DamageText::DamageText*> shown;
    for (int i = 0; i < 12; ++i) shown.push_back(pooling->ShowText(false, "-1", {0, 0, 0}, Color(1, 0, 0, 1)));
    EXPECT_EQ(poolObject.transform().childCount(), 22);
    // The first frame of the two texts made on demand, 20 + 2 = 22 children. They are already in
    // use, so they must not hide here as prepared ones do.
    loop.Step();
    for (auto* t : shown) EXPECT_TRUE(t->gameObject().activeSelf());
    loop.RunSeconds(0.6f);
    EXPECT_EQ(pooling->IdleNormalTexts(), 12);
}

// The log capture is a member, so it is in place before SetUp builds the pool and the error is
// raised.
class DamageTextWithoutTemplate : public DamageTextTest {
protected:
    engine::core::LogCapture log;
    void SetUp() override { Build(nullptr); }
};

TEST_F(DamageTextWithoutTemplate, PoolingIsSwitchedOffWithAnError) {
    EXPECT_TRUE(log.Contains(engine::core::LogLevel::Error, "Damage text template is missing on Damage Texts."));
    EXPECT_FALSE(poolObject.activeSelf());
    EXPECT_EQ(pooling->IdleCriticalTexts(), 0) << "built but never filled";
    EXPECT_EQ(pooling->GetNormalTextObject(), nullptr);
    // The critical pool is empty but its template is set, so a text is made on request; without a
    // template the normal side returns null.
    EXPECT_NE(pooling->GetCriticalTextObject(), nullptr);
}

}  // namespace
}  // namespace Kestrune::UI::Test
