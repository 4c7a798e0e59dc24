#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/geometry.h"
#include "engine/physics/body_host.h"

namespace eng {

class Action;
class Node;
class PhysicsBody;
class RenderBackend;
class Scene;
class TouchListener;
class KeyListener;

using NodePtr = std::shared_ptr<Node>;

// What a snapshot or a test sees of a node beyond its transform.
struct NodeInfo {
    std::string image;  // image file or sprite frame
    bool imageIsFrame = false;
    std::string text;
    bool hasText = false;
    float fontSize = 0.0f;  // a label's size in its own units, before the node's scale
    bool enabled = true;
    bool hasEnabled = false;
    bool focused = false;  // the item the keys walk to and press
};

// A node of the scene tree. Children are owned by their parent; everything the game keeps in
// lists holds nodes by shared ownership too, so a removed node lives until the last list drops it.
// A node that is not on the running scene is paused: its actions, updates and touch listeners
// wait until it enters.
class Node : public std::enable_shared_from_this<Node>, public BodyHost {
public:
    Node();
    virtual ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    static std::shared_ptr<Node> create();
    virtual const char* typeName() const { return "Node"; }

    // --- tree ---
    void addChild(const NodePtr& child);
    void addChild(const NodePtr& child, int z);
    void addChild(const NodePtr& child, int z, int tag);
    // Removing with cleanup stops the child's actions, updates and timers, recursively.
    void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeAllChildren(bool cleanup = true);
    void removeFromParent(bool cleanup = true);
    Node* getParent() const { return parent_; }
    // Children in drawing order: z-order, then order of arrival.
    const std::vector<NodePtr>& getChildren() const;
    NodePtr getChildByTag(int tag) const;
    NodePtr getChildByName(const std::string& name) const;
    Scene* getScene() const;
    bool isRunning() const { return running_; }

    virtual void onEnter();
    virtual void onExit();
    // Stops actions and scheduled callbacks of this node and its children.
    void cleanup();

    // --- properties ---
    void setPosition(Vec2 p);
    void setPosition(float x, float y) { setPosition({x, y}); }
    Vec2 getPosition() const { return position_; }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }
    void setPositionX(float x) { setPosition({x, position_.y}); }
    void setPositionY(float y) { setPosition({position_.x, y}); }
    void setAnchorPoint(Vec2 a);
    Vec2 getAnchorPoint() const { return anchor_; }
    void setScale(float s);
    void setScale(float sx, float sy);
    void setScaleX(float sx);
    void setScaleY(float sy);
    float getScale() const { return scaleX_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    // Degrees, clockwise, as the screen shows it.
    void setRotation(float degrees);
    float getRotation() const { return rotation_; }
    void setFlippedX(bool f);
    bool isFlippedX() const { return flippedX_; }
    void setVisible(bool v) { visible_ = v; }
    bool isVisible() const { return visible_; }
    // Whether the node and all its ancestors are visible: whether it shows, and may be pressed.
    bool isVisibleInTree() const;
    void setOpacity(float o);  // 0..255
    float getOpacity() const { return opacity_; }
    virtual void setColor(Color3B c) { color_ = c; }
    Color3B getColor() const { return color_; }
    virtual void setContentSize(Size s);
    Size getContentSize() const {
        if (contentStale_) settleContent();
        return contentSize_;
    }
    void setTag(int t) { tag_ = t; }
    int getTag() const { return tag_; }
    void setName(std::string n) { name_ = std::move(n); }
    const std::string& getName() const { return name_; }
    void setLocalZOrder(int z);
    int getLocalZOrder() const { return z_; }

    // --- space conversion ---
    Transform nodeToParentTransform() const;
    Transform nodeToWorldTransform() const;
    Transform worldToNodeTransform() const { return nodeToWorldTransform().inverse(); }
    Vec2 convertToWorldSpace(Vec2 local) const { return nodeToWorldTransform().apply(local); }
    Vec2 convertToNodeSpace(Vec2 world) const { return worldToNodeTransform().apply(world); }
    // The axis-aligned box of the transformed content rectangle, in the parent's space.
    Rect getBoundingBox() const;
    // The same box in world space.
    Rect getWorldBoundingBox() const;

    // --- actions ---
    Action* runAction(std::shared_ptr<Action> action);
    // Runs one of this node's running actions again from its beginning (ActionManager::rerun).
    bool rerunAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    size_t getNumberOfRunningActions() const;
    std::vector<int> getRunningActionTags() const;

    // --- scheduling ---
    void scheduleUpdate();
    void unscheduleUpdate();
    virtual void update(float /*dt*/) {}
    // Calls `callback` every `interval` seconds of scaled time (0 = every frame).
    void schedule(std::function<void(float)> callback, float interval, const std::string& key);
    void scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key);
    void unschedule(const std::string& key);
    void unscheduleAllCallbacks();
    bool isScheduled(const std::string& key) const;

    // Pausing stops this node's actions, updates, timers, touch and key listeners (not its children's).
    void pause();
    void resume();
    bool isPaused() const { return paused_; }

    // --- input ---
    void addTouchListener(std::shared_ptr<TouchListener> listener);
    void removeTouchListeners();
    const std::vector<std::shared_ptr<TouchListener>>& touchListeners() const { return touchListeners_; }
    void addKeyListener(std::shared_ptr<KeyListener> listener);
    const std::vector<std::shared_ptr<KeyListener>>& keyListeners() const { return keyListeners_; }

    // --- physics ---
    void setPhysicsBody(std::shared_ptr<PhysicsBody> body);
    PhysicsBody* getPhysicsBody() const { return physicsBody_.get(); }

    // --- drawing and inspection ---
    // Draws this node and its children; `parentOpacity` is 0..1.
    void visit(RenderBackend& backend, const Transform& parentToWorld, float parentOpacity);
    virtual void draw(RenderBackend& /*backend*/, const Transform& /*toWorld*/, float /*opacity*/) {}
    virtual void inspect(NodeInfo& /*info*/) const {}

protected:
    // Called when a child's z-order changes so drawing order is recomputed lazily.
    void markChildrenUnsorted() { childrenSorted_ = false; }
    virtual void onContentChanged() {}
    // A node whose size follows from content it lays out later (a label's text) marks it stale;
    // the next read of the size (or of a transform or box made from it) lays it out once, however
    // often the content changed since.
    void markContentStale() { contentStale_ = true; }
    bool isContentStale() const { return contentStale_; }
    // Clears the mark, then lays the content out.
    void settleContent() const;
    virtual void layOutContent() {}

private:
    void detachChild(size_t index, bool cleanup);
    // Closes up the holes removed children leave; every read of the list goes through it.
    void compactChildren() const;
    // Tells each child its place in the list, after the list closed up or was sorted.
    void renumberChildren() const;
    void sortChildren() const;
    static constexpr size_t kHolesBeforeCompacting = 16;

    // What every frame reads of every node (the action pass, the body sync) sits together at the
    // front, so a frame touches one cache line of a node that only moves.
    Node* parent_ = nullptr;
    bool running_ = false;
    bool paused_ = true;
    Vec2 position_;
    mutable std::vector<NodePtr> children_;  // holes (null) where children left, until compacted
    mutable size_t holes_ = 0;
    mutable bool childrenSorted_ = true;
    unsigned arrival_ = 0;
    mutable size_t slot_ = 0;  // the place in the parent's list, so a removal need not search it
    unsigned nextArrival_ = 0;

    Vec2 anchor_;
    float scaleX_ = 1, scaleY_ = 1;
    float rotation_ = 0;
    bool flippedX_ = false;
    bool visible_ = true;
    float opacity_ = 255;
    Color3B color_;
    Size contentSize_;
    mutable bool contentStale_ = false;
    int tag_ = -1;
    std::string name_;
    int z_ = 0;

    std::vector<std::shared_ptr<TouchListener>> touchListeners_;
    std::vector<std::shared_ptr<KeyListener>> keyListeners_;
    std::shared_ptr<PhysicsBody> physicsBody_;
    // The node's running actions in the order they were run, kept by the action manager: a lookup
    // by tag reads these instead of every action of the scene.
    std::vector<Action*> runningActions_;
    friend class ActionManager;

    // --- what its physics body reads and moves ---
    Vec2 bodyHostPosition() const final { return position_; }
    void moveBodyHost(Vec2 positionInParent) final { setPosition(positionInParent); }
    const BodyHost* bodyHostParent() const final { return parent_; }
    Transform bodyHostToWorld() const final { return nodeToWorldTransform(); }
    bool bodyHostCarriesOthers() const final { return !getChildren().empty(); }
    std::shared_ptr<const void> keepBodyHostAlive() const final { return weak_from_this().lock(); }
};

}  // namespace eng
