/*
 * Reads the style document into a StyleAsset and checks the values as it goes. Load opens the file
 * inside the problem collector and walks the sections one after another; a reader that finds a bad
 * value reports it on the node concerned and carries on, so one pass can gather several mistakes.
 * The finished style is handed out only after ThrowIfAny has let it through. Checks that would
 * repeat or build on a failed read first ask HasProblems, which keeps one mistake from causing a
 * second message.
 */
#include "app/content/StyleAsset.h"

#include <cmath>
#include <optional>
#include <string>

#include <spdlog/fmt/fmt.h>

#include "app/content/AssetFile.h"
#include "app/content/AssetNode.h"
#include "app/content/AssetProblems.h"
#include "app/content/AssetsFolder.h"

namespace Tarvix::App {

namespace {

using Color = engine::math::Color;

// Texts and panels are drawn over each other; a font below this no longer reads on a phone.
constexpr int LEAST_FONT_SIZE = 20;
constexpr int LARGEST_FONT_SIZE = 400;

StyleAsset::Palette ReadPalette(const AssetNode& node) {
    // A new palette colour has to be added in step here, among the reads below and in the Palette
    // struct.
    node.ExpectObject({"accent", "accentDark", "secondary", "secondaryDark", "video", "danger", "backdrop", "bar", "panel",
                       "panelInset", "panelHeader", "cover", "muted", "gold", "energy", "rays", "star", "starUnlit",
                       "textLight", "textDark", "textSoft", "shadow", "cardLevels"});
    StyleAsset::Palette p;
    auto c = [&](const char* name) { return node.Field(name).Colour(); };
    p.accent = c("accent");
    p.accentDark = c("accentDark");
    p.secondary = c("secondary");
    p.secondaryDark = c("secondaryDark");
    p.video = c("video");
    p.danger = c("danger");
    p.backdrop = c("backdrop");
    p.bar = c("bar");
    p.panel = c("panel");
    p.panelInset = c("panelInset");
    p.panelHeader = c("panelHeader");
    p.cover = c("cover");
    p.muted = c("muted");
    p.gold = c("gold");
    p.energy = c("energy");
    p.rays = c("rays");
    p.star = c("star");
    p.starUnlit = c("starUnlit");
    p.textLight = c("textLight");
    p.textDark = c("textDark");
    p.textSoft = c("textSoft");
    p.shadow = c("shadow");
    AssetNode levels = node.Field("cardLevels");
    for (const AssetNode& level : levels.Elements()) p.cardLevels.push_back(level.Colour());
    // A card reads its tint by level; without one there is nothing to tint it with.
    if (p.cardLevels.empty() && !levels.HasProblems()) levels.Report("must hold at least one colour");
    // The main action's colour must stand out from the panels it sits on.
    if (!node.HasProblems()) {
        // Compared only once the whole palette has been read without a problem, since a colour
        // that failed to read would give a meaningless difference.
        const Color& a = p.accent;
        const Color& w = p.panel;
        // The sum of the three channel differences, with alpha left out. An accent of (1.0, 0.6,
        // 0.2) on a panel of (0.9, 0.9, 0.8) gives 0.1 + 0.3 + 0.6 = 1.0 and passes; an accent of
        // (0.8, 0.9, 0.9) on the same panel gives 0.2 and is reported.
        const float difference = std::abs(a.r - w.r) + std::abs(a.g - w.g) + std::abs(a.b - w.b);
        if (difference < 0.5f)
            node.Field("accent").Report(fmt::format("must stand out from the panel colour (difference {:.2f}, at least 0.5)", difference));
    }
    return p;
}

int Radius(const AssetNode& node) {
    // The radius must equal an entry of RADII; nothing is rounded to the nearest. A value of 24 is
    // reported, and 16 is returned just so that reading can go on.
    const int radius = node.Int(0);
    for (int known : StyleAsset::RADII)
        if (radius == known) return radius;
    if (!node.HasProblems()) node.Report("must be 16, 32 or 64 (the rounded pictures there are), not " + node.Text());
    return StyleAsset::RADII[0];
}

}  // namespace

StyleAsset StyleAsset::LoadDefault() { return Load(AssetsFolder::File(ASSET_FILE)); }

StyleAsset StyleAsset::Load(const std::filesystem::path& file) {
    AssetProblems problems;
    // Filled by the last statement of the collected body, so it stays empty when the body is left
    // early. The dereference at the end relies on ThrowIfAny having thrown in that case.
    std::optional<StyleAsset> loaded;
    problems.Collect([&] {
        AssetFile asset(file, problems);
        AssetNode root = asset.Root();
        root.ExpectObject({"palette", "fontSizes", "radii", "spacing", "shadow", "tweens", "video"});
        StyleAsset s;
        s.palette = ReadPalette(root.Field("palette"));

        AssetNode fonts = root.Field("fontSizes");
        fonts.ExpectObject({"title", "heading", "button", "body", "caption", "counter", "number"});
        auto size = [&](const char* name) { return fonts.Field(name).Int(LEAST_FONT_SIZE, LARGEST_FONT_SIZE); };
        // The values are matched to the FontSizes fields by position, not by name, so this order
        // must stay that of the struct. All fields are int, and a swap would compile unnoticed.
        s.fontSizes = {size("title"), size("heading"), size("button"), size("body"), size("caption"), size("counter"),
                       size("number")};

        AssetNode radii = root.Field("radii");
        radii.ExpectObject({"panel", "button", "chip"});
        // Positional as well: panel, button, chip, as Radii declares them.
        s.radii = {Radius(radii.Field("panel")), Radius(radii.Field("button")), Radius(radii.Field("chip"))};

        AssetNode spacing = root.Field("spacing");
        spacing.ExpectObject({"margin", "gap", "minTouchTarget"});
        s.spacing.margin = spacing.Field("margin").Float(0.0, 200.0);
        s.spacing.gap = spacing.Field("gap").Float(0.0, 200.0);
        // The lower bound is the class constant, so an asset asking for 100 is refused rather than
        // raised to 120.
        s.spacing.minTouchTarget = spacing.Field("minTouchTarget").Float(LEAST_TOUCH_TARGET, 400.0);

        AssetNode shadow = root.Field("shadow");
        shadow.ExpectObject({"offset", "spread"});
        AssetNode offset = shadow.Field("offset");
        // The count is checked before xy[0] and xy[1] are touched. With any other count the offset
        // keeps its zero default while the remaining fields are still read.
        std::vector<AssetNode> xy = offset.Elements();
        if (xy.size() != 2) {
            if (!offset.HasProblems()) offset.Report("must be [x, y], not " + offset.Text());
        } else {
            s.shadow.offset = {xy[0].Float(-100.0, 100.0), xy[1].Float(-100.0, 100.0)};
        }
        s.shadow.spread = shadow.Field("spread").Float(0.0, 100.0);

        AssetNode tweens = root.Field("tweens");
        tweens.ExpectObject({"popSeconds", "popScale", "pulseSeconds", "pulseScale"});
        // A pop longer than a second is no longer a pop; one that shrinks the number hides it.
        s.tweens.popSeconds = tweens.Field("popSeconds").PositiveFloat(1.0);
        s.tweens.popScale = tweens.Field("popScale").Float(1.0, 3.0);
        s.tweens.pulseSeconds = tweens.Field("pulseSeconds").PositiveFloat(10.0);
        // A scale of 1 leaves the size as it is; the lower bound rules out a pulse that shrinks.
        s.tweens.pulseScale = tweens.Field("pulseScale").Float(1.0, 2.0);

        AssetNode video = root.Field("video");
        video.ExpectObject({"seconds"});
        s.videoSeconds = video.Field("seconds").PositiveFloat(60.0);
        loaded.emplace(std::move(s));
    });
    problems.ThrowIfAny();
    return *loaded;
}

}  // namespace Tarvix::App
