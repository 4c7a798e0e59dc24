/*
 * Drains SDL's event queue and turns it into calls on the director and the hooks. Finger and
 * left-mouse events share one touch, always id 0: source_ says which device owns it, and last_
 * holds its latest position for a cancel that comes without one. Pressed keys are kept in
 * heldKeys_ until they come up or the page is hidden, and events handle has no case for go to the
 * gamepads.
 */
#include "web_input.h"

#include <algorithm>

#include "engine/core/director.h"

void WebInput::setWindowUnits(int width, int height) {
    // A canvas without area keeps the previous fit, so mouse positions still map as they did
    // before.
    if (width <= 0 || height <= 0) return;
    // Window units in, window units out: the fit is the picture's, whatever the pixel density.
    fit_ = eng::sdl::fitLetterbox(game_, width, height, width, height);
}

void WebInput::keyDown(SDL_Keycode sym, eng::Director& director, const WebInputHooks& hooks) {
    // The hooks do not consume the key: F11 and F3 still reach the director if keyFromSdl maps
    // them.
    if (sym == SDLK_F11 && hooks.onToggleFullscreen) hooks.onToggleFullscreen();
    if (sym == SDLK_F3 && hooks.onToggleOverlay) hooks.onToggleOverlay();
    if (auto key = eng::sdl::keyFromSdl(sym)) {
        heldKeys_.push_back(*key);
        director.keyDown(*key);
    }
}

void WebInput::keyUp(SDL_Keycode sym, eng::Director& director) {
    auto key = eng::sdl::keyFromSdl(sym);
    if (!key) return;
    // Only keys heard going down come up: one held while the page was hidden is not the game's.
    auto held = std::find(heldKeys_.begin(), heldKeys_.end(), *key);
    if (held == heldKeys_.end()) return;
    // Erases one entry only: if two keycodes map to the same key, each press adds an entry and
    // each release takes one.
    heldKeys_.erase(held);
    director.keyUp(*key);
}

void WebInput::pump(eng::Director& director, const WebInputHooks& hooks) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) handle(e, director, hooks);
}

void WebInput::begin(Source source, eng::Vec2 p, eng::Director& director) {
    source_ = source;
    last_ = p;
    director.touchBegan(0, p);
}

void WebInput::cancel(eng::Director& director) {
    if (source_ == Source::None) return;
    source_ = Source::None;
    director.touchCancelled(0, last_);
}

void WebInput::handle(const SDL_Event& e, eng::Director& director, const WebInputHooks& hooks) {
    switch (e.type) {
        case SDL_FINGERDOWN:
            if (source_ == Source::None) {
                finger_ = e.tfinger.fingerId;
                // SDL gives finger positions as fractions of the window, y down, so they bypass
                // fit_: in a game 400 high, y 0.25 becomes 300.
                begin(Source::Finger, fromFinger(e.tfinger.x, e.tfinger.y), director);
            }
            break;
        case SDL_FINGERMOTION:
            if (source_ == Source::Finger && e.tfinger.fingerId == finger_) {
                last_ = fromFinger(e.tfinger.x, e.tfinger.y);
                director.touchMoved(0, last_);
            }
            break;
        case SDL_FINGERUP:
            if (source_ == Source::Finger && e.tfinger.fingerId == finger_) {
                // Fingers still down do not inherit the touch: with source_ at None their moves
                // are dropped, and a new press must begin the next one.
                source_ = Source::None;
                last_ = fromFinger(e.tfinger.x, e.tfinger.y);
                director.touchEnded(0, last_);
            }
            break;
        // Mouse events SDL makes up from touches are the fingers' again: only the real mouse.
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT &&
                source_ == Source::None)
                begin(Source::Mouse, fromMouse(e.button.x, e.button.y), director);
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which != SDL_TOUCH_MOUSEID && source_ == Source::Mouse &&
                (e.motion.state & SDL_BUTTON_LMASK) != 0) {
                last_ = fromMouse(e.motion.x, e.motion.y);
                director.touchMoved(0, last_);
            }
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT &&
                source_ == Source::Mouse) {
                source_ = Source::None;
                last_ = fromMouse(e.button.x, e.button.y);
                director.touchEnded(0, last_);
            }
            break;
        case SDL_KEYDOWN:
            // Without this test a held F11 would keep toggling fullscreen, and heldKeys_ would
            // gain an entry per repeat that a single release could not clear.
            if (!e.key.repeat) keyDown(e.key.keysym.sym, director, hooks);
            break;
        case SDL_KEYUP:
            keyUp(e.key.keysym.sym, director);
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                setWindowUnits(e.window.data1, e.window.data2);
            } else if (e.window.event == SDL_WINDOWEVENT_HIDDEN && !hidden_) {
                // hidden_ pairs the hooks: a second HIDDEN, or a SHOWN with no HIDDEN before it,
                // does nothing.
                hidden_ = true;
                // The finger and the keys may come up where the page never hears of them.
                cancel(director);
                // Releases go out before onBackground, so the director has them before the
                // application reacts to being hidden.
                for (eng::Key key : heldKeys_) director.keyUp(key);
                heldKeys_.clear();
                if (hooks.onBackground) hooks.onBackground();
            } else if (e.window.event == SDL_WINDOWEVENT_SHOWN && hidden_) {
                hidden_ = false;
                if (hooks.onForeground) hooks.onForeground();
            }
            break;
        default:
            gamepads_.handle(e, director);
            break;
    }
}
