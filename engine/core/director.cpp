/*
 * Keeps a stack of scenes and drives them frame by frame: scene changes and input are only queued
 * when asked for, and stepFrame applies both before it moves the game on. A change with a timed
 * transition puts the outgoing scene in transition_, which holds back further changes and keeps
 * input from both scenes until finishTransition clears it. A touch is tied to a listener when it
 * begins and its later events follow that tie, while key and stick events search the running scene
 * afresh each time.
 */
#include "engine/core/director.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <numeric>

#include "engine/core/actions/action_manager.h"
#include "engine/core/actions/scheduler.h"
#include "engine/core/input/touch.h"
#include "engine/core/render_backend.h"
#include "engine/physics/physics_world.h"
#include "engine/store/key_value_store.h"

namespace eng {

namespace {
Director* g_current = nullptr;

constexpr unsigned kTileColumns = 12;
constexpr unsigned kTileRows = 8;

// Listeners in the order they see a touch: the last drawn first.
void collectListeners(Node* node, std::vector<std::shared_ptr<TouchListener>>& out) {
    // Gathers in drawing order: children with negative z order, the node itself, then the rest.
    // dispatch walks the result backwards to ask the topmost first. The first loop stops at the
    // first child that is not negative, so it relies on children sorted by z order.
    const auto& children = node->getChildren();
    size_t i = 0;
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i)
        collectListeners(children[i].get(), out);
    for (const auto& l : node->touchListeners()) out.push_back(l);
    for (; i < children.size(); ++i) collectListeners(children[i].get(), out);
}

void collectKeyListeners(Node* node, std::vector<std::shared_ptr<KeyListener>>& out) {
    const auto& children = node->getChildren();
    size_t i = 0;
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i)
        collectKeyListeners(children[i].get(), out);
    for (const auto& l : node->keyListeners()) out.push_back(l);
    for (; i < children.size(); ++i) collectKeyListeners(children[i].get(), out);
}

// Asked again right before a listener is offered an event, because a handler that ran earlier for
// the same event may have disabled it or paused its owner.
template <class Listener>
bool listenerLive(const Listener& l) {
    Node* owner = l.owner();
    return l.enabled && owner && owner->isRunning() && !owner->isPaused();
}
}  // namespace

Director::Director(Size windowSize, Clock& clock) : windowSize_(windowSize), clock_(clock) {
    g_current = this;
}

// Scenes go from the top of the stack down. One that is still running gets onExit first, while a
// covered scene already had its own when the push finished. g_current is cleared last, so
// current() still answers while scenes shut down.
Director::~Director() {
    transition_.reset();
    pending_.clear();
    while (!stack_.empty()) {
        if (stack_.back()->isRunning()) stack_.back()->onExit();
        stack_.back()->cleanup();
        stack_.pop_back();
    }
    if (g_current == this) g_current = nullptr;
}

Director* Director::current() { return g_current; }

AudioEngine& Director::audio() const {
    if (!audio_) std::abort();  // the application always installs one before running scenes
    return *audio_;
}

KeyValueStore& Director::store() const {
    if (!store_) std::abort();
    return *store_;
}

// --- scene stack ---

void Director::runWithScene(ScenePtr scene) { pending_.push_back({SceneOp::Run, std::move(scene), {}}); }
void Director::replaceScene(ScenePtr scene, Transition t) {
    pending_.push_back({SceneOp::Replace, std::move(scene), t});
}
void Director::replaceAllScenes(ScenePtr scene, Transition t) {
    pending_.push_back({SceneOp::ReplaceAll, std::move(scene), t});
}
void Director::pushScene(ScenePtr scene, Transition t) {
    pending_.push_back({SceneOp::Push, std::move(scene), t});
}
void Director::popScene() { pending_.push_back({SceneOp::Pop, nullptr, {}}); }

Scene* Director::getRunningScene() const { return stack_.empty() ? nullptr : stack_.back().get(); }

void Director::applySceneChanges() {
    // A change asked for during a transition waits for it to end.
    while (!pending_.empty() && !transition_) {
        // Taken off the queue before it is applied, because onEnter or onExit may queue further
        // changes. Those run in this same loop unless a transition has started: after a replace
        // with a 0.5 s fade, a queued pop stays until the fade is over.
        PendingChange change = std::move(pending_.front());
        pending_.pop_front();
        startChange(change);
    }
}

void Director::startChange(PendingChange& change) {
    if (change.op == SceneOp::ReplaceAll) {
        // The paused scenes beneath go first; the running one leaves as in a plain replace.
        if (!change.scene) return;
        // From A, B, C with D coming in, A and B are cleaned up and erased, leaving C for the
        // replace to swap for D. They get no onExit, having had it when they were covered.
        for (std::size_t i = 0; i + 1 < stack_.size(); ++i) stack_[i]->cleanup();
        if (stack_.size() > 1) stack_.erase(stack_.begin(), stack_.end() - 1);
        change.op = SceneOp::Replace;
    }
    ScenePtr outgoing = stack_.empty() ? nullptr : stack_.back();
    switch (change.op) {
        case SceneOp::Run:
        case SceneOp::Replace:
        case SceneOp::ReplaceAll:  // its scenes beneath are gone already: a plain replace now
        case SceneOp::Push: {
            if (!change.scene) return;
            const bool keep = change.op == SceneOp::Push;
            if (keep || !outgoing) {
                stack_.push_back(change.scene);
            } else {
                stack_.back() = change.scene;
            }
            // The new scene enters before the old one exits; a pop does it the other way round.
            change.scene->onEnter();
            if (!outgoing) return;
            // Only a positive duration may become an active transition, since renderTransition
            // divides by it.
            if (change.transition.kind == TransitionKind::None || change.transition.seconds <= 0) {
                outgoing->onExit();
                if (!keep) outgoing->cleanup();
                return;
            }
            ActiveTransition t{change.transition, outgoing, change.scene, keep, 0, {}};
            t.tileOrder.resize(kTileColumns * kTileRows);
            std::iota(t.tileOrder.begin(), t.tileOrder.end(), 0u);
            // A fixed shuffle: the tiles go out in the same order every run.
            unsigned state = 0x2545F491u;
            // Swaps each slot, from the last down, with one at or below it, so the result is still
            // a permutation: every tile appears once, and 96 steps clear the whole window.
            for (size_t i = t.tileOrder.size() - 1; i > 0; --i) {
                state = state * 1664525u + 1013904223u;
                std::swap(t.tileOrder[i], t.tileOrder[state % (i + 1)]);
            }
            transition_ = std::move(t);
            return;
        }
        case SceneOp::Pop: {
            if (stack_.size() < 2) return;  // popping the last scene would leave nothing to show
            outgoing->onExit();
            outgoing->cleanup();
            stack_.pop_back();
            stack_.back()->onEnter();
            return;
        }
    }
}

void Director::advanceTransition(float dt) {
    if (!transition_) return;
    // The frame that starts a transition counts too, as stepFrame calls this after
    // applySceneChanges: 0.5 seconds at a dt of 0.25 ends in the second frame.
    transition_->elapsed += dt;
    if (transition_->elapsed >= transition_->transition.seconds) finishTransition();
}

void Director::finishTransition() {
    // Moved out and reset before the callbacks, so onExit already sees no transition running. A
    // change it queues is applied at the start of the next frame.
    ActiveTransition t = std::move(*transition_);
    transition_.reset();
    t.outgoing->onExit();
    if (!t.keepOutgoing) t.outgoing->cleanup();
}

// --- input ---

void Director::touchBegan(int id, Vec2 p) { queue(TouchEvent{TouchPhase::Began, id, p}); }
void Director::touchMoved(int id, Vec2 p) { queue(TouchEvent{TouchPhase::Moved, id, p}); }
void Director::touchEnded(int id, Vec2 p) { queue(TouchEvent{TouchPhase::Ended, id, p}); }
void Director::touchCancelled(int id, Vec2 p) { queue(TouchEvent{TouchPhase::Cancelled, id, p}); }
void Director::keyDown(Key key) { queue(KeyEvent{true, key}); }
void Director::keyUp(Key key) { queue(KeyEvent{false, key}); }
void Director::stickMoved(Stick stick, Vec2 position) { queue(StickEvent{stick, position}); }

void Director::queue(InputEvent e) {
    if (auto* t = std::get_if<TouchEvent>(&e); t && inputTap_.touch)
        inputTap_.touch(t->phase, t->id, t->location);
    if (auto* k = std::get_if<KeyEvent>(&e); k && inputTap_.key) inputTap_.key(k->down, k->key);
    if (auto* s = std::get_if<StickEvent>(&e); s && inputTap_.stick) inputTap_.stick(s->stick, s->position);
    input_.push_back(e);
}

void Director::deliverInput() {
    while (!input_.empty()) {
        // Copied and popped before dispatch, since a handler may queue input of its own, which
        // this loop then delivers too. Scene changes it asks for wait for the next frame.
        InputEvent e = input_.front();
        input_.pop_front();
        if (auto* touch = std::get_if<TouchEvent>(&e)) dispatch(*touch);
        if (auto* key = std::get_if<KeyEvent>(&e)) dispatchKey(*key);
        if (auto* stick = std::get_if<StickEvent>(&e)) dispatchStick(*stick);
    }
}

void Director::offerToKeyListeners(const std::function<bool(KeyListener&)>& offer) {
    // Neither scene takes input during a transition.
    Scene* scene = getRunningScene();
    if (transition_ || !scene) return;
    std::vector<std::shared_ptr<KeyListener>> listeners;
    collectKeyListeners(scene, listeners);
    // Higher priority first; within one priority the last drawn first.
    std::reverse(listeners.begin(), listeners.end());
    // The sort must be stable to keep the reversed order within a priority: A(0), B(5), C(0) in
    // drawing order become C, B, A and then B, C, A.
    std::stable_sort(listeners.begin(), listeners.end(),
                     [](const auto& a, const auto& b) { return a->priority > b->priority; });
    for (const auto& l : listeners) {
        if (!listenerLive(*l)) continue;
        // The handler may remove its own node, so this reference keeps the owner alive until the
        // call is over.
        auto keep = l->owner()->shared_from_this();
        if (offer(*l)) return;
    }
}

void Director::dispatchKey(const KeyEvent& e) {
    offerToKeyListeners([&e](KeyListener& l) {
        const auto& handler = e.down ? l.onKeyDown : l.onKeyUp;
        return handler && handler(e.key);
    });
}

void Director::dispatchStick(const StickEvent& e) {
    offerToKeyListeners([&e](KeyListener& l) { return l.onStick && l.onStick(e.stick, e.position); });
}

void Director::dispatch(const TouchEvent& e) {
    Touch& touch = touches_[e.id];
    touch.id = e.id;
    // Read before location is overwritten: a touch that begins at (10, 10) and moves to (14, 10)
    // reports (10, 10) as both start and previous location.
    touch.previousLocation = e.phase == TouchPhase::Began ? e.location : touch.location;
    touch.location = e.location;
    if (e.phase == TouchPhase::Began) touch.startLocation = e.location;
    // Handlers get a copy because the next line may erase the entry the reference points to.
    const Touch current = touch;
    if (e.phase == TouchPhase::Ended || e.phase == TouchPhase::Cancelled) touches_.erase(e.id);

    // Neither scene takes input during a transition.
    Scene* scene = getRunningScene();
    if (transition_ || !scene) {
        // The position is still tracked above, but the claim is gone, so later moves of this
        // finger reach no listener until it begins again.
        claimedBy_.erase(e.id);
        return;
    }

    if (e.phase == TouchPhase::Began) {
        // Began again before it ended (a lost button-up): the old claimer hears it cancelled.
        if (auto old = claimedBy_.find(e.id); old != claimedBy_.end()) {
            auto claimer = old->second.lock();
            claimedBy_.erase(old);
            if (claimer && claimer->owner() && claimer->onCancelled) {
                auto keep = claimer->owner()->shared_from_this();
                claimer->onCancelled(current);
            }
        }
        std::vector<std::shared_ptr<TouchListener>> listeners;
        collectListeners(scene, listeners);
        for (auto it = listeners.rbegin(); it != listeners.rend(); ++it) {
            TouchListener& l = **it;
            if (!listenerLive(l) || !l.onBegan) continue;
            auto keep = l.owner()->shared_from_this();
            if (l.onBegan(current)) {
                // Held weakly, so a claim does not keep a removed listener alive; once it is gone,
                // later events find nothing to lock and stop there.
                claimedBy_[e.id] = *it;
                if (l.swallowTouches) break;
            }
        }
        return;
    }

    auto found = claimedBy_.find(e.id);
    if (found == claimedBy_.end()) return;
    auto listener = found->second.lock();
    // Ended and Cancelled close the claim before any handler runs. The listener is locked first
    // because the iterator is invalid after the erase.
    if (e.phase != TouchPhase::Moved) claimedBy_.erase(found);
    if (!listener || !listener->owner()) return;
    auto keep = listener->owner()->shared_from_this();
    if (!listenerLive(*listener)) {
        // The claimer was paused or left: it hears of the touch only as cancelled.
        if (e.phase != TouchPhase::Moved && listener->onCancelled) listener->onCancelled(current);
        // A dropped move leaves the claim in place, so a claimer resumed before the touch ends
        // hears the rest of it.
        return;
    }
    switch (e.phase) {
        case TouchPhase::Moved:
            if (listener->onMoved) listener->onMoved(current);
            break;
        case TouchPhase::Ended:
            if (listener->onEnded) listener->onEnded(current);
            break;
        case TouchPhase::Cancelled:
            if (listener->onCancelled) listener->onCancelled(current);
            break;
        case TouchPhase::Began:
            break;
    }
}

// --- frame ---

void Director::stepFrame(float dt) {
    // A loop that keeps calling while in the background must not move the game on.
    if (background_) return;
    applySceneChanges();
    deliverInput();
    // Actions, timers and physics follow the time scale, transitions do not: at a scale of 0 the
    // game stands still while a fade still runs to its end.
    const float scaled = dt * timeScale_;
    actionManager().update(scaled);
    scheduler().update(scaled);
    if (Scene* scene = getRunningScene(); scene && scene->getPhysicsWorld() && scene->isRunning())
        scene->getPhysicsWorld()->step(scaled);
    advanceTransition(dt);
    ++frames_;
    if (store_) store_->commitIfRequested();
}

void Director::enterBackground() {
    background_ = true;
    if (!store_) return;
    store_->commitIfRequested();
    // A program out of sight may be ended without another word: what was committed is on disk first.
    store_->waitForWrites();
}

void Director::render(RenderBackend& backend) const {
    if (transition_) {
        renderTransition(backend);
        return;
    }
    if (Scene* scene = getRunningScene()) scene->visit(backend, Transform{}, 1.0f);
}

void Director::renderTransition(RenderBackend& backend) const {
    const ActiveTransition& t = *transition_;
    const float progress = std::clamp(t.elapsed / t.transition.seconds, 0.0f, 1.0f);
    if (t.transition.kind == TransitionKind::Fade) {
        // The outgoing scene fades out over the incoming one.
        t.incoming->visit(backend, Transform{}, 1.0f);
        // A layer lets the outgoing picture fade as one, to an opacity of 0.75 at a progress of
        // 0.25. Without one the opacity is passed down the visit, and overlapping nodes may show
        // through each other.
        if (backend.beginLayer()) {
            t.outgoing->visit(backend, Transform{}, 1.0f);
            backend.endLayer(1.0f - progress);
        } else {
            t.outgoing->visit(backend, Transform{}, 1.0f - progress);
        }
        return;
    }
    t.incoming->visit(backend, Transform{}, 1.0f);
    // Rounds down: a progress of 0.5 removes the first 48 tiles of the order, and 1.0 removes all
    // 96.
    const size_t off = static_cast<size_t>(progress * static_cast<float>(t.tileOrder.size()));
    std::vector<bool> gone(t.tileOrder.size(), false);
    for (size_t i = 0; i < off; ++i) gone[t.tileOrder[i]] = true;
    const float tw = windowSize_.width / kTileColumns, th = windowSize_.height / kTileRows;
    for (unsigned row = 0; row < kTileRows; ++row) {
        // Draw the outgoing scene once per run of tiles still standing in the row.
        unsigned col = 0;
        while (col < kTileColumns) {
            if (gone[row * kTileColumns + col]) {
                ++col;
                continue;
            }
            // In a window 480 wide a tile is 40 wide. If only column 3 is gone, the row takes two
            // visits: one clipped to x 0 and width 120, one to x 160 and width 320.
            unsigned end = col;
            while (end < kTileColumns && !gone[row * kTileColumns + end]) ++end;
            backend.setClip({tw * static_cast<float>(col), th * static_cast<float>(row),
                             tw * static_cast<float>(end - col), th});
            t.outgoing->visit(backend, Transform{}, 1.0f);
            col = end;
        }
    }
    backend.setClip({});
}

}  // namespace eng
