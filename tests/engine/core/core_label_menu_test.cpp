// Label layout (wrapping, alignment) and the pictures a menu item shows while pressed.

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/director.h"
#include "engine/core/nodes/label.h"
#include "engine/core/nodes/menu.h"
#include "engine/core/nodes/menu_lookup.h"
#include "engine/core/nodes/scene.h"
#include "engine/core/nodes/sprite.h"
#include "engine/core/render_backend.h"
#include "engine/platform/clock.h"
#include "engine/platform/log.h"
#include "engine/resources/resources.h"
#include "engine/resources/sprite_frame.h"
#include "engine/resources/ttf_font_metrics.h"

namespace {

// A font that is nowhere: its metrics are the fixed estimate, 6 points a character and 12 a line
// at size 10, so the expected positions below are easy to check by hand.
const char* const kAbsentFont = "label-test-absent.ttf";
constexpr float kSize = 10;

// Keeps the text draws in the order they arrive and ignores the other calls. Nothing empties the
// list, so a test takes a new backend for each drawing.
struct TextBackend : eng::RenderBackend {
    std::vector<eng::TextDraw> texts;
    void drawSprite(const eng::SpriteDraw&) override {}
    void drawRect(const eng::Transform&, eng::Size, eng::Color3B, float) override {}
    void drawText(const eng::TextDraw& draw) override { texts.push_back(draw); }
    void drawParticles(const std::vector<eng::ParticleDraw>&) override {}
    void setClip(const eng::Rect&) override {}
};

// Holds the layout tests to the estimated metrics. If a font of that name were found, its real
// widths would shift the expected positions, so the set-up measures one character and one line and
// ends the test there if either differs.
class LabelLayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::setLogEcho(false);  // the absent font is logged once
        eng::FontMetrics& fonts = eng::resources().fonts();
        ASSERT_FLOAT_EQ(fonts.lineWidth(kAbsentFont, kSize, "x"), 6);
        ASSERT_FLOAT_EQ(fonts.lineHeight(kAbsentFont, kSize), 12);
    }
    void TearDown() override {
        eng::takeLogLines();
        eng::setLogEcho(true);
    }
};

struct Line {
    std::string text;
    float x, y;  // lower-left corner of the line in the label's space; unused for a blank line
};

// One label and the layout expected of it. A zero in dimensions leaves that side to the text: the
// width becomes that of the widest line, the height 12 times the number of lines. lines includes
// the blank ones, though nothing is drawn for them.
struct LabelCase {
    const char* what;
    const char* text;
    eng::Size dimensions;
    eng::TextHAlign h;
    eng::TextVAlign v;
    eng::Size size;
    std::vector<Line> lines;
};

TEST_F(LabelLayoutTest, WrapsAtWordsAndPlacesEachLineByItsAlignment) {
    using H = eng::TextHAlign;
    using V = eng::TextVAlign;
    // The figures follow from 6 points a character and 12 a line, with y counted up from the
    // bottom. In the centred wrap, "ab cd" is 30 wide, so (40 - 30) / 2 puts it at x 5, and the
    // first of two lines sits at y 12. A word 60 wide in a box of 30 starts at (30 - 60) / 2 =
    // -15. Two lines centred in a height of 60 leave (60 - 24) / 2 = 18 below them, so they stand
    // at 30 and 18.
    const LabelCase cases[] = {
        {"no width: a line per paragraph, as wide as the widest",
         "ab cd\nefg",
         {0, 0},
         H::Left,
         V::Top,
         {30, 24},
         {{"ab cd", 0, 12}, {"efg", 0, 0}}},
        {"wraps between words, centred",
         "ab cd ef gh",
         {40, 0},
         H::Center,
         V::Top,
         {40, 24},
         {{"ab cd", 5, 12}, {"ef gh", 5, 0}}},
        {"right aligned lines of different widths",
         "one two three",
         {60, 0},
         H::Right,
         V::Top,
         {60, 24},
         {{"one two", 18, 12}, {"three", 30, 0}}},
        {"a word wider than the box keeps a line of its own, overhanging both sides",
         "a abcdefghij b",
         {30, 0},
         H::Center,
         V::Top,
         {30, 36},
         {{"a", 12, 24}, {"abcdefghij", -15, 12}, {"b", 12, 0}}},
        {"newlines still break inside a wrapping box",
         "ab\ncd ef gh ij",
         {50, 0},
         H::Left,
         V::Top,
         {50, 36},
         {{"ab", 0, 24}, {"cd ef gh", 0, 12}, {"ij", 0, 0}}},
        {"a blank line keeps its place",
         "ab\n\ncd",
         {0, 0},
         H::Left,
         V::Top,
         {12, 36},
         {{"ab", 0, 24}, {"", 0, 0}, {"cd", 0, 0}}},
        {"top of a fixed height", "ab cd", {60, 50}, H::Right, V::Top, {60, 50}, {{"ab cd", 30, 38}}},
        {"centred in a fixed height",
         "ab cd ef",
         {36, 60},
         H::Center,
         V::Center,
         {36, 60},
         {{"ab cd", 3, 30}, {"ef", 12, 18}}},
        {"bottom of a fixed height, right aligned to the widest line",
         "ab\ncde",
         {0, 50},
         H::Right,
         V::Bottom,
         {18, 50},
         {{"ab", 6, 12}, {"cde", 0, 0}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto label = eng::Label::createWithTTF(c.text, kAbsentFont, kSize, c.dimensions, c.h, c.v);
        EXPECT_FLOAT_EQ(label->getContentSize().width, c.size.width);
        EXPECT_FLOAT_EQ(label->getContentSize().height, c.size.height);
        // The expected lines are split in two: texts keeps the blank ones, as lines() does, and
        // drawn leaves them out. The blank line case thus has three texts but two draws, at y 24
        // and 0.
        std::vector<std::string> texts;
        std::vector<Line> drawn;
        for (const auto& l : c.lines) {
            texts.push_back(l.text);
            if (!l.text.empty()) drawn.push_back(l);
        }
        EXPECT_EQ(label->lines(), texts);

        TextBackend backend;
        label->draw(backend, eng::Transform{}, 1.0f);
        // Has to end the test on a mismatch, because the loop below indexes both lists by the same
        // i.
        ASSERT_EQ(backend.texts.size(), drawn.size());
        for (size_t i = 0; i < drawn.size(); ++i) {
            EXPECT_EQ(backend.texts[i].text, drawn[i].text);
            EXPECT_FLOAT_EQ(backend.texts[i].origin.x, drawn[i].x) << drawn[i].text;
            EXPECT_FLOAT_EQ(backend.texts[i].origin.y, drawn[i].y) << drawn[i].text;
        }
    }
}

TEST_F(LabelLayoutTest, NewTextOrWidthLaysTheLinesOutAgain) {
    auto label = eng::Label::createWithTTF("ab cd ef", kAbsentFont, kSize, {100, 0});
    EXPECT_EQ(label->lines(), (std::vector<std::string>{"ab cd ef"}));
    // "ab cd" is exactly 30 wide and still fits a box of 30; with " ef" it would take 48.
    label->setDimensions({30, 0});
    EXPECT_EQ(label->lines(), (std::vector<std::string>{"ab cd", "ef"}));
    // The box of 30 stays in force for the new text: "abc de" would take 36, so each word gets its
    // own line, and three lines make the height of 36.
    label->setString("abc de fghi");
    EXPECT_EQ(label->lines(), (std::vector<std::string>{"abc", "de", "fghi"}));
    EXPECT_FLOAT_EQ(label->getContentSize().height, 36);
}

// A text changed several times before anyone looks is laid out once, for its last value, by
// whichever read comes first; each read reports that last text.
struct LazyReadCase {
    const char* what;
    std::function<float(eng::Label&)> read;  // a figure that follows from the text's width
};

// Uses the number of widths remembered by the font metrics as a gauge of layout work. It must
// stand still through three calls of setString and grow by one at most on the first read,
// whichever read that is. The size and lines read afterwards must agree with it.
TEST_F(LabelLayoutTest, TextChangedThreeTimesIsLaidOutOnceForTheLastOnTheFirstRead) {
    // Holds while the tag is one character long: five cases give rounds 1 to 5, but a tenth would
    // make the text 12 characters.
    const float lastWidth = 6 * 11;  // "tally 333 N" at 6 points a character
    // Each reader turns its own result into the text's width, so one expected value serves them
    // all. For the transform, a label at x 200 and 66 wide starts at 167, and 2 * (200 - 167) is
    // 66 again.
    const std::vector<LazyReadCase> cases = {
        {"content size", [](eng::Label& l) { return l.getContentSize().width; }},
        {"bounding box", [](eng::Label& l) { return l.getBoundingBox().size.width; }},
        {"world box", [](eng::Label& l) { return l.getWorldBoundingBox().size.width; }},
        // The anchor is the middle, so the transform moves the text left by half its width.
        {"transform", [](eng::Label& l) { return 2 * (l.getPositionX() - l.nodeToParentTransform().tx); }},
        {"drawing",
         [](eng::Label& l) {
             TextBackend backend;
             l.draw(backend, {}, 255);
             // A failed EXPECT does not leave the lambda, so the return below checks for an empty
             // list before it reads the first text.
             EXPECT_EQ(backend.texts.size(), 1u);
             return backend.texts.empty() ? 0.0f : 6.0f * static_cast<float>(backend.texts[0].text.size());
         }},
    };
    eng::TtfFontMetrics& metrics = eng::resources().ttfMetrics();
    int round = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Distinct texts each round, so no width is already remembered from an earlier one.
        const std::string tag = std::to_string(++round);
        auto label = eng::Label::createWithTTF("start " + tag, kAbsentFont, kSize);
        label->setPosition(200, 100);
        // Taken once the label exists, so whatever creating it measured stays out of the count.
        const std::size_t widthsBefore = metrics.cachedWidths();
        label->setString("tally 1" + tag);
        label->setString("tally 22" + tag);
        label->setString("tally 333 " + tag);
        EXPECT_EQ(metrics.cachedWidths(), widthsBefore) << "laid out before it was read";
        EXPECT_FLOAT_EQ(c.read(*label), lastWidth);
        EXPECT_LE(metrics.cachedWidths(), widthsBefore + 1) << "more than one text measured";
        EXPECT_FLOAT_EQ(label->getContentSize().width, lastWidth);
        EXPECT_FLOAT_EQ(label->getContentSize().height, 12);
        EXPECT_EQ(label->lines(), (std::vector<std::string>{"tally 333 " + tag}));
    }
}

// The later of two sizes wins. "abcdef" measures 36 by 12, and a layout still waiting from
// setString must not put that back over 70 by 20 when the size or the lines are read.
TEST_F(LabelLayoutTest, ASizeSetAfterANewTextHoldsAndANewTextLaterReplacesIt) {
    auto label = eng::Label::createWithTTF("ab", kAbsentFont, kSize);
    label->setString("abcdef");
    label->setContentSize({70, 20});
    EXPECT_FLOAT_EQ(label->getContentSize().width, 70);
    EXPECT_FLOAT_EQ(label->getContentSize().height, 20);
    EXPECT_EQ(label->lines(), (std::vector<std::string>{"abcdef"}));
    label->setString("abc");
    EXPECT_FLOAT_EQ(label->getContentSize().width, 18);
    EXPECT_FLOAT_EQ(label->getContentSize().height, 12);
}

// --- menu item pictures ---

eng::SpriteFramePtr picture(const std::string& name) {
    auto f = std::make_shared<eng::SpriteFrame>();
    f->name = name;
    f->originalSize = {100, 40};
    return f;
}

// The first four go through the director as touches; the last two act on the item directly. Their
// order gives the numbers printed when a step fails, from 0 for Began to 5 for Enable.
enum class Do { Began, Moved, Ended, Cancelled, Disable, Enable };

struct Step {
    Do what;
    eng::Vec2 at;
    const char* shown;  // the one picture showing afterwards
};

struct PictureCase {
    const char* what;
    bool withSelected, withDisabled;
    std::vector<Step> steps;
    int fired;
};

TEST(MenuItemPictures, ShowsTheSelectedPictureOnlyWhilePressedOnTheItem) {
    const eng::Vec2 on{480, 320}, off{20, 20};
    // The picture follows the touch all along, but the place where it ends decides the callback:
    // in the second case the touch leaves, returns and then ends off the item, so nothing fires
    // although it was pressed twice.
    const PictureCase cases[] = {
        {"pressed and let go on it",
         true,
         false,
         {{Do::Began, on, "selected"}, {Do::Ended, on, "normal"}},
         1},
        {"dragged off and back, let go off it",
         true,
         false,
         {{Do::Began, on, "selected"},
          {Do::Moved, off, "normal"},
          {Do::Moved, on, "selected"},
          {Do::Ended, off, "normal"}},
         0},
        {"no selected picture: the normal one stays",
         false,
         false,
         {{Do::Began, on, "normal"}, {Do::Ended, on, "normal"}},
         1},
        {"a cancelled press lets go",
         true,
         false,
         {{Do::Began, on, "selected"}, {Do::Cancelled, on, "normal"}},
         0},
        {"disabled shows its own picture and takes no press",
         true,
         true,
         {{Do::Disable, on, "disabled"},
          {Do::Began, on, "disabled"},
          {Do::Ended, on, "disabled"},
          {Do::Enable, on, "normal"}},
         0},
        {"disabled without a picture of its own shows the normal one",
         true,
         false,
         {{Do::Disable, on, "normal"}, {Do::Began, on, "normal"}, {Do::Ended, on, "normal"}},
         0},
    };
    eng::VirtualClock clock;
    eng::Director director({960, 640}, clock);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto normal = eng::Sprite::createWithSpriteFrame(picture("normal"));
        auto selected = c.withSelected ? eng::Sprite::createWithSpriteFrame(picture("selected")) : nullptr;
        auto disabled = c.withDisabled ? eng::Sprite::createWithSpriteFrame(picture("disabled")) : nullptr;
        int fired = 0;
        auto item = eng::MenuItemSprite::create(normal, selected, disabled, [&](eng::Node*) { ++fired; });
        item->setPosition(on);
        auto menu = eng::Menu::create();
        menu->addItem(item);
        auto scene = eng::Scene::create();
        scene->addChild(menu);
        director.replaceScene(scene);
        director.stepFrame(1.0f / 60);

        // Joins the names of the visible pictures with "+". Two at once give "normal+selected" and
        // none gives an empty string; neither equals an expected name, so a single comparison also
        // proves that exactly one shows.
        auto shown = [&] {
            std::string names;
            for (const auto& s : {normal, selected, disabled}) {
                if (!s || !s->isVisible()) continue;
                names += (names.empty() ? "" : "+") + s->getSpriteFrame()->name;
            }
            return names;
        };
        EXPECT_EQ(shown(), "normal");
        for (const auto& step : c.steps) {
            switch (step.what) {
                case Do::Began:
                    director.touchBegan(0, step.at);
                    break;
                case Do::Moved:
                    director.touchMoved(0, step.at);
                    break;
                case Do::Ended:
                    director.touchEnded(0, step.at);
                    break;
                case Do::Cancelled:
                    director.touchCancelled(0, step.at);
                    break;
                case Do::Disable:
                    item->setEnabled(false);
                    break;
                case Do::Enable:
                    item->setEnabled(true);
                    break;
            }
            director.stepFrame(1.0f / 60);
            EXPECT_EQ(shown(), step.shown) << "after step " << static_cast<int>(step.what);
        }
        EXPECT_EQ(fired, c.fired);
    }
}

}  // namespace

namespace {

// A picture button at (480, 320) and a label reading "PLAY" placed and layered as the case says.
struct CaptionCase {
    const char* what;
    eng::Vec2 labelAt;
    int labelZ;  // beside the menu, on the scene; below 0 is drawn before the button
    bool labelVisible;
    bool found;
};

// Searches the scene as built: it is not handed to the director and no frame is stepped. The cases
// differ in the label alone.
TEST(MenuItemCaptions, PressByNameFindsAButtonByTheCaptionDrawnOverIt) {
    // At (520, 330) the label is 40 right of and 10 above the button's position, still within a
    // picture 100 wide and 40 high, while (700, 320) is 220 away. The last two are in the right
    // place but drawn too early or not shown.
    const CaptionCase cases[] = {
        {"a caption over the button", {480, 320}, 1, true, true},
        {"a caption near the edge but centred on it", {520, 330}, 1, true, true},
        {"a label beside the button", {700, 320}, 1, true, false},
        {"a label beneath the button", {480, 320}, -1, true, false},
        {"a hidden caption", {480, 320}, 1, false, false},
    };
    eng::VirtualClock clock;
    eng::Director director({960, 640}, clock);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto item = eng::MenuItemSprite::create(eng::Sprite::createWithSpriteFrame(picture("button_bg")),
                                                nullptr, nullptr, [](eng::Node*) {});
        item->setPosition(480, 320);
        auto menu = eng::Menu::create();
        // Keeps the item's position in the menu equal to its position in the scene, so that it can
        // be set against labelAt.
        menu->setPosition(0, 0);
        menu->addItem(item);
        auto caption = eng::Label::createWithTTF("PLAY", kAbsentFont, kSize);
        caption->setPosition(c.labelAt);
        caption->setVisible(c.labelVisible);
        auto scene = eng::Scene::create();
        scene->addChild(menu);
        // The menu was added without a z of its own, so 1 puts the label after it in drawing order
        // and -1 before it.
        scene->addChild(caption, c.labelZ);
        EXPECT_EQ(eng::findMenuItemNamed(*scene, "PLAY"), c.found ? item.get() : nullptr);
        // The button's own picture names it whatever lies over it.
        EXPECT_EQ(eng::findMenuItemNamed(*scene, "button_bg"), item.get());
    }
}

}  // namespace
