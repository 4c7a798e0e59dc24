/*
 * Keeps the scene tree and runs its nodes through entering, leaving, clean-up and drawing, handing
 * actions, timers and physics to their managers. Children are sorted only when somebody needs the
 * order, by z and then by arrival. Removing a child leaves a null hole in children_, closed up
 * later, so code that walks the raw list must expect nulls, while getChildren and visit sort and
 * compact first. Each child's slot_ mirrors its index to make removal quick. Nodes enter parent
 * first and leave children first.
 */
#include "engine/core/nodes/node.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/actions/action.h"
#include "engine/core/actions/action_manager.h"
#include "engine/core/actions/scheduler.h"
#include "engine/core/input/keys.h"
#include "engine/core/input/touch.h"
#include "engine/core/nodes/scene.h"
#include "engine/core/render_backend.h"
#include "engine/physics/physics_body.h"
#include "engine/physics/physics_world.h"

namespace eng {

Node::Node() = default;

Node::~Node() {
    // Children outlive nothing: detach them so their parent pointer never dangles.
    for (auto& child : children_)
        if (child) child->parent_ = nullptr;
    // Actions and timers are registered under this raw pointer, so they have to go before the node
    // does.
    actionManager().removeAll(this);
    scheduler().unscheduleAll(this);
    scheduler().unscheduleUpdate(this);
    // Listeners and the physics body are shared and may outlive the node, so their pointers back
    // to it are cleared.
    for (auto& l : touchListeners_) l->owner_ = nullptr;
    for (auto& l : keyListeners_) l->owner_ = nullptr;
    if (physicsBody_) {
        physicsBody_->removeFromWorld();
        physicsBody_->attachTo(nullptr, nullptr);
    }
}

std::shared_ptr<Node> Node::create() { return std::make_shared<Node>(); }

// --- tree ---

void Node::addChild(const NodePtr& child) {
    addChild(child, child ? child->z_ : 0, child ? child->tag_ : -1);
}

void Node::addChild(const NodePtr& child, int z) { addChild(child, z, child ? child->tag_ : -1); }

void Node::addChild(const NodePtr& child, int z, int tag) {
    // A child that already has a parent is ignored, not moved; it must be removed from the old one
    // first.
    if (!child || child.get() == this || child->parent_) return;
    child->parent_ = this;
    child->z_ = z;
    child->tag_ = tag;
    // The ever-growing number settles the order of children with equal z.
    child->arrival_ = nextArrival_++;
    child->slot_ = children_.size();
    children_.push_back(child);
    childrenSorted_ = false;
    // Comes last, so that the child's onEnter finds its parent, scene and siblings in place. Under
    // a parent that is not running, the child enters later along with it.
    if (running_) child->onEnter();
}

void Node::detachChild(size_t index, bool cleanupChild) {
    NodePtr child = children_[index];  // keeps it alive until we are done with it
    // Exit and clean-up run while parent_ is still set, so the child can still reach its parent
    // and scene from them.
    if (child->running_) child->onExit();
    if (cleanupChild) child->cleanup();
    child->parent_ = nullptr;
    // The child's exit may have changed the list: find its place again if it moved.
    if (index >= children_.size() || children_[index] != child) {
        const auto it = std::find(children_.begin(), children_.end(), child);
        // The child's own exit already removed it, so there is no slot left to empty.
        if (it == children_.end()) return;
        index = static_cast<size_t>(it - children_.begin());
    }
    // Left as a hole and closed up with the others later: erasing from the middle moved every
    // later child, and a battle layer of thousands of gibs and bursts loses dozens a frame.
    children_[index].reset();
    ++holes_;
    // Compacts only when holes are both above the fixed minimum and more than half the list: with
    // 100 slots, the 51st hole is the first to pass the second test. This spreads the cost of
    // closing up over many removals.
    if (holes_ > kHolesBeforeCompacting && 2 * holes_ > children_.size()) compactChildren();
}

void Node::compactChildren() const {
    if (holes_ == 0) return;
    // Erasing keeps the order of the rest, so a sorted list stays sorted and only the slots need
    // renumbering.
    std::erase(children_, nullptr);
    holes_ = 0;
    renumberChildren();
}

void Node::renumberChildren() const {
    // Reads through every entry, so the list must be free of holes when this is called.
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->slot_ = i;
}

void Node::removeChild(Node* child, bool cleanupChild) {
    if (!child) return;
    // Its own slot first; the search is for a list changed in ways the slots missed.
    if (child->parent_ == this && child->slot_ < children_.size() && children_[child->slot_].get() == child) {
        detachChild(child->slot_, cleanupChild);
        return;
    }
    for (size_t i = 0; i < children_.size(); ++i) {
        if (children_[i].get() == child) {
            detachChild(i, cleanupChild);
            return;
        }
    }
}

void Node::removeChildByTag(int tag, bool cleanupChild) {
    // Removes just the first match in the list's present order, which need not be the drawing
    // order if no sort has run since the last change.
    for (size_t i = 0; i < children_.size(); ++i) {
        if (children_[i] && children_[i]->tag_ == tag) {
            detachChild(i, cleanupChild);
            return;
        }
    }
}

void Node::removeAllChildren(bool cleanupChildren) {
    // Last first; a child's exit may add or remove others, so the list is read afresh each time.
    while (!children_.empty()) {
        if (children_.back()) {
            detachChild(children_.size() - 1, cleanupChildren);
        } else {
            // The last entry is a hole, left by the detachChild before it or by an earlier
            // removal, so it is dropped and counted off.
            children_.pop_back();
            if (holes_ > 0) --holes_;
        }
    }
    holes_ = 0;
}

void Node::removeFromParent(bool cleanupSelf) {
    // The parent may hold the last reference, so the node can be gone when this returns; touch no
    // member after it.
    if (parent_) parent_->removeChild(this, cleanupSelf);
}

void Node::sortChildren() const {
    // Must come before the sort, because the comparison reads through every pointer.
    compactChildren();
    if (childrenSorted_) return;
    std::stable_sort(children_.begin(), children_.end(), [](const NodePtr& a, const NodePtr& b) {
        // For example, (z 0, arrival 5), (z 0, arrival 3) and (z -1, arrival 9) end up as the
        // last, the second, then the first.
        return a->z_ != b->z_ ? a->z_ < b->z_ : a->arrival_ < b->arrival_;
    });
    childrenSorted_ = true;
    renumberChildren();
}

const std::vector<NodePtr>& Node::getChildren() const {
    sortChildren();
    // This is the live list, not a copy: adding or removing children while looping over it
    // invalidates the loop.
    return children_;
}

NodePtr Node::getChildByTag(int tag) const {
    for (const auto& c : children_)
        if (c && c->tag_ == tag) return c;
    return nullptr;
}

NodePtr Node::getChildByName(const std::string& name) const {
    for (const auto& c : children_)
        if (c && c->name_ == name) return c;
    return nullptr;
}

Scene* Node::getScene() const {
    const Node* n = this;
    while (n->parent_) n = n->parent_;
    // Null when the topmost ancestor is not a Scene, as in a tree not yet attached to one.
    return dynamic_cast<Scene*>(const_cast<Node*>(n));
}

void Node::onEnter() {
    running_ = true;
    // Entering also undoes an earlier pause.
    paused_ = false;
    // A body set before the node was in a running scene joins the physics world here; one already
    // in a world, or marked as removed, is left out.
    if (physicsBody_ && !physicsBody_->isInWorld() && !physicsBody_->removed_) {
        if (Scene* scene = getScene(); scene && scene->getPhysicsWorld())
            scene->getPhysicsWorld()->addBody(physicsBody_.get());
    }
    // A child may leave the tree from inside its own onEnter; walk a copy.
    auto children = getChildren();
    // Skips a child that has left meanwhile, and one that addChild has already entered because
    // this node counts as running by now.
    for (auto& c : children)
        if (c->parent_ == this && !c->running_) c->onEnter();
}

void Node::onExit() {
    auto children = getChildren();
    // Children leave while this node still counts as running; its own flag drops only after them.
    for (auto& c : children)
        if (c->parent_ == this && c->running_) c->onExit();
    running_ = false;
    paused_ = true;
}

void Node::cleanup() {
    // onExit leaves actions and timers alone, so a child removed without clean-up keeps them and
    // can be added again.
    actionManager().removeAll(this);
    scheduler().unscheduleAll(this);
    scheduler().unscheduleUpdate(this);
    if (physicsBody_) physicsBody_->removeFromWorld();
    auto children = children_;
    for (auto& c : children)
        if (c) c->cleanup();
}

// --- properties ---

void Node::setPosition(Vec2 p) { position_ = p; }

void Node::setAnchorPoint(Vec2 a) { anchor_ = a; }

void Node::setScale(float s) { scaleX_ = scaleY_ = s; }

void Node::setScale(float sx, float sy) {
    scaleX_ = sx;
    scaleY_ = sy;
}

void Node::setScaleX(float sx) { scaleX_ = sx; }
void Node::setScaleY(float sy) { scaleY_ = sy; }
void Node::setRotation(float degrees) { rotation_ = degrees; }
void Node::setFlippedX(bool f) { flippedX_ = f; }
// Out of range values are pulled in: 300 becomes 255 and -5 becomes 0.
void Node::setOpacity(float o) { opacity_ = std::clamp(o, 0.0f, 255.0f); }

void Node::setContentSize(Size s) {
    contentSize_ = s;
    // Called after the new size is stored, so the hook reads the new one.
    onContentChanged();
}

void Node::settleContent() const {
    // Nodes live in shared_ptrs to non-const objects; a read through a const one may lay it out.
    Node& self = const_cast<Node&>(*this);
    // Cleared before the layout runs, so layOutContent already sees the content as settled.
    self.contentStale_ = false;
    self.layOutContent();
}

void Node::setLocalZOrder(int z) {
    z_ = z;
    // Only marks the order as stale; the sort waits for the next getChildren or visit.
    if (parent_) parent_->childrenSorted_ = false;
}

// --- transforms ---

Transform Node::nodeToParentTransform() const {
    // Translate to the position, rotate (clockwise degrees), scale, then move the anchor point
    // of the content rectangle to the origin.
    const float radians = -rotation_ * std::numbers::pi_v<float> / 180.0f;
    // The minus sign on the angle makes positive degrees turn clockwise with y pointing up: 90
    // gives cs = 0 and sn = -1, which sends (1, 0) to (0, -1).
    const float cs = std::cos(radians), sn = std::sin(radians);
    const Size content = getContentSize();
    // The anchor is a fraction of the content size, so 0.5 of a width of 100 is 50.
    const float ax = anchor_.x * content.width, ay = anchor_.y * content.height;
    Transform t;
    t.a = cs * scaleX_;
    t.b = sn * scaleX_;
    t.c = -sn * scaleY_;
    t.d = cs * scaleY_;
    // Chosen so that the anchor lands exactly on the position: content of 100 by 40, centre
    // anchor, position (200, 100), unscaled and unrotated, gives tx = 150 and ty = 80.
    t.tx = position_.x - (t.a * ax + t.c * ay);
    t.ty = position_.y - (t.b * ax + t.d * ay);
    return t;
}

Transform Node::nodeToWorldTransform() const {
    Transform t = nodeToParentTransform();
    // Each ancestor is multiplied on the left, from the nearest outwards, so the node's own
    // transform is applied first.
    for (const Node* p = parent_; p; p = p->parent_) t = p->nodeToParentTransform() * t;
    return t;
}

Rect Node::getBoundingBox() const {
    const Size content = getContentSize();
    return nodeToParentTransform().applyToRect({0, 0, content.width, content.height});
}

Rect Node::getWorldBoundingBox() const {
    const Size content = getContentSize();
    return nodeToWorldTransform().applyToRect({0, 0, content.width, content.height});
}

// --- actions ---

Action* Node::runAction(std::shared_ptr<Action> action) {
    if (!action) return nullptr;
    Action* raw = action.get();
    actionManager().add(action, this);
    // The returned pointer does not own the action; use it only while something else keeps the
    // action alive.
    return raw;
}

bool Node::rerunAction(Action* action) { return actionManager().rerun(action); }
void Node::stopAllActions() { actionManager().removeAll(this); }
void Node::stopAction(Action* action) { actionManager().remove(action); }
void Node::stopActionByTag(int tag) { actionManager().removeByTag(this, tag); }
Action* Node::getActionByTag(int tag) const { return actionManager().getByTag(this, tag); }
size_t Node::getNumberOfRunningActions() const { return actionManager().countFor(this); }
std::vector<int> Node::getRunningActionTags() const { return actionManager().tagsFor(this); }

// --- scheduling ---

void Node::scheduleUpdate() { scheduler().scheduleUpdate(this); }
void Node::unscheduleUpdate() { scheduler().unscheduleUpdate(this); }

void Node::schedule(std::function<void(float)> callback, float interval, const std::string& key) {
    // Differs from scheduleOnce only in the fourth argument, 0 here and 1 there.
    scheduler().schedule(this, std::move(callback), interval, 0, key);
}

void Node::scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key) {
    scheduler().schedule(this, std::move(callback), delay, 1, key);
}

void Node::unschedule(const std::string& key) { scheduler().unschedule(this, key); }
void Node::unscheduleAllCallbacks() { scheduler().unscheduleAll(this); }
bool Node::isVisibleInTree() const {
    // One hidden ancestor is enough, matching visit, which skips the whole branch. Opacity plays
    // no part.
    for (const Node* n = this; n; n = n->getParent())
        if (!n->isVisible()) return false;
    return true;
}

bool Node::isScheduled(const std::string& key) const { return scheduler().isScheduled(this, key); }

// Sets the flag of this node only; its children are not paused.
void Node::pause() { paused_ = true; }
void Node::resume() { paused_ = false; }

// --- input ---

void Node::addTouchListener(std::shared_ptr<TouchListener> listener) {
    if (!listener) return;
    listener->owner_ = this;
    touchListeners_.push_back(std::move(listener));
}

void Node::addKeyListener(std::shared_ptr<KeyListener> listener) {
    if (!listener) return;
    listener->owner_ = this;
    keyListeners_.push_back(std::move(listener));
}

void Node::removeTouchListeners() {
    // Somebody else may still hold a listener, so its owner is cleared before the list lets go of
    // it.
    for (auto& l : touchListeners_) l->owner_ = nullptr;
    touchListeners_.clear();
}

// --- physics ---

void Node::setPhysicsBody(std::shared_ptr<PhysicsBody> body) {
    if (physicsBody_) {
        physicsBody_->removeFromWorld();
        physicsBody_->attachTo(nullptr, nullptr);
    }
    physicsBody_ = std::move(body);
    if (!physicsBody_) return;
    physicsBody_->attachTo(this, this);
    // When the node is not running yet, onEnter adds the body later.
    if (running_) {
        if (Scene* scene = getScene(); scene && scene->getPhysicsWorld())
            scene->getPhysicsWorld()->addBody(physicsBody_.get());
    }
}

// --- drawing ---

void Node::visit(RenderBackend& backend, const Transform& parentToWorld, float parentOpacity) {
    if (!visible_) return;
    const Transform toWorld = parentToWorld * nodeToParentTransform();
    // Opacity multiplies down the tree on a scale of 255: 128 under a parent drawn at 128 gives
    // about 64.
    const float opacity = parentOpacity * opacity_ / 255.0f;
    // The loops below rely on this: sorted, the children with negative z form the front of the
    // list, and no entry is null. Drawing code must therefore not remove children of this node.
    sortChildren();
    size_t i = 0;
    // Children with negative z are drawn beneath the node's own picture, the others over it.
    for (; i < children_.size() && children_[i]->z_ < 0; ++i) children_[i]->visit(backend, toWorld, opacity);
    draw(backend, toWorld, opacity);
    for (; i < children_.size(); ++i) children_[i]->visit(backend, toWorld, opacity);
}

}  // namespace eng
