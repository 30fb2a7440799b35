/*
 * Keeps the end panels' charts in step with the damage meter from a stage's end until the next one
 * is played. The serpent's death or its reaching the end starts this: the charts are filled and,
 * with reduced motion, the visible panel's tweens are ended. After that each update compares the
 * meter's totals with those last drawn and fills again when they differ. Filling serves the win
 * and the lose chart alike, whichever panel is up.
 */
#include "app/scenes/EndPanelReport.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ReferenceMap.h"
#include "engine/core/World.h"
#include "engine/tween/TweenManager.h"

namespace Tarvix::App {

// Leaves out the subscriptions, whose handlers capture the other object, and the stage state. A
// copy therefore starts idle and subscribes for itself when it is enabled. A new public field has
// to be added here by hand.
EndPanelReport::EndPanelReport(const EndPanelReport& other)
    : Component(other), serpent(other.serpent), gameController(other.gameController), practice(other.practice),
      accessibility(other.accessibility), winPanel(other.winPanel), losePanel(other.losePanel), winChart(other.winChart),
      loseChart(other.loseChart), meter(other.meter), damageTypes(other.damageTypes), skills(other.skills), look(other.look) {}

void EndPanelReport::OnEnable() {
    // The serpent has to be set before this component is enabled: with none, nothing is subscribed
    // until the next enable.
    if (auto* snake = serpent.get()) {
        subscriptions_.Add(snake->OnSerpentDie, [this](int) { StageEnded(); });
        subscriptions_.Add(snake->OnReachEnd, [this](int) { StageEnded(); });
    }
}

// Without this, enabling again would add a second pair of handlers beside the first.
void EndPanelReport::OnDisable() { subscriptions_.Clear(); }

void EndPanelReport::Update() {
    if (!ended_ || meter == nullptr) return;
    const auto* flow = gameController.get();
    // The next stage is under way: its hits are not this panel's.
    if (flow != nullptr && flow->IsPlaying()) {
        ended_ = false;
        return;
    }
    // Redraws only on a change, so an idle panel costs two comparisons a frame instead of a sort
    // and new texts.
    if (meter->TotalDamage() != filledDamage_ || meter->Kills() != filledKills_) Fill();
}

void EndPanelReport::StageEnded() {
    // Later ends of the same stage (a last kill under the lose panel) only bring the figures up to date.
    ended_ = true;
    Fill();
    const auto* a11y = accessibility.get();
    // Without accessibility settings the panels move as usual.
    if (a11y == nullptr || !a11y->ReducedMotion()) return;
    // Blocking raycasts marks the panel that is up; the other is skipped. This relies on the panel
    // having been put up before the event gets here.
    for (auto* panel : {winPanel.get(), losePanel.get()})
        if (panel != nullptr && panel->canvasGroup && panel->canvasGroup->blocksRaycasts()) HoldStill(*panel);
}

void EndPanelReport::HoldStill(Game::View::EndGameAnimation& panel) {
    auto& tweens = world().System<engine::tween::TweenManager>();
    // Completed at once: each element is where its tween would have left it. The fade stays: it does not move.
    for (const auto* element : {&panel.title, &panel.reward, &panel.rewardTitle, &panel.rewardText, &panel.adButton, &panel.skipButton})
        if (engine::ui::RectTransform* rect = element->get()) {
            // Tweens may be registered on the rect or on its transform, so both are ended. True
            // completes them, which leaves the element at its final place.
            tweens.Kill(rect, true);
            tweens.Kill(&rect->transform(), true);
        }
    if (engine::ui::RectTransform* rays = panel.godRays.get()) {
        // False drops the rays' tweens where they happen to be, so scale and rotation are then set
        // by hand to full size and upright.
        tweens.Kill(rays, false);
        tweens.Kill(&rays->transform(), false);
        rays->SetLocalScale({1.0f, 1.0f, 1.0f});
        rays->SetLocalRotation(engine::math::Quaternion::identity());
    }
}

std::string EndPanelReport::ValueText(const DamageMeter::Line& line) {
    // Rounded to the nearest whole percent, halves upwards: a share of 0.125 reads as 13%.
    const long long percent = std::llround(line.CritShare() * 100.0);
    return std::to_string(line.damage) + "  " + std::to_string(percent) + "% crit  " + std::to_string(line.kills) +
           (line.kills == 1 ? " kill" : " kills");
}

void EndPanelReport::Fill() {
    if (meter != nullptr) {
        // Noted on each fill, including the one at the stage's end, so that Update fills again
        // only for something newer.
        filledDamage_ = meter->TotalDamage();
        filledKills_ = meter->Kills();
    }
    const bool practising = practice && practice->IsPracticing();
    FillChart(winChart, practising);
    FillChart(loseChart, practising);
    // A practice pays nothing: no reward to show and no video to multiply it.
    for (auto* panel : {winPanel.get(), losePanel.get()}) {
        if (panel == nullptr) continue;
        // Set both ways, so the reward and the video button come back on the first real stage
        // after a practice.
        for (const auto* element : {&panel->rewardTitle, &panel->reward, &panel->adButton})
            if (engine::ui::RectTransform* rect = element->get()) rect->gameObject().SetActive(!practising);
    }
}

void EndPanelReport::FillChart(DamageChart& chart, bool practising) {
    if (auto* banner = chart.practiceBanner.get()) banner->SetActive(practising);
    // Without a meter the banner is still right, but the rows stay as they were.
    if (meter == nullptr) return;
    const std::vector<DamageMeter::Line>& lines = meter->Report().Lines();
    // Holds indices and not lines, because a line's index also finds its skill in the skills list.
    // That list must therefore be in the order the meter was given. Damages of 0, 300 and 664 give
    // the order 2, 1.
    std::vector<std::size_t> order;
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (lines[i].damage > 0) order.push_back(i);
    // Best first; equals in skill order, so the chart never reorders itself between two looks.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return lines[a].damage > lines[b].damage; });
    // Skills without damage were left out above, so this is at least 1 and the division for the
    // bars cannot be by zero.
    const std::int64_t best = order.empty() ? 1 : lines[order.front()].damage;
    // The chart shows no more skills than it has rows, and its background shrinks to the rows in
    // use.
    const std::size_t shown = std::min(order.size(), chart.rows.size());
    if (engine::core::GameObject* root = chart.root.get()) {
        root->SetActive(shown > 0);
        if (auto* rect = root->GetComponent<engine::ui::RectTransform>())
            rect->SetSizeDelta({EndGameScreenBuilder::CHART_WIDTH,
                                EndGameScreenBuilder::CHART_ROW * static_cast<float>(shown) + 2 * EndGameScreenBuilder::CHART_PADDING});
    }
    const AccessibilityLook* seen = look.get();
    const bool safe = seen != nullptr && seen->SafePaletteOn();
    for (std::size_t row = 0; row < chart.rows.size(); ++row) {
        DamageChart::Row& r = chart.rows[row];
        engine::core::GameObject* root = r.root.get();
        if (root == nullptr) continue;
        // Rows left over are hidden and otherwise untouched, so they may still hold an earlier
        // stage's content.
        root->SetActive(row < order.size());
        if (row >= order.size()) continue;
        const std::size_t index = order[row];
        const DamageMeter::Line& line = lines[index];
        // An index beyond the skills list gives no skill: the row then shows a white bar and its
        // figures, without a letter, and the icon is not changed.
        const Player::Skill::Model::SkillBase* skill = index < skills.size() ? skills[index].get() : nullptr;
        engine::math::Color colour{1, 1, 1, 1};
        std::string letter;
        if (skill != nullptr && skill->damageTypeStrategy) {
            colour = skill->damageTypeStrategy->DamageColor();
            // Below zero means the colour matches no known kind, or there is no look to ask. The
            // skill's own colour then stays and no letter is shown.
            const int kind = seen != nullptr ? seen->KindOf(colour) : -1;
            if (kind >= 0) {
                colour = seen->ColourOf(kind);
                if (safe) letter = std::string(1, seen->safePalette->DamageType(static_cast<Accessibility::Enum::DamageKind>(kind)).letter);
            }
        }
        // The skill's own picture; its damage type's colour is on the bar and the letter chip.
        if (auto* icon = r.icon.get(); icon != nullptr && skill != nullptr) icon->SetSprite(skill->Sprite());
        if (auto* text = r.letter.get()) {
            text->SetText(letter);
            // The chip is the letter's parent object; it is hidden with an empty letter so that no
            // blank badge remains.
            if (auto* chip = text->transform().parent()) chip->gameObject().SetActive(!letter.empty());
        }
        if (auto* fill = r.fill.get()) {
            fill->SetColor(colour);
            // The bar's right edge as a fraction of its parent: 300 against a best of 664 gives
            // about 0.45. The lower limit keeps a sliver visible for tiny shares, so 1 of 664 is
            // drawn at 0.04.
            const float share = static_cast<float>(static_cast<double>(line.damage) / static_cast<double>(best));
            if (auto* rect = fill->rectTransform()) rect->SetAnchorMax({std::clamp(share, 0.04f, 1.0f), 1.0f});
        }
        if (auto* value = r.value.get()) value->SetText(ValueText(line));
    }
}

// Points a copy's references at the copied scene's objects. Each Ref field, including those inside
// the chart rows, needs its line here, or the copy would go on using the original's object. The
// meter, damage types and skills are not scene objects and stay as they are.
void EndPanelReport::RemapReferences(const engine::core::ReferenceMap& map) {
    map.Remap(serpent);
    map.Remap(gameController);
    map.Remap(practice);
    map.Remap(accessibility);
    map.Remap(winPanel);
    map.Remap(losePanel);
    map.Remap(look);
    for (DamageChart* chart : {&winChart, &loseChart}) {
        map.Remap(chart->root);
        map.Remap(chart->practiceBanner);
        for (DamageChart::Row& r : chart->rows) {
            map.Remap(r.root);
            map.Remap(r.icon);
            map.Remap(r.letter);
            map.Remap(r.fill);
            map.Remap(r.value);
        }
    }
}

}  // namespace Tarvix::App
