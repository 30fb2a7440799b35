#include "app/content/PaletteAsset.h"

#include <array>
#include <cassert>
#include <cmath>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <spdlog/fmt/fmt.h>

#include "app/content/AssetFile.h"
#include "app/content/AssetNode.h"
#include "app/content/AssetProblems.h"
#include "app/content/AssetsFolder.h"
#include "kestrune/Utilities/ColorVision.h"
#include "tarvix/Accessibility/Model/PaletteCheck.h"

namespace Tarvix::App {

namespace {

using Accessibility::Enum::CueShape;
using Accessibility::Model::Palette;
using Accessibility::Model::PaletteCheck;
using Accessibility::Model::PaletteEntry;
using Kestrune::Utilities::ColorVision;

// The entries of each group as the asset names them, in the order of their enumerations.
// (Lists of names, because the field check of an object takes one.)
const std::initializer_list<std::string_view> DAMAGE_TYPES = {"attack", "fairy", "fire", "ice", "lightning", "poison", "wind"};
const std::initializer_list<std::string_view> DEFENCES = {"none", "reduction", "dodge", "regeneration", "shield"};
const std::initializer_list<std::string_view> FLOATING_NUMBERS = {"normalHit", "criticalHit", "heal", "miss"};

// In the order of CueShape.
constexpr std::array<std::string_view, 10> SHAPES = {"circle", "square", "triangle", "diamond", "star",
                                                     "hexagon", "drop", "ring", "cross", "plus"};

std::string KnownShapes() {
    std::string known;
    for (std::string_view shape : SHAPES) known += (known.empty() ? "" : ", ") + std::string(shape);
    return known;
}

// Reads all three fields even when one is broken, so a single load can report a bad colour, letter
// and shape of the same entry. The HasProblems tests keep a field that already has a problem from
// getting a second report.
PaletteEntry ReadEntry(const AssetNode& node) {
    node.ExpectObject({"color", "letter", "shape"});
    PaletteEntry entry;
    AssetNode colorNode = node.Field("color");
    entry.color = colorNode.Colour();
    // A see-through colour takes on the ground behind it, which no check here can know.
    if (entry.color.a != 1.0f && !colorNode.HasProblems()) colorNode.Report("must be opaque: its alpha must be 1, not " + colorNode.Elements()[3].Text());

    AssetNode letterNode = node.Field("letter");
    const std::string letter = letterNode.String();
    // The length is tested first, so letter[0] is read only from a string of exactly one
    // character.
    if ((letter.size() != 1 || !PaletteCheck::IsCueCharacter(letter[0])) && !letterNode.HasProblems())
        letterNode.Report("must be one of the characters " + std::string(PaletteCheck::CUE_CHARACTERS) +
                        " (B, G, I, O, Q, S and Z read as digits beside a number), not " + letterNode.Text());
    entry.letter = letter.empty() ? '\0' : letter[0];

    AssetNode shapeNode = node.Field("shape");
    const std::string shape = shapeNode.String();
    std::size_t index = 0;
    while (index < SHAPES.size() && SHAPES[index] != shape) ++index;
    // The search ran off the end, so the name is unknown. Index 0 keeps the cast below within the
    // names of SHAPES; the entry then carries the first shape, but the recorded problem stops the
    // load from returning it.
    if (index == SHAPES.size()) {
        if (!shapeNode.HasProblems()) shapeNode.Report("unknown shape " + shapeNode.Text() + " (known: " + KnownShapes() + ")");
        index = 0;
    }
    entry.shape = static_cast<CueShape>(index);
    return entry;
}

// Reads the N entries of a group in the order of names, then looks for a repeated letter, a
// repeated shape and two colours too close in one of the visions. These three checks are
// independent, so a group can get a report from each. Groups are compared only within themselves:
// a damage type and a defence may share a letter.
template <std::size_t N>
std::array<PaletteEntry, N> ReadGroup(const AssetNode& node, std::initializer_list<std::string_view> names,
                                      std::span<const ColorVision::Vision> visions) {
    // Each name fills one slot of entries, so a longer list would write past the array and a
    // shorter one would leave slots unread.
    assert(names.size() == N);
    node.ExpectObject(names);
    std::array<PaletteEntry, N> entries{};
    std::vector<AssetNode> nodes;
    for (std::string_view name : names) {
        nodes.push_back(node.Field(std::string(name)));
        // An entry and its node share one index, which is how the checks below get from a pair of
        // entries back to the fields to report. That index is also the name's place in the list,
        // so reordering a list would move its entries to other kinds.
        entries[nodes.size() - 1] = ReadEntry(nodes.back());
    }
    // Entries that are broken themselves would only make the comparisons below repeat that.
    if (node.HasProblems()) return entries;
    if (auto same = PaletteCheck::RepeatedLetter(entries))
        nodes[same->second].Field("letter").Report("\"" + std::string(1, entries[same->second].letter) +
                                                 "\" is already the letter of " + nodes[same->first].Path());
    if (auto same = PaletteCheck::RepeatedShape(entries))
        nodes[same->second].Field("shape").Report("\"" + std::string(SHAPES[static_cast<std::size_t>(entries[same->second].shape)]) +
                                                "\" is already the shape of " + nodes[same->first].Path());
    if (auto close = PaletteCheck::FirstTooClose(entries, visions)) {
        // Cut, not rounded, so that a difference just under the bar never reads as the bar itself.
        const double shown = std::floor(close->difference * 10.0) / 10.0;
        // A difference of 9.97 is cut to 99 tenths and shown as 9.9, where the format alone would
        // round it to 10.0.
        nodes[close->second].Field("color").Report(fmt::format(
            "looks like {} with {} (colour difference {:.1f}; entries of a group need at least {})",
            nodes[close->first].Path(), ColorVision::Name(close->vision), shown, PaletteCheck::MIN_DIFFERENCE));
    }
    return entries;
}

Palette ReadPalette(const AssetNode& node, std::span<const ColorVision::Vision> visions) {
    node.ExpectObject({"damageTypes", "defences", "floatingNumbers"});
    return Palette(ReadGroup<Palette::DAMAGE_KINDS>(node.Field("damageTypes"), DAMAGE_TYPES, visions),
                   ReadGroup<Palette::DEFENCE_KINDS>(node.Field("defences"), DEFENCES, visions),
                   ReadGroup<Palette::FLOATING_NUMBER_KINDS>(node.Field("floatingNumbers"), FLOATING_NUMBERS, visions));
}

}  // namespace

PaletteAsset PaletteAsset::LoadDefault() { return Load(AssetsFolder::File(ASSET_FILE)); }

PaletteAsset PaletteAsset::Load(const std::filesystem::path& file) {
    AssetProblems problems;
    std::optional<PaletteAsset> loaded;
    problems.Collect([&] {
        AssetFile asset(file, problems);
        AssetNode root = asset.Root();
        root.ExpectObject({"default", "colorBlindSafe"});
        constexpr std::array<ColorVision::Vision, 1> NORMAL_ONLY = {ColorVision::Vision::Normal};
        Palette normal = ReadPalette(root.Field("default"), NORMAL_ONLY);
        Palette safe = ReadPalette(root.Field("colorBlindSafe"), ColorVision::ALL_VISIONS);
        // The constructor is private, so the optional could not call it itself: the asset is built
        // here, inside a member function, and then handed over.
        loaded.emplace(PaletteAsset(normal, safe));
    });
    // Must come before the dereference: a walk cut short leaves loaded empty, and a finished one
    // fills it even when entries were broken.
    problems.ThrowIfAny();
    return *loaded;
}

}  // namespace Tarvix::App
