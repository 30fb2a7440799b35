/*
 * Checks the way from text to placed glyphs: decoding UTF-8, breaking and aligning lines, filling
 * the glyph atlas and finding font files. The layout tests use a font installed on the machine and
 * are skipped without one, so they compare measured widths and edges with each other instead of
 * fixed font measures. The decoding and loading tests need no font.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/LogCapture.h"
#include "engine/render/FontSet.h"
#include "engine/render/TextLayout.h"

namespace engine::render::test {
namespace {

using engine::math::Rect;

TEST(TextLayoutCodepoints, DecodesUtf8AndReadsMalformedBytesAsTheReplacementCharacter) {
    struct Case {
        std::string text;
        std::vector<std::uint32_t> codepoints;
    };
    // Two bytes join as 3 * 64 + 0x17 = 0xD7 for C3 97. The literals are split before an A because
    // a hex escape would otherwise take it as one more digit.
    const Case cases[] = {
        {"A-7", {'A', '-', '7'}},
        {"\xC3\x97", {0xD7}},                   // multiplication sign
        {"\xE2\x80\xA6", {0x2026}},              // ellipsis
        {"\xF0\x9F\x90\x8D", {0x1F40D}},         // four bytes
        {"\xFF" "A", {0xFFFD, 'A'}},             // a byte no character starts with
        {"\xE2\x80" "A", {0xFFFD, 'A'}},         // cut short by an ordinary byte
        {"\xC3", {0xFFFD}},                      // cut short by the end
    };
    for (const Case& c : cases) {
        std::vector<std::uint32_t> got;
        // The call moves pos on itself, so even a malformed byte must be consumed or the loop
        // would not end.
        for (std::size_t pos = 0; pos < c.text.size();) got.push_back(TextLayout::NextCodepoint(c.text, pos));
        EXPECT_EQ(got, c.codepoints) << c.text;
    }
}

class TextLayoutTest : public testing::Test {
protected:
    std::unique_ptr<FontSet> fonts = FontSet::Find({});
    TextLayout layout;
    void SetUp() override {
        // Skipping in SetUp keeps the test's body from running, so font() is not reached with no
        // font to return.
        if (fonts->empty()) GTEST_SKIP() << "no DejaVu font on this machine (Debian package fonts-dejavu-core)";
    }
    FontAtlas& font() { return *fonts->regular(); }
    // Fixes size, top alignment and height, leaving the text, the width and the horizontal
    // alignment to the test.
    void Lay(const std::string& text, float width, TextLayout::Horizontal h = TextLayout::Horizontal::Left) {
        layout.Layout(text, font(), 20.0f, 1.0f, Rect{0, 0, width, 100}, h, TextLayout::Vertical::Top);
    }
};

TEST_F(TextLayoutTest, AWideRectangleKeepsOneLineAndANewLineBreaksIt) {
    Lay("one two three", 1000);
    EXPECT_EQ(layout.lineCount(), 1);
    // Thirteen characters less two spaces: a space advances the line but makes no quad.
    EXPECT_EQ(layout.quads().size(), 11u);
    Lay("one\ntwo", 1000);
    EXPECT_EQ(layout.lineCount(), 2);
    // y grows upwards, and the newline makes no quad, so index 3 is the first letter of the second
    // line. One unit of overlap is allowed.
    EXPECT_LT(layout.quads()[3].y1, layout.quads()[0].y0 + 1.0f) << "the second line lies below the first";
}

TEST_F(TextLayoutTest, LinesBreakAtTheLastSpaceThatFitsAndALongWordRunsOver) {
    Lay("one two three", 1000);
    const float full = layout.width();
    // Taken from the measured width, so the break does not depend on the font's exact letters.
    Lay("one two three", full * 0.7f);
    EXPECT_EQ(layout.lineCount(), 2);
    EXPECT_LE(layout.width(), full * 0.7f);
    // With no space to break at, the word stays whole and runs past the rectangle.
    Lay("unbreakable", 10);
    EXPECT_EQ(layout.lineCount(), 1);
    EXPECT_GT(layout.width(), 10.0f);
}

TEST_F(TextLayoutTest, TrailingSpacesDoNotPushARightAlignedLineLeft) {
    Lay("AB", 500, TextLayout::Horizontal::Right);
    float right = layout.quads().back().x1;
    Lay("AB   ", 500, TextLayout::Horizontal::Right);
    // The spaces make no quads, so the last quad is the B both times and its right edge must not
    // move.
    EXPECT_NEAR(layout.quads().back().x1, right, 1e-3f);
}

TEST_F(TextLayoutTest, SizeScalesTheLayout) {
    layout.Layout("88", font(), 10.0f, 1.0f, Rect{0, 0, 500, 500}, TextLayout::Horizontal::Left, TextLayout::Vertical::Top);
    float small = layout.width();
    layout.Layout("88", font(), 40.0f, 1.0f, Rect{0, 0, 500, 500}, TextLayout::Horizontal::Left, TextLayout::Vertical::Top);
    EXPECT_NEAR(layout.width(), small * 4.0f, 0.01f);
}

TEST_F(TextLayoutTest, GlyphsAreMadeOnceAndACharacterTheFontLacksShowsAsAQuestionMark) {
    const FontAtlas::Glyph& a = font().GetGlyph('A');
    // Read after the first request, which may draw the glyph and so change the texture.
    std::uint64_t version = font().texture().version();
    EXPECT_TRUE(a.visible);
    EXPECT_GT(a.advance, 0.0f);
    EXPECT_LT(a.u0, a.u1);
    EXPECT_LT(a.v0, a.v1);
    // Compares addresses, not values: the second request must return the stored glyph itself.
    EXPECT_EQ(&font().GetGlyph('A'), &a) << "asked again: the same glyph";
    EXPECT_EQ(font().texture().version(), version) << "nothing new drawn into the atlas";
    const FontAtlas::Glyph& space = font().GetGlyph(' ');
    EXPECT_FALSE(space.visible);
    EXPECT_GT(space.advance, 0.0f);
    const FontAtlas::Glyph& missing = font().GetGlyph(0xE000);  // a private-use code point
    const FontAtlas::Glyph& question = font().GetGlyph('?');
    EXPECT_EQ(missing.u0, question.u0);
    EXPECT_EQ(missing.advance, question.advance);
}

TEST(FontAtlasLoad, AMissingOrBrokenFileIsReportedAndGivesNoFont) {
    engine::core::LogCapture log;
    EXPECT_EQ(FontAtlas::Load("/nonexistent/font.ttf"), nullptr);
    EXPECT_TRUE(log.Contains(engine::core::LogLevel::Error, "Font '/nonexistent/font.ttf' cannot be read."));
    // This file can be read, so loading gets past the first failure and stops at the contents.
    EXPECT_EQ(FontAtlas::Load("/proc/self/status"), nullptr) << "not a font";
    EXPECT_EQ(log.Count(engine::core::LogLevel::Error), 2);
}

TEST(FontSetFind, AFolderOfTheGameComesBeforeTheSystemsFonts) {
    std::filesystem::path system = FontSet::Locate(FontSet::REGULAR_FILE, {});
    if (system.empty()) GTEST_SKIP() << "no DejaVu font on this machine";
    // The machine's own font folder stands in for the game's, so the same path must come back.
    EXPECT_EQ(FontSet::Locate(FontSet::REGULAR_FILE, {system.parent_path()}), system);
    // A name found in neither place gives an empty path, which the skip above relies on too.
    EXPECT_EQ(FontSet::Locate("NoSuchFace.ttf", {system.parent_path()}), std::filesystem::path());
}

}  // namespace
}  // namespace engine::render::test
