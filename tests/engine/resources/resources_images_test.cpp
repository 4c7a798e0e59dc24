/*
 * Checks how images and sprite frames are found, measured and replaced when they can't be used.
 * Small PNG and plist files are built in a scratch folder and looked up by name through
 * eng::Resources. It searches its folders in order, reads the size from the file and remembers the
 * answer, failures included, until clearCaches or setSearchPaths. An unusable image comes back as
 * a placeholder frame, with one log line and an entry in missingNames. The later tests cover the
 * order of folders and names that lead out of them.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/resources/resources.h"
#include "resources_test_support.h"

namespace {

using restest::logLinesStartingWith;

class ImageTest : public restest::ScratchFolderTest {
protected:
    void SetUp() override {
        ScratchFolderTest::SetUp();
        res.setSearchPaths({dir.string()});
    }

    // The placeholder keeps the name asked for, so it still tells which asset was wanted, while
    // its empty texture means there is no file to draw. On a null frame ASSERT_NE leaves only this
    // helper, not the test that called it.
    static void expectPlaceholder(const eng::SpriteFramePtr& f, const std::string& name) {
        ASSERT_NE(f, nullptr);
        EXPECT_TRUE(f->placeholder);
        EXPECT_EQ(f->name, name);
        EXPECT_TRUE(f->texture.empty());
        EXPECT_EQ(f->originalSize, eng::Resources::kPlaceholderSize);
        EXPECT_EQ(f->rect.size, eng::Resources::kPlaceholderSize);
    }

    eng::Resources res;
};

TEST_F(ImageTest, SizesComeFromThePngHeader) {
    struct Case {
        const char* name;
        std::string bytes;
        std::optional<eng::Size> size;
        const char* reason;  // in the log line when broken
    };
    using restest::pngChunk;
    std::string badChunk = restest::pngFile(4, 4);
    // A PNG starts with 8 signature bytes, then chunks of 4 length bytes, 4 type bytes, the data
    // and a 4 byte CRC. The first chunk's type is therefore at byte 12, and overwriting it gives a
    // file that doesn't begin with IHDR.
    badChunk.replace(12, 4, "IDAT");
    // The signature (8) and IHDR (25) make 33 bytes, so the next chunk starts at byte 33 in the
    // messages below. In lying_text.png 44 bytes follow: 19 for tEXt, 13 for IDAT, 12 for IEND.
    // Without the 12 bytes of length, type and CRC of tEXt itself, 32 are left for the 0x7ffffff0
    // = 2147483632 it claims. no_end.png stops at 33 + 13 = 46.
    const std::string header = restest::pngHeader(30, 20);
    // The limit holds for each side: 4096x4096 passes, while 8x4097 is refused with far fewer
    // pixels. An empty file is broken, not missing, because it was found. Bytes after a complete
    // PNG, as in one.png, do no harm. short.png ends at byte 20, where the width is complete but
    // the height has not begun.
    const Case cases[] = {
        {"wide.png", restest::pngFile(640, 480), eng::Size{640, 480}, ""},
        {"one.png", restest::pngFile(1, 1) + std::string(1000, 'x'), eng::Size{1, 1}, ""},
        {"text.png", "GIF89a but longer than twenty-four bytes", std::nullopt, "not a PNG"},
        {"empty.png", "", std::nullopt, "not a PNG"},
        {"short.png", restest::pngFile(8, 8).substr(0, 20), std::nullopt, "truncated"},
        {"chunk.png", badChunk, std::nullopt, "IHDR"},
        {"zero.png", restest::pngFile(0, 5), std::nullopt, "invalid"},
        {"huge.png", restest::pngFile(0x80000000u, 5), std::nullopt, "invalid"},
        // Valid, but gigabytes once decoded.
        {"vast.png", restest::pngFile(16384, 16384), std::nullopt,
         "16384x16384 is beyond the 4096x4096 limit"},
        {"tall.png", restest::pngFile(8, 4097), std::nullopt, "beyond the 4096x4096 limit"},
        {"largest.png", restest::pngFile(4096, 4096), eng::Size{4096, 4096}, ""},
        // A header that lies: the chunks after it cannot hold a picture, so it is laid out as the
        // placeholder the window will draw.
        {"header_only.png", header, std::nullopt, "PNG ends at byte 33 before IEND"},
        {"lying_text.png",
         header + pngChunk("tEXt", "Comment", 0x7ffffff0u) + pngChunk("IDAT", "x") + pngChunk("IEND"),
         std::nullopt, "PNG chunk 'tEXt' at byte 33 claims 2147483632 bytes where the file has 32"},
        {"long_data.png", header + pngChunk("IDAT", "xy", 3), std::nullopt,
         "chunk 'IDAT' at byte 33 claims 3 bytes where the file has 2"},
        {"no_data.png", header + pngChunk("tEXt", "a") + pngChunk("IEND"), std::nullopt,
         "no image data (IDAT)"},
        {"no_end.png", header + pngChunk("IDAT", "x"), std::nullopt, "PNG ends at byte 46 before IEND"},
        {"bad_type.png", header + pngChunk("ID@T", "x") + pngChunk("IEND"), std::nullopt,
         "chunk at byte 33 has no valid type"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        write(c.name, c.bytes);
        EXPECT_EQ(res.imageSize(c.name), c.size);
        EXPECT_EQ(res.imageSize(c.name), c.size);  // cached; logged once
        // Taken before imageFrame is called, so the lines come from the two size lookups alone. A
        // second report by imageFrame would turn up in the next case's count.
        auto lines = logLinesStartingWith("resources:");
        eng::SpriteFramePtr f = res.imageFrame(c.name);
        if (c.size) {
            EXPECT_TRUE(lines.empty());
            EXPECT_FALSE(f->placeholder);
            EXPECT_EQ(f->texture, c.name);
            EXPECT_EQ(f->rect, (eng::Rect{0, 0, c.size->width, c.size->height}));
            EXPECT_EQ(f->originalSize, *c.size);
        } else {
            ASSERT_EQ(lines.size(), 1u);
            EXPECT_EQ(lines[0].rfind(std::string("resources: broken image '") + c.name + "': ", 0), 0u)
                << lines[0];
            EXPECT_NE(lines[0].find(c.reason), std::string::npos) << lines[0];
            expectPlaceholder(f, c.name);
            EXPECT_TRUE(res.missingNames().count(c.name));
        }
    }
}

// Size and frame lookups share one report of a missing file: three calls, one line.
TEST_F(ImageTest, AMissingImageIsAPlaceholderLoggedOnce) {
    EXPECT_FALSE(res.imageSize("nope.png"));
    expectPlaceholder(res.imageFrame("nope.png"), "nope.png");
    expectPlaceholder(res.imageFrame("nope.png"), "nope.png");
    EXPECT_EQ(logLinesStartingWith("resources:"),
              std::vector<std::string>{"resources: missing image 'nope.png'"});
    EXPECT_EQ(res.missingNames(), std::set<std::string>{"nope.png"});
}

TEST_F(ImageTest, FallbackPrefersTheFrameCacheThenAnImageThenAPlaceholder) {
    write("both.png", restest::pngFile(100, 100));
    write("file.png", restest::pngFile(30, 20));
    write("s.plist", restest::plistDocument(R"(<dict><key>frames</key><dict>
        <key>both.png</key><dict><key>frame</key><string>{{0,0},{7,8}}</string></dict>
      </dict><key>metadata</key><dict><key>textureFileName</key><string>file.png</string></dict></dict>)"));
    ASSERT_TRUE(res.addSpriteFramesFromFile("s.plist"));

    // both.png is a 100x100 file and also a 7x8 frame of the sheet, so the size tells which of
    // them was found.
    EXPECT_EQ(res.spriteFrameOrFallback("both.png")->originalSize, (eng::Size{7, 8}));
    EXPECT_EQ(res.spriteFrameOrFallback("file.png")->originalSize, (eng::Size{30, 20}));
    EXPECT_FALSE(res.spriteFrameOrFallback("file.png")->placeholder);
    // spriteFrame doesn't fall back, and its null is not reported either: the log and missingNames
    // below hold only the ghost.
    EXPECT_EQ(res.spriteFrame("file.png"), nullptr);  // an image is not a frame of the cache
    expectPlaceholder(res.spriteFrameOrFallback("ghost.png"), "ghost.png");
    expectPlaceholder(res.spriteFrameOrFallback("ghost.png"), "ghost.png");
    // The search for an image of that name fails too but adds no line of its own.
    EXPECT_EQ(logLinesStartingWith("resources:"),
              std::vector<std::string>{"resources: missing sprite frame 'ghost.png'"});
    EXPECT_EQ(res.missingNames(), std::set<std::string>{"ghost.png"});

    // A sheet loaded later provides the frame that was missing.
    write("late.plist", restest::plistDocument(R"(<dict><key>frames</key><dict>
        <key>ghost.png</key><dict><key>frame</key><string>{{0,0},{3,4}}</string></dict>
      </dict><key>metadata</key><dict><key>textureFileName</key><string>file.png</string></dict></dict>)"));
    // ghost.png has already been answered with a placeholder. The frame cache must be asked before
    // any such remembered answer, or the new 3x4 frame would never be used.
    ASSERT_TRUE(res.addSpriteFramesFromFile("late.plist"));
    EXPECT_EQ(res.spriteFrameOrFallback("ghost.png")->originalSize, (eng::Size{3, 4}));
}

TEST_F(ImageTest, ClearingCachesRereadsFilesAndLogsAgain) {
    EXPECT_FALSE(res.imageSize("later.png"));
    EXPECT_FALSE(res.imageSize("gone.png"));
    write("later.png", restest::pngFile(9, 9));
    EXPECT_FALSE(res.imageSize("later.png"));  // still the cached answer
    // This also takes both lines out of the log, so the last check sees only what is logged after
    // clearCaches.
    EXPECT_EQ(logLinesStartingWith("resources:").size(), 2u);

    // Failures are forgotten along with sizes: later.png is now read as 9x9, and gone.png is
    // looked for again and reported a second time.
    res.clearCaches();
    EXPECT_TRUE(res.missingNames().empty());
    EXPECT_EQ(res.imageSize("later.png"), (eng::Size{9, 9}));
    EXPECT_FALSE(res.imageSize("gone.png"));
    EXPECT_EQ(logLinesStartingWith("resources:"),
              std::vector<std::string>{"resources: missing image 'gone.png'"});
}

// Has no shared Resources, unlike ImageTest, because each test sets its own folders.
class SearchPathTest : public restest::ScratchFolderTest {};

TEST_F(SearchPathTest, APlayersFolderComesBeforeTheDefaultPack) {
    write("player/ship.png", restest::pngFile(11, 11));
    write("pack/ship.png", restest::pngFile(22, 22));
    write("pack/only.png", restest::pngFile(33, 33));
    eng::Resources res;
    res.setSearchPaths({(dir / "player").string(), (dir / "pack").string()});

    // The files differ in size, so 11 or 22 shows which folder an image came from.
    EXPECT_EQ(res.fullPath("ship.png"), (dir / "player" / "ship.png").string());
    EXPECT_EQ(res.imageSize("ship.png"), (eng::Size{11, 11}));
    EXPECT_EQ(res.imageSize("only.png"), (eng::Size{33, 33}));
    EXPECT_EQ(res.fullPath("none.png"), "");
    // A folder of that name is not an asset.
    std::filesystem::create_directories(dir / "player" / "dir.png");
    EXPECT_EQ(res.fullPath("dir.png"), "");

    // Turning the order round must also drop the remembered 11x11, without a call to clearCaches.
    res.setSearchPaths({(dir / "pack").string(), (dir / "player").string()});
    EXPECT_EQ(res.imageSize("ship.png"), (eng::Size{22, 22}));
}

TEST_F(SearchPathTest, NamesThatLeaveTheFoldersAreRefused) {
    write("pack/a.png", restest::pngFile(1, 1));
    write("pack/sub/a..b.png", restest::pngFile(2, 2));
    write("pack/..x/c.png", restest::pngFile(3, 3));
    // Lies beside pack, so "../secret.png" leads to a real file. An empty path then means that the
    // name was refused, not that nothing was there.
    write("secret.png", restest::pngFile(4, 4));
    eng::Resources res;
    res.setSearchPaths({(dir / "pack").string()});

    const std::string absolute = (dir / "secret.png").string();
    // A ".." is refused as a whole part of the name, even where the result stays inside pack, as
    // with "sub/..". The backslash counts as a separator here too. "a..b" and "..x" merely contain
    // dots and are accepted further down.
    const std::string refused[] = {
        "../secret.png", "sub/../../secret.png", "..", "sub/..", "..\\secret.png", absolute, ""};
    for (const std::string& name : refused) {
        SCOPED_TRACE(name);
        EXPECT_EQ(res.fullPath(name), "");
        EXPECT_EQ(res.fullPath(name), "");
        // Two lookups give one line. The prefix includes the closing quote, so the line for ".."
        // can't be mistaken for that of "../secret.png".
        auto lines = logLinesStartingWith("resources: refused asset name '" + name + "'");
        EXPECT_EQ(lines.size(), 1u);
    }
    // The same name through another method is still refused, and adds no further line, as the last
    // check shows.
    EXPECT_FALSE(res.imageSize("../secret.png"));

    EXPECT_EQ(res.imageSize("sub/a..b.png"), (eng::Size{2, 2}));
    EXPECT_EQ(res.imageSize("..x/c.png"), (eng::Size{3, 3}));
    EXPECT_EQ(res.imageSize("./a.png"), (eng::Size{1, 1}));
    EXPECT_TRUE(logLinesStartingWith("resources: refused").empty());
}

TEST_F(SearchPathTest, NoSearchPathsMeansTheCurrentFolder) {
    write("here.png", restest::pngFile(5, 6));
    // The current folder belongs to the whole process, so it is put back before the result is
    // compared. The lookup has to finish first, while the scratch folder is current.
    const auto previous = std::filesystem::current_path();
    std::filesystem::current_path(dir);
    eng::Resources res;
    res.setSearchPaths({});
    const auto size = res.imageSize("here.png");
    std::filesystem::current_path(previous);
    EXPECT_EQ(size, (eng::Size{5, 6}));
}

}  // namespace
