#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <variant>
#include <vector>

#include "engine/core/input/keys.h"
#include "engine/core/input/touch.h"
#include "engine/core/nodes/scene.h"
#include "engine/math/geometry.h"

namespace eng {

class AudioEngine;
class Clock;
class KeyValueStore;
class RenderBackend;
class TouchListener;

enum class TransitionKind { None, Fade, TurnOffTiles };

struct Transition {
    TransitionKind kind = TransitionKind::None;
    float seconds = 0;
    static Transition none() { return {}; }
    static Transition fade(float s) { return {TransitionKind::Fade, s}; }
    static Transition turnOffTiles(float s) { return {TransitionKind::TurnOffTiles, s}; }
};

// What the application asks of the drawing surface before it exists.
struct SurfaceAttributes {
    int red = 8, green = 8, blue = 8, alpha = 8, depth = 24, stencil = 8;
};

// Runs the scene stack and the frame. One frame: scene changes asked for during the last frame
// take effect, input is delivered, actions step, updates and timers run, physics steps and its
// contacts are delivered. Drawing is separate (`render`) so headless runs can skip it. Nothing
// runs while the application is in the background. The frame ends with the store's requested
// commit (KeyValueStore::requestCommit), so what one frame writes is saved in one transaction.
// The director does not own the clock, the audio or the store: the application does.
class Director {
public:
    Director(Size windowSize, Clock& clock);
    ~Director();
    Director(const Director&) = delete;
    Director& operator=(const Director&) = delete;

    // The director of this process; null when none exists.
    static Director* current();

    // --- services ---
    Clock& clock() const { return clock_; }
    void setAudio(AudioEngine* audio) { audio_ = audio; }
    AudioEngine& audio() const;
    bool hasAudio() const { return audio_ != nullptr; }
    void setStore(KeyValueStore* store) { store_ = store; }
    KeyValueStore& store() const;

    // --- window ---
    Size getWinSize() const { return windowSize_; }
    Size getVisibleSize() const { return windowSize_; }
    Vec2 getVisibleOrigin() const { return {}; }
    void setSurfaceAttributes(const SurfaceAttributes& a) { surface_ = a; }
    const SurfaceAttributes& surfaceAttributes() const { return surface_; }
    void setAnimationInterval(double seconds) { animationInterval_ = seconds; }
    double animationInterval() const { return animationInterval_; }
    bool hasView() const { return !viewTitle_.empty(); }
    void createView(const std::string& title) { viewTitle_ = title; }
    const std::string& viewTitle() const { return viewTitle_; }

    // --- scene stack (changes take effect at the start of the next frame) ---
    void runWithScene(ScenePtr scene);
    void replaceScene(ScenePtr scene, Transition t = {});
    // Replaces the running scene and releases every scene beneath it, for a screen that nothing
    // below will ever be returned to.
    void replaceAllScenes(ScenePtr scene, Transition t = {});
    void pushScene(ScenePtr scene, Transition t = {});
    void popScene();
    Scene* getRunningScene() const;
    const std::vector<ScenePtr>& sceneStack() const { return stack_; }
    bool isInTransition() const { return transition_.has_value(); }
    // The kind of the transition running now; None between transitions. While one runs, the
    // incoming scene is already on the stack and running, the outgoing one still runs beneath,
    // and touches reach neither.
    TransitionKind runningTransition() const {
        return transition_ ? transition_->transition.kind : TransitionKind::None;
    }

    // --- time ---
    void setTimeScale(float s) { timeScale_ = s; }
    float getTimeScale() const { return timeScale_; }
    unsigned long long frameCount() const { return frames_; }

    // --- background ---
    // In the background the frame loop stops: stepFrame does nothing (no scene changes, input,
    // actions, updates, timers, physics or transitions, and the frame count stands still) until
    // enterForeground. Input queued meanwhile is delivered on the first frame back. A commit
    // requested and not made yet is made on the way, and the store's writer (if it writes in the
    // background) is waited for: an application in the background may be ended without another frame.
    void enterBackground();
    void enterForeground() { background_ = false; }
    bool isInBackground() const { return background_; }

    // --- input (window points, origin bottom left), delivered at the start of the next frame ---
    void touchBegan(int id, Vec2 p);
    void touchMoved(int id, Vec2 p);
    void touchEnded(int id, Vec2 p);
    void touchCancelled(int id, Vec2 p);
    // Keys, gamepad buttons and sticks, delivered in their order with the touches.
    void keyDown(Key key);
    void keyUp(Key key);
    void stickMoved(Stick stick, Vec2 position);

    // Sees every input as it is queued, before any frame delivers it, so a run's input can be
    // recorded and played back.
    enum class TouchPhase { Began, Moved, Ended, Cancelled };
    struct InputTap {
        std::function<void(TouchPhase phase, int id, Vec2 p)> touch;
        std::function<void(bool down, Key key)> key;
        std::function<void(Stick stick, Vec2 position)> stick;
    };
    void setInputTap(InputTap tap) { inputTap_ = std::move(tap); }

    // --- quitting: the application's loop ends when it sees this ---
    void end() { quitRequested_ = true; }
    bool isQuitRequested() const { return quitRequested_; }

    // --- frame ---
    void stepFrame(float dt);
    void render(RenderBackend& backend) const;

private:
    enum class SceneOp { Run, Replace, ReplaceAll, Push, Pop };
    struct PendingChange {
        SceneOp op;
        ScenePtr scene;
        Transition transition;
    };
    struct ActiveTransition {
        Transition transition;
        ScenePtr outgoing;
        ScenePtr incoming;
        bool keepOutgoing;  // a push leaves the outgoing scene beneath
        float elapsed = 0;
        std::vector<unsigned> tileOrder;
    };
    struct TouchEvent {
        TouchPhase phase;
        int id;
        Vec2 location;
    };
    struct KeyEvent {
        bool down;
        Key key;
    };
    struct StickEvent {
        Stick stick;
        Vec2 position;
    };
    using InputEvent = std::variant<TouchEvent, KeyEvent, StickEvent>;

    void applySceneChanges();
    void startChange(PendingChange& change);
    void advanceTransition(float dt);
    void finishTransition();
    void deliverInput();
    void dispatch(const TouchEvent& e);
    void dispatchKey(const KeyEvent& e);
    void dispatchStick(const StickEvent& e);
    // Offers an event to the running scene's key listeners until one takes it.
    void offerToKeyListeners(const std::function<bool(KeyListener&)>& offer);
    void renderTransition(RenderBackend& backend) const;

    Size windowSize_;
    Clock& clock_;
    AudioEngine* audio_ = nullptr;
    KeyValueStore* store_ = nullptr;
    SurfaceAttributes surface_;
    double animationInterval_ = 1.0 / 60;
    std::string viewTitle_;

    std::vector<ScenePtr> stack_;
    std::deque<PendingChange> pending_;
    std::optional<ActiveTransition> transition_;
    float timeScale_ = 1;
    unsigned long long frames_ = 0;
    bool background_ = false;
    bool quitRequested_ = false;

    void queue(InputEvent e);

    std::deque<InputEvent> input_;
    InputTap inputTap_;
    std::unordered_map<int, Touch> touches_;
    std::unordered_map<int, std::weak_ptr<TouchListener>> claimedBy_;
};

}  // namespace eng
