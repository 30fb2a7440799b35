#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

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
    EXPECT_NEAR(c.g, 0.5f, 1.0f / 255);
    EXPECT_NEAR(c.a, 0.25f, 1.0f / 255);
    t.SetPixel(9, 9, Color::black());  // outside: ignored
    std::uint64_t v = t.version();
    t.Apply();
    EXPECT_GT(t.version(), v);
    Texture2D alpha(2, 2, Texture2D::Format::Alpha8);
    EXPECT_EQ(alpha.pixels().size(), 4u);
    alpha.SetPixel(0, 0, {0, 0, 0, 1});
    EXPECT_EQ(alpha.GetPixel(0, 0), Color::white());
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
    library.Add("Ground", grass);
    EXPECT_EQ(library.Find("Ground"), grass.get());
    EXPECT_EQ(library.size(), 1u);
}

TEST(PngFile, WritesAPictureThatReadsBackTheSame) {
    engine::platform::test::TempFolder folder;
    PngFile png;
    png.width = 3;
    png.height = 2;
    for (int i = 0; i < 6; ++i) png.rgba.insert(png.rgba.end(), {static_cast<std::uint8_t>(i * 40), 10, 200, 255});
    std::string error;
    ASSERT_TRUE(png.Write(folder / "shot.png", error)) << error;
    PngFile back;
    ASSERT_TRUE(PngFile::Read(folder / "shot.png", back, error)) << error;
    EXPECT_EQ(back.width, 3);
    EXPECT_EQ(back.height, 2);
    EXPECT_EQ(back.rgba, png.rgba);
    EXPECT_EQ(back.At(2, 1)[0], 200);
    EXPECT_EQ(back.At(3, 0), nullptr);
}

TEST(PngFile, SaysWhyAPictureCannotBeWrittenOrRead) {
    engine::platform::test::TempFolder folder;
    PngFile png;
    png.width = 2;
    png.height = 2;
    png.rgba.assign(15, 0);
    std::string error;
    EXPECT_FALSE(png.Write(folder / "a.png", error));
    EXPECT_EQ(error, "the picture's size does not match its pixels");
    png.rgba.assign(16, 0);
    EXPECT_FALSE(png.Write(folder / "missing" / "a.png", error));
    EXPECT_EQ(error, "cannot write " + (folder / "missing" / "a.png").string());
    PngFile read;
    EXPECT_FALSE(PngFile::Read(folder / "none.png", read, error));
    EXPECT_EQ(error.rfind((folder / "none.png").string() + ": ", 0), 0u) << error;
}

TEST(UiAtlas, HoldsTheInterfacesPicturesWithRoundCornersAndSoftShadows) {
    UiAtlas atlas;
    const Texture2D& t = atlas.texture();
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
    float half = alphaAt(shadow, 0.85f, 0.5f);
    EXPECT_GT(half, 0.0f);
    EXPECT_LT(half, 1.0f) << "a soft edge";
    EXPECT_EQ(atlas.Find("UI/Unknown"), nullptr);
}

}  // namespace
}  // namespace engine::render::test
