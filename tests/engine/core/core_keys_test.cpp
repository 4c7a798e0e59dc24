// Keys through the director: who hears them, menus walked and pressed by them, and the subtree
// freeze that holds a part of the tree still.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/actions/actions.h"
#include "engine/core/director.h"
#include "engine/core/input/keys.h"
#include "engine/core/nodes/label.h"
#include "engine/core/nodes/layer.h"
#include "engine/core/nodes/menu.h"
#include "engine/core/nodes/scene.h"
#include "engine/core/subtree_freeze.h"
#include "engine/physics/physics_body.h"
#include "engine/physics/physics_world.h"
#include "engine/platform/clock.h"

namespace {

// Steps the director by a fixed 1/60 second per frame and leaves the virtual clock standing.
// `heard` collects names across all listeners in the order they were asked.
class KeysTest : public ::testing::Test {
protected:
    KeysTest() : director({960, 640}, clock) {}

    // A node with a listener that records the keys it hears and takes them when `takes`.
    std::shared_ptr<eng::Node> listening(const std::string& name, bool takes, int priority = 0) {
        auto node = eng::Node::create();
        auto l = std::make_shared<eng::KeyListener>();
        l->priority = priority;
        l->onKeyDown = [this, name, takes](eng::Key) {
            heard.push_back(name);
            return takes;
        };
        node->addKeyListener(l);
        return node;
    }
    // The scene only goes on the stack during a frame, so one is run here and tests can send keys
    // straight afterwards.
    void run(const eng::ScenePtr& s) {
        director.runWithScene(s);
        director.stepFrame(1.0f / 60);
    }
    // Sends a complete press, down then up, and one frame, so its effect can be checked on return.
    void press(eng::Key key) {
        director.keyDown(key);
        director.keyUp(key);
        director.stepFrame(1.0f / 60);
    }

    eng::VirtualClock clock;
    eng::Director director;
    std::vector<std::string> heard;
};

// "first by priority" wins with priority 1 though it is drawn lowest. "above" and "below" tie at
// 0, so the later-drawn "above" is asked next, declines, and "below" takes the key. The paused
// node has the highest priority and would take the key, so its absence shows that paused nodes are
// passed over.
TEST_F(KeysTest, ListenersHearByPriorityThenLastDrawnFirstUntilOneTakesTheKey) {
    auto scene = eng::Scene::create();
    scene->addChild(listening("below", true));
    scene->addChild(listening("above", false));
    scene->addChild(listening("first by priority", false, 1), -1);
    auto paused = listening("paused", true, 2);
    scene->addChild(paused);
    run(scene);
    paused->pause();
    press(eng::Key::Enter);
    EXPECT_EQ(heard, (std::vector<std::string>{"first by priority", "above", "below"}));
}

TEST_F(KeysTest, NamesRoundTripAndPadButtonsAreApart) {
    for (eng::Key key : {eng::Key::Left, eng::Key::W, eng::Key::Enter, eng::Key::Escape, eng::Key::Tab}) {
        EXPECT_EQ(eng::keyFromName(eng::keyName(key)), key) << eng::keyName(key);
        EXPECT_FALSE(eng::isPadButton(key));
    }
    EXPECT_EQ(eng::keyFromName("return"), eng::Key::Enter);
    EXPECT_EQ(eng::padButtonFromName("start"), eng::Key::PadStart);
    EXPECT_EQ(eng::padButtonFromName("Up"), eng::Key::PadUp);
    EXPECT_TRUE(eng::isPadButton(eng::Key::PadUp));
    // Keyboard and pad names are looked up separately, and a name from the other set gives an
    // empty result, not a near match.
    EXPECT_FALSE(eng::keyFromName("Start"));
    EXPECT_FALSE(eng::padButtonFromName("Enter"));
}

// Builds a three-item menu already on show. `items` holds the entries in menu order, so index 1 is
// "two", and `pressed` records each activation by name.
struct MenuFixture : KeysTest {
    void SetUp() override {
        auto scene = eng::Scene::create();
        menu = eng::Menu::create();
        for (const char* name : {"one", "two", "three"}) {
            auto item =
                eng::MenuItemLabel::create(eng::Label::createWithTTF(name, "keys-test-absent.ttf", 10),
                                           [this, name](eng::Node*) { pressed.push_back(name); });
            items.push_back(item);
            menu->addItem(item);
        }
        scene->addChild(menu);
        run(scene);
    }
    // Gives an empty string when no item has focus; the names must stay in the order `SetUp` adds
    // them.
    std::string focused() const {
        for (size_t i = 0; i < items.size(); ++i)
            if (items[i]->isFocused()) return std::vector<std::string>{"one", "two", "three"}[i];
        return "";
    }
    std::shared_ptr<eng::Menu> menu;
    std::vector<std::shared_ptr<eng::MenuItemLabel>> items;
    std::vector<std::string> pressed;
};

TEST_F(MenuFixture, ArrowsWalkTheEnabledVisibleItemsRoundTheEnds) {
    struct Step {
        eng::Key key;
        const char* focused;
    };
    items[1]->setEnabled(false);  // skipped by the walk
    // With "two" disabled the walk has two stops. Up from no focus lands on the last item, Down
    // wraps to "one", S skips "two" to reach "three", PadRight wraps again, Left goes back round
    // to "three", and PadUp skips "two" down to "one".
    const Step steps[] = {{eng::Key::Up, "three"},     {eng::Key::Down, "one"},   {eng::Key::S, "three"},
                          {eng::Key::PadRight, "one"}, {eng::Key::Left, "three"}, {eng::Key::PadUp, "one"}};
    for (const Step& s : steps) {
        press(s.key);
        EXPECT_EQ(focused(), s.focused) << eng::keyName(s.key);
    }
    EXPECT_TRUE(pressed.empty());
}

TEST_F(MenuFixture, EnterPressesTheFocusedItemOnlyAndIsLeftForOthersWithoutOne) {
    auto scene = director.getRunningScene();
    scene->addChild(listening("behind", true), -1);
    press(eng::Key::Enter);  // nothing focused: the key goes on to the layer behind
    EXPECT_TRUE(pressed.empty());
    EXPECT_EQ(heard, std::vector<std::string>{"behind"});
    // The first Down focuses "one" and the second "two", so PadA and Enter each press "two".
    press(eng::Key::Down);
    press(eng::Key::Down);
    press(eng::Key::PadA);
    press(eng::Key::Enter);
    EXPECT_EQ(pressed, (std::vector<std::string>{"two", "two"}));
    items[1]->setVisible(false);  // a focused item that is hidden cannot be pressed
    press(eng::Key::Enter);
    EXPECT_EQ(pressed.size(), 2u);
}

TEST_F(KeysTest, AFreezeHoldsTheSubtreeAndItsPhysicsAndLetsGoOfWhatItHeld) {
    auto scene = eng::Scene::createWithPhysics();
    scene->getPhysicsWorld()->setGravity({0, 0});
    auto frozen = eng::Layer::create();
    auto mover = eng::Node::create();
    mover->setPhysicsBody(eng::PhysicsBody::createCircle(10));
    auto alreadyPaused = eng::Node::create();
    frozen->addChild(mover);
    frozen->addChild(alreadyPaused);
    auto outside = eng::Node::create();
    scene->addChild(frozen);
    scene->addChild(outside);
    run(scene);
    // Set after the first frame, so the body has not moved yet and its position is still 0 when
    // the freeze begins.
    mover->getPhysicsBody()->setVelocity({60, 0});
    alreadyPaused->pause();
    auto moveBy = eng::MoveBy::create(1.0f, {100, 0});
    outside->runAction(moveBy);
    frozen->runAction(eng::MoveBy::create(1.0f, {100, 0}));
    {
        // The freeze lasts as long as this object: leaving the block releases the subtree. In its
        // 30 frames `outside` covers half of its 100 units, while the frozen layer and its body
        // stay at 0.
        eng::SubtreeFreeze freeze(*frozen);
        for (int i = 0; i < 30; ++i) director.stepFrame(1.0f / 60);
        EXPECT_EQ(frozen->getPositionX(), 0) << "actions held";
        EXPECT_EQ(mover->getPositionX(), 0) << "physics held";
        EXPECT_NEAR(outside->getPositionX(), 50, 0.01) << "the rest runs";
    }
    EXPECT_FALSE(frozen->isPaused());
    EXPECT_FALSE(mover->isPaused());
    EXPECT_TRUE(alreadyPaused->isPaused()) << "paused before the freeze: stays paused";
    director.stepFrame(1.0f / 60);
    EXPECT_GT(frozen->getPositionX(), 0);
    // 60 units a second for one frame is 1 unit. The position is relative to the parent, so the
    // layer's own move does not add to it.
    EXPECT_NEAR(mover->getPositionX(), 1, 0.01) << "the body kept its velocity";
}

}  // namespace
