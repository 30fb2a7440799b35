/*
 * Checks how pictures are held, found by name, stored as PNG and packed into the interface's
 * atlas. Textures are written and read pixel by pixel, and a PNG goes to a temporary folder and
 * comes back for comparison. The atlas tests look a region up by name, turn its uv, a fraction of
 * the shared texture, into pixels and judge the shape by the alpha found there. Each test builds
 * its own objects, so none depends on what another left behind.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/PngFile.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureLibrary.h"
#include "engine/render/UiAtlas.h"
#include "engine/core/World.h"
#include "tests/engine/platform/TempFolder.h"

namespace engine::render::test {
namespace {

using engine::math::Color;

TEST(Texture2D, KeepsWhatIsSetAndRefusesAnUnusableSize) {
    Texture2D t(4, 2);
    EXPECT_EQ(t.GetPixel(3, 1), Color::white()) << "starts white and opaque";
    t.SetPixel(3, 1, {1, 0.5f, 0, 0.25f});
    Color c = t.GetPixel(3, 1);
    // One step of an 8-bit channel is allowed: 0.5 may come back as 127/255 or 128/255, both less
    // than 1/255 away.
    EXPECT_NEAR(c.g, 0.5f, 1.0f / 255);
    EXPECT_NEAR(c.a, 0.25f, 1.0f / 255);
    t.SetPixel(9, 9, Color::black());  // outside: ignored
    std::uint64_t v = t.version();
    t.Apply();
    EXPECT_GT(t.version(), v);
    Texture2D alpha(2, 2, Texture2D::Format::Alpha8);
    EXPECT_EQ(alpha.pixels().size(), 4u);
    // Black goes in and white comes out: this format stores one byte of alpha per pixel and reads
    // the other channels as 1.
    alpha.SetPixel(0, 0, {0, 0, 0, 1});
    EXPECT_EQ(alpha.GetPixel(0, 0), Color::white());
    // An empty width, a negative height and a width one past the limit: the constructor must throw
    // for all three.
    for (auto size : {std::pair{0, 4}, std::pair{4, -1}, std::pair{Texture2D::MAX_SIZE + 1, 1}})
        EXPECT_THROW(Texture2D(size.first, size.second), std::invalid_argument);
}

TEST(TextureLibrary, FindsPicturesByNameAndAReplacementTakesTheName) {
    engine::core::World world;
    auto& library = world.System<TextureLibrary>();
    auto sand = std::make_shared<Texture2D>(2, 2);
    library.Add("Ground", sand);
    EXPECT_EQ(library.Find("Ground"), sand.get());
    EXPECT_EQ(sand->name, "Ground");
    EXPECT_EQ(library.Find("Grass"), nullptr);
    EXPECT_EQ(library.Find(""), nullptr);
    auto grass = std::make_shared<Texture2D>(2, 2);
    // Adding under a taken name replaces the entry, so the size stays 1 instead of growing to 2.
    library.Add("Ground", grass);
    EXPECT_EQ(library.Find("Ground"), grass.get());
    EXPECT_EQ(library.size(), 1u);
}

TEST(PngFile, WritesAPictureThatReadsBackTheSame) {
    engine::platform::test::TempFolder folder;
    PngFile png;
    png.width = 3;
    png.height = 2;
    // Red tells the pixels apart: 0, 40, 80 in the first row and 120, 160, 200 in the second. A
    // swap of rows or columns would show in the comparison.
    for (int i = 0; i < 6; ++i) png.rgba.insert(png.rgba.end(), {static_cast<std::uint8_t>(i * 40), 10, 200, 255});
    std::string error;
    ASSERT_TRUE(png.Write(folder / "shot.png", error)) << error;
    PngFile back;
    ASSERT_TRUE(PngFile::Read(folder / "shot.png", back, error)) << error;
    EXPECT_EQ(back.width, 3);
    EXPECT_EQ(back.height, 2);
    EXPECT_EQ(back.rgba, png.rgba);
    // Pixel (2, 1) is number 1 * 3 + 2 = 5, whose red is 5 * 40 = 200.
    EXPECT_EQ(back.At(2, 1)[0], 200);
    // Column 3 is one past the width. It must give null and not run on into the first pixel of the
    // next row.
    EXPECT_EQ(back.At(3, 0), nullptr);
}

TEST(PngFile, SaysWhyAPictureCannotBeWrittenOrRead) {
    engine::platform::test::TempFolder folder;
    PngFile png;
    png.width = 2;
    png.height = 2;
    // One byte short of the 2 * 2 * 4 = 16 that four RGBA pixels need.
    png.rgba.assign(15, 0);
    std::string error;
    EXPECT_FALSE(png.Write(folder / "a.png", error));
    EXPECT_EQ(error, "the picture's size does not match its pixels");
    // The size is right now, so the failure has to come from the folder that does not exist.
    png.rgba.assign(16, 0);
    EXPECT_FALSE(png.Write(folder / "missing" / "a.png", error));
    EXPECT_EQ(error, "cannot write " + (folder / "missing" / "a.png").string());
    PngFile read;
    EXPECT_FALSE(PngFile::Read(folder / "none.png", read, error));
    // Searching backwards from position 0 can match only at the start, so this asks for the path
    // as a prefix and leaves the wording of the reason open.
    EXPECT_EQ(error.rfind((folder / "none.png").string() + ": ", 0), 0u) << error;
}

TEST(UiAtlas, HoldsTheInterfacesPicturesWithRoundCornersAndSoftShadows) {
    UiAtlas atlas;
    const Texture2D& t = atlas.texture();
    // Reads the alpha at a fraction of a region: (0, 0) is its uv origin and (0.5, 0.5) its
    // middle. Scaling by the texture's size turns uv into pixels, and the cast drops the
    // remainder.
    auto alphaAt = [&](const UiAtlas::Region& r, float fx, float fy) {
        return t.GetPixel(static_cast<int>((r.uv.x + r.uv.width * fx) * t.width()),
                          static_cast<int>((r.uv.y + r.uv.height * fy) * t.height()))
            .a;
    };
    for (const char* name : {UiAtlas::WHITE, UiAtlas::ROUNDED_16, UiAtlas::ROUNDED_32, UiAtlas::ROUNDED_64, UiAtlas::CIRCLE,
                             UiAtlas::SHADOW}) {
        const UiAtlas::Region* r = atlas.Find(name);
        ASSERT_NE(r, nullptr) << name;
        EXPECT_FLOAT_EQ(alphaAt(*r, 0.5f, 0.5f), 1.0f) << name << ": solid in the middle";
    }
    const UiAtlas::Region& rounded = *atlas.Find(UiAtlas::ROUNDED_32);
    EXPECT_EQ(alphaAt(rounded, 0.01f, 0.01f), 0.0f) << "the corner is cut round";
    EXPECT_EQ(alphaAt(rounded, 0.01f, 0.5f), 1.0f) << "the edge's middle is not";
    EXPECT_GT(rounded.border.left, 32.0f);
    const UiAtlas::Region& shadow = *atlas.Find(UiAtlas::SHADOW);
    // The loop above found the middle solid, so a value strictly between 0 and 1 this far out
    // shows that the shadow fades.
    float half = alphaAt(shadow, 0.85f, 0.5f);
    EXPECT_GT(half, 0.0f);
    EXPECT_LT(half, 1.0f) << "a soft edge";
    EXPECT_EQ(atlas.Find("UI/Unknown"), nullptr);
}

}  // namespace
}  // namespace engine::render::test

namespace engine::render {
namespace {

// Every icon is a shape with a clear inside and an empty border, none of them the same picture as another.
TEST(UiAtlasIcons, EachIconIsItsOwnShapeInsideItsSquare) {
    UiAtlas atlas;
    const Texture2D& t = atlas.texture();
    const char* icons[] = {UiAtlas::ENERGY, UiAtlas::COIN, UiAtlas::GEAR, UiAtlas::PLAY, UiAtlas::CLOSE, UiAtlas::UPGRADE,
                           UiAtlas::VIDEO, UiAtlas::REROLL, UiAtlas::CHECK, UiAtlas::FLAG, UiAtlas::SKILL_ATTACK, UiAtlas::SKILL_FAIRY,
                           UiAtlas::SKILL_FIRE, UiAtlas::SKILL_ICE, UiAtlas::SKILL_LIGHTNING, UiAtlas::SKILL_POISON, UiAtlas::SKILL_WIND,
                           UiAtlas::SKILL_SPEED, UiAtlas::SKILL_CRITICAL, UiAtlas::SKILL_POWER, UiAtlas::STAR};
    // The sampled alphas of the icons already passed, in the order of the names. A missing icon
    // ends the test at once, so masks[i] belongs to icons[i].
    std::vector<std::vector<float>> masks;
    for (const char* name : icons) {
        const UiAtlas::Region* r = atlas.Find(name);
        ASSERT_NE(r, nullptr) << name;
        const int x0 = static_cast<int>(r->uv.x * t.width()), y0 = static_cast<int>(r->uv.y * t.height());
        std::vector<float> mask;
        float covered = 0.0f, border = 0.0f;
        // Every fourth pixel both ways is enough to tell shapes apart: a region of 64 x 64 would
        // give 16 * 16 = 256 samples.
        for (int y = 0; y < static_cast<int>(r->height); y += 4)
            for (int x = 0; x < static_cast<int>(r->width); x += 4) {
                const float a = t.GetPixel(x0 + x, y0 + y).a;
                mask.push_back(a);
                covered += a;
                // The border is the first sampled column and the first sampled row. The alphas add
                // up, so a single faint pixel there fails the test.
                if (x == 0 || y == 0) border += a;
            }
        const float share = covered / static_cast<float>(mask.size());
        EXPECT_GT(share, 0.08f) << name << " draws something";
        EXPECT_LT(share, 0.8f) << name << " is a shape, not a block";
        EXPECT_EQ(border, 0.0f) << name << " keeps clear of its edge";
        for (std::size_t i = 0; i < masks.size(); ++i) {
            float differs = 0.0f;
            // A sample can add at most 1, so a sum above 10 needs at least 11 samples that differ.
            // The masks are compared place by place, which relies on the icons having regions of
            // equal size.
            for (std::size_t k = 0; k < mask.size(); ++k) differs += std::fabs(mask[k] - masks[i][k]);
            EXPECT_GT(differs, 10.0f) << name << " looks like " << icons[i];
        }
        // Kept after the comparisons, or the icon would be compared with itself. The move leaves
        // mask empty, so it must be the last use.
        masks.push_back(std::move(mask));
    }
}

// The content names its pictures its own way: the resolver is asked once for each name, its answer kept.
TEST(UiAtlasIcons, APictureNameOfTheContentIsResolvedOnceToAnAtlasPicture) {
    UiAtlas atlas;
    int asked = 0;
    atlas.SetAliasResolver([&](const std::string& name) -> const char* {
        ++asked;
        return name == "skill_fire_ring" ? UiAtlas::SKILL_FIRE : nullptr;
    });
    EXPECT_EQ(atlas.Find("skill_fire_ring"), atlas.Find(UiAtlas::SKILL_FIRE));
    EXPECT_EQ(atlas.Find("skill_fire_ring"), atlas.Find(UiAtlas::SKILL_FIRE));
    EXPECT_EQ(atlas.Find("Ground/Sand"), nullptr) << "a texture of the library, not of the atlas";
    EXPECT_EQ(atlas.Find("Ground/Sand"), nullptr);
    // Two names asked twice each cost two calls, so the null answer is remembered as well. The
    // atlas's own name, looked up directly, did not reach the resolver.
    EXPECT_EQ(asked, 2);
    EXPECT_TRUE(atlas.AddAlias("pip", UiAtlas::PIP_FILLED));
    EXPECT_EQ(atlas.Find("pip"), atlas.Find(UiAtlas::PIP_FILLED));
    // An alias must lead to a picture the atlas holds; otherwise it is refused and the caller
    // told.
    EXPECT_FALSE(atlas.AddAlias("nothing", "ui/not-a-picture"));
}

}  // namespace
}  // namespace engine::render
