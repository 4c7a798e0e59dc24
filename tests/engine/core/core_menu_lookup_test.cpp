// Finding a menu item by what it shows or by the caption drawn over it, as `press` does.

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/nodes/label.h"
#include "engine/core/nodes/menu.h"
#include "engine/core/nodes/menu_lookup.h"
#include "engine/core/nodes/node.h"
#include "engine/platform/log.h"

namespace {

const char* const kFont = "lookup-test-absent.ttf";

class MenuLookupTest : public ::testing::Test {
protected:
    void SetUp() override { eng::setLogEcho(false); }
    void TearDown() override {
        eng::takeLogLines();
        eng::setLogEcho(true);
    }
    // A 100 x 40 button centred at (x, y), in the menu.
    std::shared_ptr<eng::MenuItem> button(float x, float y) {
        auto item = std::make_shared<eng::MenuItem>();
        item->setContentSize({100, 40});
        item->setAnchorPoint({0.5f, 0.5f});
        item->setPosition(x, y);
        menu->addItem(item);
        return item;
    }
    std::shared_ptr<eng::Label> caption(const char* text, float x, float y) {
        auto label = eng::Label::createWithTTF(text, kFont, 10);
        label->setPosition(x, y);
        root->addChild(label, 1);
        return label;
    }

    std::shared_ptr<eng::Node> root = eng::Node::create();
    std::shared_ptr<eng::Menu> menu = [this] {
        auto m = eng::Menu::create();
        root->addChild(m);
        return m;
    }();
};

TEST_F(MenuLookupTest, CaptionDrawnOverAButtonNamesIt) {
    auto upgrade = button(200, 100);
    auto equip = button(200, 50);
    caption("UPGRADE", 180, 100);
    caption("EQUIP", 200, 50);
    EXPECT_EQ(eng::findMenuItemNamed(*root, "UPGRADE"), upgrade.get());
    EXPECT_EQ(eng::findMenuItemNamed(*root, "EQUIP"), equip.get());
    // A label beside every button names none of them.
    caption("TITLE", 400, 300);
    EXPECT_EQ(eng::findMenuItemNamed(*root, "TITLE"), nullptr);
}

TEST_F(MenuLookupTest, HiddenFadedOrDisabledDoNotCount) {
    auto item = button(200, 100);
    auto label = caption("GO", 200, 100);
    ASSERT_EQ(eng::findMenuItemNamed(*root, "GO"), item.get());
    label->setOpacity(0);
    EXPECT_EQ(eng::findMenuItemNamed(*root, "GO"), nullptr);
    label->setOpacity(255);
    item->setEnabled(false);
    EXPECT_EQ(eng::findMenuItemNamed(*root, "GO"), nullptr);
    item->setEnabled(true);
    menu->setEnabled(false);  // a menu under a modal panel
    EXPECT_EQ(eng::findMenuItemNamed(*root, "GO"), nullptr);
    EXPECT_TRUE(eng::pressableMenuItems(*root).empty());
    menu->setEnabled(true);
    item->setVisible(false);
    EXPECT_EQ(eng::findMenuItemNamed(*root, "GO"), nullptr);
}

// A node shows only when it and every ancestor do: a hidden menu hides its items, a hidden
// holder of a caption hides the caption.
TEST_F(MenuLookupTest, AHiddenAncestorHidesItemsAndCaptions) {
    auto item = button(200, 100);
    ASSERT_EQ(eng::findMenuItemNamed(*root, "GO"), nullptr);
    auto holder = eng::Node::create();
    root->addChild(holder, 1);
    auto label = eng::Label::createWithTTF("GO", kFont, 10);
    label->setPosition(200, 100);
    holder->addChild(label);
    ASSERT_EQ(eng::findMenuItemNamed(*root, "GO"), item.get());
    EXPECT_TRUE(label->isVisibleInTree());

    holder->setVisible(false);
    EXPECT_FALSE(label->isVisibleInTree());
    EXPECT_TRUE(holder->getParent()->isVisibleInTree());
    EXPECT_EQ(eng::findMenuItemNamed(*root, "GO"), nullptr);
    holder->setVisible(true);

    menu->setVisible(false);
    EXPECT_FALSE(item->isVisibleInTree());
    EXPECT_TRUE(label->isVisibleInTree());
    EXPECT_EQ(eng::findMenuItemNamed(*root, "GO"), nullptr);
    EXPECT_TRUE(eng::pressableMenuItems(*root).empty());
    menu->setVisible(true);
    EXPECT_EQ(eng::pressableMenuItems(*root).size(), 1u);
}

TEST_F(MenuLookupTest, CaptionChildNamesItsItemAndOverlapsNameTheTopOne) {
    auto lower = button(200, 100);
    auto upper = button(220, 100);
    caption("BOTH", 210, 100);
    EXPECT_EQ(eng::findMenuItemNamed(*root, "BOTH"), upper.get());

    auto child = eng::Label::createWithTTF("MINE", kFont, 10);
    child->setPosition(500, 500);  // outside the item's box: a child caption still names it
    lower->addChild(child);
    EXPECT_EQ(eng::findMenuItemNamed(*root, "MINE"), lower.get());
}

}  // namespace
