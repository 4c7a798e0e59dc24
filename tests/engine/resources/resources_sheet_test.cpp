/*
 * Checks how eng::Resources turns plist sprite sheets of formats 0 to 3 into sprite frames, and
 * how it refuses broken ones. Each test writes its sheets, and PNG files where the image has to
 * exist, into its own scratch folder, loads them by a name relative to that folder and looks the
 * frames up by frame name. The log is checked as a second result: reading it also empties it, so a
 * check sees only the lines since the previous read. The animation test uses the shared
 * eng::resources() instead of the fixture's own object, because Animation::fromPrefix is given no
 * Resources to search.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/actions/animation.h"
#include "engine/resources/resources.h"
#include "resources_test_support.h"

namespace {

using restest::logLinesStartingWith;
using restest::plistDocument;

// gtest builds a new fixture object for each test, so loaded sheets and missing names start empty
// every time. Within one test they build up in res, which the tests that loop over cases have to
// allow for.
class SpriteSheetTest : public restest::ScratchFolderTest {
protected:
    void SetUp() override {
        // The base class comes first because it creates the scratch folder and sets dir; before
        // that call dir is an empty path.
        ScratchFolderTest::SetUp();
        res.setSearchPaths({dir.string()});
    }
    eng::Resources res;
};

// One sheet holding a single frame. The name in expected is also the key the frame is looked up
// by, so it has to equal the key in framesBody.
struct SheetCase {
    const char* label;
    std::string framesBody;  // inside <key>frames</key><dict>...</dict>
    int format;
    eng::SpriteFrame expected;
};

// Builds a whole sheet around the given frames. The metadata size is fixed at 256 x 128, so an
// image written to go with it needs that size, and frames are judged against those bounds even in
// tests that write no image. An empty texture leaves the textureFileName key out.
std::string sheetPlist(const std::string& framesBody, int format, const std::string& texture = "sheet.png") {
    std::string metadata = "<key>format</key><integer>" + std::to_string(format) + "</integer>";
    if (!texture.empty()) metadata += "<key>textureFileName</key><string>" + texture + "</string>";
    metadata += "<key>size</key><string>{256,128}</string>";
    return plistDocument("<dict><key>frames</key><dict>" + framesBody + "</dict><key>metadata</key><dict>" +
                         metadata + "</dict></dict>");
}

// Builds an expected frame. The texture is sheetPlist's default name, so this suits only sheets
// made without a texture argument and placed at the top of the search folder.
eng::SpriteFrame frame(const char* name, eng::Rect rect, bool rotated, eng::Vec2 offset, eng::Size original) {
    eng::SpriteFrame f;
    f.name = name;
    f.texture = "sheet.png";
    f.rect = rect;
    f.rotated = rotated;
    f.offset = offset;
    f.originalSize = original;
    return f;
}

TEST_F(SpriteSheetTest, ReadsEveryFormat) {
    // Each case expects fallbacks for what its format or body leaves out. dot.png has no offset,
    // rotated or sourceSize, so it gets {0,0}, false and the rect's own 8 x 6. In format 0 the
    // numbers are separate keys, integer or real, and an originalWidth of -9 is read as 9.
    const SheetCase cases[] = {
        {"format 2, rotated: the rect keeps the unrotated size",
         R"(<key>ship.png</key><dict>
              <key>frame</key><string>{{10,20},{30,40}}</string>
              <key>offset</key><string>{1,-2}</string>
              <key>rotated</key><true/>
              <key>sourceColorRect</key><string>{{0,0},{30,40}}</string>
              <key>sourceSize</key><string>{32,44}</string></dict>)",
         2, frame("ship.png", {10, 20, 30, 40}, true, {1, -2}, {32, 44})},
        {"format 2, not rotated, optional keys absent",
         R"(<key>dot.png</key><dict><key>frame</key><string>{{0,0},{8,6}}</string></dict>)", 2,
         frame("dot.png", {0, 0, 8, 6}, false, {0, 0}, {8, 6})},
        {"format 1",
         R"(<key>a.png</key><dict>
              <key>frame</key><string>{{2,3},{4,5}}</string>
              <key>offset</key><string>{0.5,0}</string>
              <key>sourceSize</key><string>{6,7}</string></dict>)",
         1, frame("a.png", {2, 3, 4, 5}, false, {0.5f, 0}, {6, 7})},
        {"format 0, negated original size",
         R"(<key>b.png</key><dict>
              <key>x</key><integer>5</integer><key>y</key><real>6</real>
              <key>width</key><integer>7</integer><key>height</key><integer>8</integer>
              <key>offsetX</key><real>-1</real><key>offsetY</key><real>2</real>
              <key>originalWidth</key><integer>-9</integer><key>originalHeight</key><integer>10</integer></dict>)",
         0, frame("b.png", {5, 6, 7, 8}, false, {-1, 2}, {9, 10})},
        {"format 3, rotated",
         R"(<key>c.png</key><dict>
              <key>aliases</key><array/>
              <key>spriteOffset</key><string>{3,4}</string>
              <key>spriteSize</key><string>{20,10}</string>
              <key>spriteSourceSize</key><string>{24,12}</string>
              <key>textureRect</key><string>{{100,50},{20,10}}</string>
              <key>textureRotated</key><true/></dict>)",
         3, frame("c.png", {100, 50, 20, 10}, true, {3, 4}, {24, 12})},
    };
    for (const SheetCase& c : cases) {
        SCOPED_TRACE(c.label);
        // The index comes from the distance between c and the array's start, so c must stay a
        // reference into cases, not a copy. The fifth case becomes sheet4.plist. The names have to
        // differ because res is shared and loading a name a second time does not read the file
        // again.
        const std::string name = "sheet" + std::to_string(&c - cases) + ".plist";
        write(name, sheetPlist(c.framesBody, c.format));
        // Without the image the load would log a missing image, and the log check after the loop
        // would fail.
        write("sheet.png", restest::pngFile(256, 128));
        ASSERT_TRUE(res.addSpriteFramesFromFile(name));
        eng::SpriteFramePtr f = res.spriteFrame(c.expected.name);
        // An ASSERT, as the lines below read through the pointer.
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->texture, c.expected.texture);
        EXPECT_EQ(f->rect, c.expected.rect);
        EXPECT_EQ(f->rotated, c.expected.rotated);
        EXPECT_EQ(f->offset, c.expected.offset);
        EXPECT_EQ(f->originalSize, c.expected.originalSize);
        EXPECT_FALSE(f->placeholder);
    }
    // Checked once after the loop, since missing names and log lines from all the cases gather
    // until here.
    EXPECT_TRUE(res.missingNames().empty());
    EXPECT_TRUE(logLinesStartingWith("resources:").empty());
}

// With no metadata the texture is the sheet's own path with .png in place of .plist. A texture
// named in the metadata is taken relative to the sheet's folder, so other.png becomes
// fx/other.png.
TEST_F(SpriteSheetTest, TextureDefaultsToTheSheetNameInTheSheetFolder) {
    const std::string body = R"(<key>f.png</key><dict><key>frame</key><string>{{0,0},{1,1}}</string></dict>)";
    // Built by hand because sheetPlist always adds a metadata dictionary, and this sheet must have
    // none.
    write("fx/sparks.plist", plistDocument("<dict><key>frames</key><dict>" + body + "</dict></dict>"));
    write("fx/sparks.png", restest::pngFile(4, 4));
    write("fx/named.plist", sheetPlist(body, 2, "other.png"));
    write("fx/other.png", restest::pngFile(256, 128));

    ASSERT_TRUE(res.addSpriteFramesFromFile("fx/sparks.plist"));
    EXPECT_EQ(res.spriteFrame("f.png")->texture, "fx/sparks.png");
    ASSERT_TRUE(res.addSpriteFramesFromFile("fx/named.plist"));
    EXPECT_EQ(res.spriteFrame("f.png")->texture, "fx/other.png");  // the later sheet's frame wins
    EXPECT_TRUE(logLinesStartingWith("resources:").empty());
}

// The file is replaced by text that cannot be parsed, so a second read would return false. Success
// therefore shows that the name alone was enough.
TEST_F(SpriteSheetTest, LoadingASheetAgainDoesNothing) {
    write("s.plist",
          sheetPlist(R"(<key>k.png</key><dict><key>frame</key><string>{{0,0},{5,5}}</string></dict>)", 2));
    write("sheet.png", restest::pngFile(256, 128));
    ASSERT_TRUE(res.addSpriteFramesFromFile("s.plist"));
    eng::SpriteFramePtr first = res.spriteFrame("k.png");

    write("s.plist", "broken now");
    EXPECT_TRUE(res.addSpriteFramesFromFile("s.plist"));
    // Compares pointers: the same frame object must come back, not a new one with equal values.
    EXPECT_EQ(res.spriteFrame("k.png"), first);
}

// The frame has no sourceSize, so its original size comes from the 5 x 6 rect in the sheet and
// needs no image.
TEST_F(SpriteSheetTest, AMissingTextureIsLoggedButTheFramesStillGiveSizes) {
    write("s.plist",
          sheetPlist(R"(<key>k.png</key><dict><key>frame</key><string>{{0,0},{5,6}}</string></dict>)", 2,
                     "gone.png"));
    ASSERT_TRUE(res.addSpriteFramesFromFile("s.plist"));
    EXPECT_EQ(res.spriteFrame("k.png")->originalSize, (eng::Size{5, 6}));
    // Comparing the whole list also proves that the lookup above logged nothing more.
    EXPECT_EQ(logLinesStartingWith("resources:"),
              std::vector<std::string>{"resources: missing image 'gone.png'"});
}

TEST_F(SpriteSheetTest, BadSheetsFailWithOneLogLineAndAddNothing) {
    // A valid frame put beside the bad one. If frames were added before the whole sheet had been
    // checked, good.png could stay behind.
    const std::string good =
        R"(<key>good.png</key><dict><key>frame</key><string>{{0,0},{5,5}}</string></dict>)";
    struct Case {
        const char* name;
        std::string contents;  // empty: no file at all
        // Searched for anywhere in the log line, so a fragment of the message is enough.
        const char* reason;
    };
    // The binary case passes its length, 8 + 3 = 11 bytes, because a plain literal would end at
    // the embedded zero. In outside.plist 250 + 10 = 260 passes the width of 256. No image is
    // written in this test, so the 256x128 in that message comes from the metadata size.
    const Case cases[] = {
        {"missing.plist", "", "file not found"},
        {"text.plist", "this is not XML at all", "not XML"},
        {"binary.plist", std::string("bplist00\0\x01\x02", 11), "not XML"},
        {"array.plist", plistDocument("<array/>"), "root is not a dictionary"},
        {"noframes.plist", plistDocument("<dict><key>metadata</key><dict/></dict>"), "no 'frames'"},
        {"framesarray.plist", plistDocument("<dict><key>frames</key><array/></dict>"), "'frames' is not"},
        {"norect.plist", sheetPlist(good + "<key>bad.png</key><dict><key>rotated</key><true/></dict>", 2),
         "frame 'bad.png' has no"},
        {"badrect.plist",
         sheetPlist(good + "<key>bad.png</key><dict><key>frame</key><string>{{0,0},{5}}</string></dict>", 2),
         "frame 'bad.png': 'frame' is not a rectangle"},
        {"rectnumber.plist",
         sheetPlist(good + "<key>bad.png</key><dict><key>frame</key><integer>3</integer></dict>", 2),
         "'frame' is not a string"},
        {"badrotated.plist",
         sheetPlist(good + "<key>bad.png</key><dict><key>frame</key><string>{{0,0},{5,5}}</string>"
                           "<key>rotated</key><string>yes</string></dict>",
                    2),
         "'rotated' is not a boolean"},
        {"format0.plist",
         sheetPlist(good + "<key>bad.png</key><dict><key>x</key><integer>1</integer></dict>", 0),
         "'y' is missing"},
        {"outside.plist",
         sheetPlist(good + "<key>bad.png</key><dict><key>frame</key><string>{{250,0},{10,5}}</string></dict>",
                    2),
         "frame 'bad.png' lies outside the 256x128 texture"},
        // Upright the 10 x 100 frame fits; turned, it takes 100 x 10 and passes the right edge.
        {"rotatedoutside.plist",
         sheetPlist(good + "<key>bad.png</key><dict><key>frame</key><string>{{200,0},{10,100}}</string>"
                           "<key>rotated</key><true/></dict>",
                    2),
         "frame 'bad.png' lies outside"},
        // Numbers a float holds but no picture has: they reach sprite and body sizes otherwise.
        {"hugesource.plist",
         sheetPlist(good + "<key>bad.png</key><dict><key>frame</key><string>{{0,0},{5,5}}</string>"
                           "<key>sourceSize</key><string>{1e19,1e19}</string></dict>",
                    2),
         "frame 'bad.png': its source size is beyond the largest image"},
        {"hugeoffset.plist",
         sheetPlist(good + "<key>bad.png</key><dict><key>frame</key><string>{{0,0},{5,5}}</string>"
                           "<key>offset</key><string>{-3e38,0}</string></dict>",
                    2),
         "frame 'bad.png': its offset is out of range"},
        {"hugeformat0.plist",
         sheetPlist(good + "<key>bad.png</key><dict><key>x</key><real>0</real><key>y</key><real>0</real>"
                           "<key>width</key><real>5</real><key>height</key><real>5</real>"
                           "<key>originalWidth</key><real>1e8</real></dict>",
                    0),
         "'originalWidth' is not a number in range"},
        {"hugemetasize.plist",
         plistDocument(
             "<dict><key>frames</key><dict>" + good +
             "</dict><key>metadata</key><dict><key>size</key><string>{1e19,6}</string></dict></dict>"),
         "'metadata/size' is beyond the largest image"},
        {"metanotdict.plist",
         plistDocument("<dict><key>frames</key><dict>" + good + "</dict><key>metadata</key><string/></dict>"),
         "'metadata' is not a dictionary"},
        {"texturenumber.plist",
         plistDocument(
             "<dict><key>frames</key><dict>" + good +
             "</dict><key>metadata</key><dict><key>textureFileName</key><integer>1</integer></dict></dict>"),
         "textureFileName' is not a string"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!c.contents.empty()) write(c.name, c.contents);
        EXPECT_FALSE(res.addSpriteFramesFromFile(c.name));
        // The second attempt must fail too, but without logging again: the single line expected
        // below covers both calls.
        EXPECT_FALSE(res.addSpriteFramesFromFile(c.name));
        auto lines = logLinesStartingWith("resources: cannot load sprite sheet");
        // Guards the reads of lines[0]. A failure here ends the whole test, so the later cases do
        // not run.
        ASSERT_EQ(lines.size(), 1u);
        const std::string prefix = std::string("resources: cannot load sprite sheet '") + c.name + "': ";
        // With a start position of 0, rfind can match only at the beginning, which makes this a
        // starts-with test.
        EXPECT_EQ(lines[0].rfind(prefix, 0), 0u) << lines[0];
        EXPECT_NE(lines[0].find(c.reason), std::string::npos) << lines[0];
        EXPECT_FALSE(res.hasSpriteFrame("good.png"));
        EXPECT_TRUE(res.missingNames().count(c.name));
    }
}

TEST_F(SpriteSheetTest, RotatedFrameThatFitsOnlyWhenTurnedLoads) {
    // Upright, 125 wide from x = 200 would pass the 256-pixel sheet's edge; turned it takes 10 x 125.
    write("s.plist",
          sheetPlist(R"(<key>tall.png</key><dict><key>frame</key><string>{{200,0},{125,10}}</string>
                                   <key>rotated</key><true/></dict>)",
                     2));
    ASSERT_TRUE(res.addSpriteFramesFromFile("s.plist"));
    // The rect keeps the sheet's 125 x 10 and is not swapped. Only the bounds check turns it: 200
    // + 10 = 210 fits in 256, and 125 fits in 128.
    EXPECT_EQ(res.spriteFrame("tall.png")->rect, (eng::Rect{200, 0, 125, 10}));
}

TEST_F(SpriteSheetTest, AnimationsTakeFramesByPrefixWithPlaceholdersForGaps) {
    eng::Resources& global = eng::resources();
    global.setSearchPaths({dir.string()});
    write("walk.plist",
          sheetPlist(R"(<key>walk_1.png</key><dict><key>frame</key><string>{{0,0},{5,5}}</string></dict>
                                      <key>walk_2.png</key><dict><key>frame</key><string>{{5,0},{5,5}}</string></dict>)",
                     2));
    write("sheet.png", restest::pngFile(256, 128));
    ASSERT_TRUE(global.addSpriteFramesFromFile("walk.plist"));

    // Looks up walk_1.png to walk_3.png, numbered from 1. Each frame lasts 0.15 and the run plays
    // twice, so the duration is 0.15 * 3 * 2 = 0.9.
    auto animation = eng::Animation::fromPrefix("walk", 3, 0.15f, 2);
    ASSERT_EQ(animation->frames.size(), 3u);
    EXPECT_EQ(animation->frames[0], global.spriteFrame("walk_1.png"));
    EXPECT_EQ(animation->frames[1], global.spriteFrame("walk_2.png"));
    // The gap is filled, not skipped, so the animation keeps its length and timing.
    EXPECT_TRUE(animation->frames[2]->placeholder);
    EXPECT_EQ(animation->frames[2]->name, "walk_3.png");
    EXPECT_FLOAT_EQ(animation->duration(), 0.15f * 3 * 2);
    EXPECT_EQ(logLinesStartingWith("resources:"),
              std::vector<std::string>{"resources: missing sprite frame 'walk_3.png'"});
    // The shared object outlives this test, while TearDown deletes the folder its search path
    // points to.
    global.setSearchPaths({});
}

}  // namespace
