/*
 * Checks text measuring against real TrueType files and against the estimate that stands in when a
 * font can't be opened. The tests put font files into a scratch folder, point an eng::Resources at
 * it, and ask for widths and heights by file name and size. The answers are compared with what
 * SDL_ttf measures itself, or with 0.6 and 1.2 times the size for the estimate. Tests that need a
 * real font are skipped when the system has none. The log and missingNames are checked as well, so
 * that a bad font is reported once and not at each lookup.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/resources/resources.h"
#include "engine/resources/ttf_font_metrics.h"
#include "resources_test_support.h"

namespace {

using restest::logLinesStartingWith;

const char* const kSystemFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// GoogleTest builds a new fixture for each test, so fonts, widths and missing names remembered by
// res don't carry over from one test to the next.
class FontTest : public restest::ScratchFolderTest {
protected:
    // The base runs first, since dir belongs to it and is read right after for the search path.
    void SetUp() override {
        ScratchFolderTest::SetUp();
        res.setSearchPaths({dir.string()});
    }
    eng::Resources res;
};

TEST_F(FontTest, MeasuresWithTheTrueTypeFontAtAWholePointSize) {
    if (!std::filesystem::exists(kSystemFont)) GTEST_SKIP() << "fonts-dejavu-core is not installed";
    std::filesystem::copy_file(kSystemFont, dir / "title.ttf");
    eng::FontMetrics& fonts = res.fonts();

    // The estimate counts characters only and would give both texts 0.6 * 20 * 4 = 48, so a clear
    // difference shows that glyphs were measured.
    const float narrow = fonts.lineWidth("title.ttf", 20, "iiii");
    const float wide = fonts.lineWidth("title.ttf", 20, "WWWW");
    EXPECT_GT(wide, 2 * narrow);  // a real font, not the fixed estimate
    EXPECT_EQ(fonts.lineWidth("title.ttf", 20, ""), 0);
    // Fractional sizes draw at the rounded size, so they measure the same.
    EXPECT_EQ(fonts.lineWidth("title.ttf", 19.6f, "WWWW"), wide);
    // Glyph widths are fitted to whole pixels at each size, so twice the size gives only about
    // twice the width.
    EXPECT_NEAR(fonts.lineWidth("title.ttf", 40, "WWWW"), 2 * wide, 0.1 * wide);
    EXPECT_GT(fonts.lineHeight("title.ttf", 20), 20);
    EXPECT_LT(fonts.lineHeight("title.ttf", 20), 40);

    // The renderer gets the very font the layout measured with.
    eng::TtfFontMetrics& ttf = res.ttfMetrics();
    TTF_Font* font = ttf.ttfFont("title.ttf", 20);
    ASSERT_NE(font, nullptr);
    // 19.6 rounds to 20 and the same pointer comes back: a font stays open per name and whole
    // size, and 21 gets its own.
    EXPECT_EQ(ttf.ttfFont("title.ttf", eng::TtfFontMetrics::pointSize(19.6f)), font);
    EXPECT_NE(ttf.ttfFont("title.ttf", 21), font);
    int w = 0, h = 0;
    // Measuring with the handed-out font must give the same whole pixels as lineWidth, or text
    // would be drawn wider or narrower than its layout.
    ASSERT_EQ(TTF_SizeUTF8(font, "WWWW", &w, &h), 0);
    EXPECT_EQ(static_cast<float>(w), wide);
    EXPECT_TRUE(logLinesStartingWith("resources:").empty());
}

// With no fallback fonts set, three code points at size 10 measure 18, where counting the four
// bytes would give 24. ttfFont returns null in this state, so its callers have to check.
TEST_F(FontTest, MissingOrBrokenFontsFallBackToTheEstimateAndAreLoggedOnce) {
    write("broken.ttf", "not a font file");
    struct Case {
        const char* font;
        const char* logPrefix;
    };
    const Case cases[] = {
        {"absent.ttf", "resources: missing font 'absent.ttf'"},
        {"broken.ttf", "resources: broken font 'broken.ttf': "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.font);
        eng::FontMetrics& fonts = res.fonts();
        // Code points, not bytes: "é" is two bytes in UTF-8.
        EXPECT_FLOAT_EQ(fonts.lineWidth(c.font, 10, "ab\xc3\xa9"), 0.6f * 10 * 3);
        EXPECT_FLOAT_EQ(fonts.lineWidth(c.font, 20, "ab"), 0.6f * 20 * 2);
        EXPECT_FLOAT_EQ(fonts.lineHeight(c.font, 15), 1.2f * 15);
        EXPECT_EQ(res.ttfMetrics().ttfFont(c.font, 15), nullptr);
        // logLinesStartingWith takes the matching lines out of the log. One line here thus covers
        // all four lookups of this font, and the next case starts from none.
        auto lines = logLinesStartingWith("resources:");
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].rfind(c.logPrefix, 0), 0u) << lines[0];
        EXPECT_TRUE(res.missingNames().count(c.font));
    }
}

TEST_F(FontTest, MissingOrBrokenFontsAreDrawnWithTheFirstFallbackThatOpens) {
    if (!std::filesystem::exists(kSystemFont)) GTEST_SKIP() << "fonts-dejavu-core is not installed";
    write("broken.ttf", "not a font file");
    write("also_broken.ttf", "nor is this");
    std::filesystem::copy_file(kSystemFont, dir / "spare.ttf");
    // Fallbacks are full paths, tried in order. The first two exist but are not fonts, so only the
    // third can serve. broken.ttf is also asked for by name below, which must not stop the search.
    res.ttfMetrics().setFallbackFonts(
        {(dir / "also_broken.ttf").string(), (dir / "broken.ttf").string(), (dir / "spare.ttf").string()});
    eng::FontMetrics& fonts = res.fonts();
    const float spareWidth = fonts.lineWidth("spare.ttf", 20, "PLAY");
    // 48 is the estimate for four letters at size 20. If the spare measured the same, the checks
    // below could not tell it from the estimate.
    ASSERT_NE(spareWidth, 0.6f * 20 * 4) << "the spare font itself opens";
    // Empties the log, so the counts in the loop see only lines about the font under test.
    logLinesStartingWith("resources:");
    struct Case {
        const char* font;
        const char* log;
    };
    const Case cases[] = {
        {"absent.ttf", "resources: missing font 'absent.ttf'"},
        {"broken.ttf", "; drawn with 'spare.ttf' instead"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.font);
        // Measured and drawn with the spare, not the estimate and not blank.
        EXPECT_FLOAT_EQ(fonts.lineWidth(c.font, 20, "PLAY"), spareWidth);
        TTF_Font* drawn = res.ttfMetrics().ttfFont(c.font, 20);
        ASSERT_NE(drawn, nullptr);
        int w = 0, h = 0;
        ASSERT_EQ(TTF_SizeUTF8(drawn, "PLAY", &w, &h), 0);
        EXPECT_EQ(static_cast<float>(w), spareWidth);
        auto lines = logLinesStartingWith("resources:");
        ASSERT_EQ(lines.size(), 1u);
        // One of the expected texts stands at the end of its line, so it is looked for anywhere
        // and not as a prefix.
        EXPECT_NE(lines[0].find(c.log), std::string::npos) << lines[0];
        EXPECT_TRUE(res.missingNames().count(c.font));
    }
}

TEST_F(FontTest, RemembersEachWidthByFontSizeAndTextAndForgetsThemWithTheFonts) {
    if (!std::filesystem::exists(kSystemFont)) GTEST_SKIP() << "fonts-dejavu-core is not installed";
    std::filesystem::copy_file(kSystemFont, dir / "title.ttf");
    eng::TtfFontMetrics& ttf = res.ttfMetrics();
    // Measures with SDL_ttf directly, past the width memory, as an independent answer. It asks for
    // the font on each call instead of keeping the pointer, so it follows the change of search
    // path below. A failure gives -1, which ASSERT_GT in the loop catches.
    auto measured = [&ttf](const char* font, float size, const char* text) {
        TTF_Font* f = ttf.ttfFont(font, eng::TtfFontMetrics::pointSize(size));
        int w = 0, h = 0;
        return f && TTF_SizeUTF8(f, text, &w, &h) == 0 ? static_cast<float>(w) : -1.0f;
    };
    struct Case {
        const char* font;
        float size;
        const char* text;
        float expected;  // < 0: the true type font's own measure
    };
    // The estimate grows with the fractional size itself, the true type font with the whole size.
    const Case cases[] = {
        {"title.ttf", 20, "Score: 10", -1},      {"title.ttf", 20, "Score: 11", -1},
        {"title.ttf", 30, "Score: 10", -1},      {"title.ttf", 19.6f, "Score: 10", -1},
        {"absent.ttf", 10, "+5", 0.6f * 10 * 2}, {"absent.ttf", 10.4f, "+5", 0.6f * 10.4f * 2},
    };
    // The first pass fills the memory and the second reads from it. Sizes must not be rounded in
    // the key for an estimated font: absent.ttf at 10.4 would then get the 12 of size 10 instead
    // of 12.48.
    for (int pass = 0; pass < 2; ++pass) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.font) + " " + std::to_string(c.size) + " " + c.text + " pass " +
                         std::to_string(pass));
            const float expected = c.expected < 0 ? measured(c.font, c.size, c.text) : c.expected;
            ASSERT_GT(expected, 0);
            EXPECT_FLOAT_EQ(res.fonts().lineWidth(c.font, c.size, c.text), expected);
        }
    }
    EXPECT_GT(ttf.cachedWidths(), 0u);

    // New search paths may hold another file under the same name: it is measured afresh.
    const float regular = res.fonts().lineWidth("title.ttf", 20, "WWWW");
    const auto other = dir / "other";
    std::filesystem::create_directories(other);
    // A monospaced font under the old name, so a width or an open font kept from the first folder
    // would show as the old number.
    std::filesystem::copy_file("/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf", other / "title.ttf");
    res.setSearchPaths({other.string()});
    EXPECT_EQ(ttf.cachedWidths(), 0u);
    const float mono = res.fonts().lineWidth("title.ttf", 20, "WWWW");
    EXPECT_NE(mono, regular);
    EXPECT_FLOAT_EQ(mono, measured("title.ttf", 20, "WWWW"));
}

TEST_F(FontTest, TheWidthMemoryStartsOverWhenFullAndStillMeasuresRight) {
    eng::FontMetrics& fonts = res.fonts();
    const std::size_t limit = eng::TtfFontMetrics::kMaxCachedWidths;
    // Ten more distinct texts than fit. They are plain ASCII, so bytes equal code points:
    // "MONSTERS 0" has 10 and measures 60.
    for (std::size_t i = 0; i < limit + 10; ++i) {
        const std::string text = "MONSTERS " + std::to_string(i);
        ASSERT_FLOAT_EQ(fonts.lineWidth("absent.ttf", 10, text), 0.6f * 10 * static_cast<float>(text.size()));
        ASSERT_LE(res.ttfMetrics().cachedWidths(), limit);
    }
    // Dropping one old width for each new one would leave the count at the limit. A lower count
    // shows that the memory was emptied and is filling again.
    EXPECT_LT(res.ttfMetrics().cachedWidths(), limit);
}

TEST(FontPointSize, RoundsToAWholeSizeOfAtLeastOne) {
    struct Case {
        float size;
        int points;
    };
    // Halves round up, so 14.5 gives 15 while 14.49 gives 14. Zero and negative sizes become 1.
    // 1e30 doesn't fit in an int, so it has to be capped at 10000 before the conversion.
    const Case cases[] = {{15, 15}, {14.5f, 15}, {14.49f, 14}, {0.2f, 1}, {0, 1}, {-3, 1}, {1e30f, 10000}};
    for (const Case& c : cases) EXPECT_EQ(eng::TtfFontMetrics::pointSize(c.size), c.points) << c.size;
}

}  // namespace
