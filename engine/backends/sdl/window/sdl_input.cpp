/*
 * Turns SDL keyboard and gamepad input into the engine's own keys and stick positions. Keyboard
 * events only have their key code translated here, while gamepad events are handled whole: opened
 * pads are kept in a map by joystick instance id, and their buttons and sticks go straight to the
 * director. The map is filled only once the game-controller subsystem has been started, and is
 * emptied before that subsystem stops.
 */
#include "engine/backends/sdl/window/sdl_input.h"

#include <algorithm>

#include "engine/core/director.h"
#include "engine/platform/log.h"
#include "engine/platform/sdl_subsystem_lock.h"

namespace eng::sdl {

// The window uses this one mapping for both press and release, so a key coming up can be matched
// with the engine key it recorded going down. It goes by key code, not physical position, so the
// letters follow the keyboard layout.
std::optional<Key> keyFromSdl(SDL_Keycode sym) {
    switch (sym) {
        case SDLK_LEFT:
            return Key::Left;
        case SDLK_RIGHT:
            return Key::Right;
        case SDLK_UP:
            return Key::Up;
        case SDLK_DOWN:
            return Key::Down;
        case SDLK_w:
            return Key::W;
        case SDLK_a:
            return Key::A;
        case SDLK_s:
            return Key::S;
        case SDLK_d:
            return Key::D;
        case SDLK_q:
            return Key::Q;
        case SDLK_e:
            return Key::E;
        case SDLK_TAB:
            return Key::Tab;
        case SDLK_SPACE:
            return Key::Space;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return Key::Enter;
        case SDLK_ESCAPE:
            return Key::Escape;
        default:
            return std::nullopt;
    }
}

// Triggers, stick clicks and the guide button have no case here, so pressing them yields no key.
std::optional<Key> keyFromControllerButton(Uint8 button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A:
            return Key::PadA;
        case SDL_CONTROLLER_BUTTON_B:
            return Key::PadB;
        case SDL_CONTROLLER_BUTTON_X:
            return Key::PadX;
        case SDL_CONTROLLER_BUTTON_Y:
            return Key::PadY;
        case SDL_CONTROLLER_BUTTON_START:
            return Key::PadStart;
        case SDL_CONTROLLER_BUTTON_BACK:
            return Key::PadBack;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return Key::PadUp;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return Key::PadDown;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return Key::PadLeft;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return Key::PadRight;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
            return Key::PadLeftShoulder;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
            return Key::PadRightShoulder;
        default:
            return std::nullopt;
    }
}

void Gamepads::start() {
    // The window calls this on every event pump after its first frame, so both outcomes are
    // remembered: a start must be counted only once, and a failure must not be retried and logged
    // each frame.
    if (started_ || failed_) return;
    // The audio may be opening on its own thread: tried again next frame rather than waited for.
    const std::unique_lock lock(sdlSubsystemLock(), std::try_to_lock);
    // Neither flag is set on this path, which is what lets the next call try again.
    if (!lock.owns_lock()) return;
    // Gamepads that are plugged in already arrive as device-added events too.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        logf("input: no gamepads (%s)", SDL_GetError());
        failed_ = true;
        return;
    }
    started_ = true;
}

Gamepads::~Gamepads() {
    // The controllers must be closed while their subsystem still runs, so the map is emptied here
    // rather than left to the member's own destruction, which would come after the stop below.
    pads_.clear();
    if (!started_) return;
    const std::lock_guard lock(sdlSubsystemLock());
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

// The result tells whether the event was of a controller type, not whether it had an effect: an
// unknown pad or an unmapped button still gives true.
bool Gamepads::handle(const SDL_Event& e, Director& director) {
    switch (e.type) {
        case SDL_CONTROLLERDEVICEADDED: {
            if (!started_) return true;
            // In an added event, `which` is a device index, good only for opening; the removed and
            // axis events carry the instance id instead. That is why the id is read back from the
            // opened pad and used as the map's key.
            SDL_GameController* opened = SDL_GameControllerOpen(e.cdevice.which);
            if (!opened) {
                logf("input: cannot open gamepad %d: %s", e.cdevice.which, SDL_GetError());
                return true;
            }
            const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(opened));
            if (pads_.count(id) != 0) {
                SDL_GameControllerClose(opened);  // heard of twice: the first opening stands
                return true;
            }
            const char* name = SDL_GameControllerName(opened);
            logf("input: gamepad '%s' plugged in", name ? name : "?");
            // Indexing creates the entry with both sticks at rest and hands it the controller,
            // which is closed when the entry is erased.
            pads_[id].controller.reset(opened);
            return true;
        }
        case SDL_CONTROLLERDEVICEREMOVED: {
            auto found = pads_.find(e.cdevice.which);
            if (found == pads_.end()) return true;
            // Sticks held when it went come back to rest, so nothing steers on by itself.
            if (found->second.left != Vec2{}) director.stickMoved(Stick::Left, {});
            if (found->second.right != Vec2{}) director.stickMoved(Stick::Right, {});
            pads_.erase(found);
            logf("input: gamepad unplugged");
            return true;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            // The event's pad is not looked at, so the same button on two gamepads gives the same
            // engine key.
            if (auto key = keyFromControllerButton(e.cbutton.button)) {
                if (e.type == SDL_CONTROLLERBUTTONDOWN) {
                    director.keyDown(*key);
                } else {
                    director.keyUp(*key);
                }
            }
            return true;
        case SDL_CONTROLLERAXISMOTION: {
            auto found = pads_.find(e.caxis.which);
            if (found == pads_.end()) return true;
            // An axis event carries one axis only. The pad keeps the last value of the other, so
            // the director gets a whole position each time, and two pads do not mix their halves.
            Pad& pad = found->second;
            // SDL's axes run from -32768 to 32767 with y down; the engine's sticks are -1 to 1, y up.
            const float v = std::clamp(static_cast<float>(e.caxis.value) / 32767.0f, -1.0f, 1.0f);
            // A raw -32768 divides to slightly below -1, which the clamp brings back to -1; a raw
            // 16384 gives about 0.5.
            switch (e.caxis.axis) {
                case SDL_CONTROLLER_AXIS_LEFTX:
                    pad.left.x = v;
                    director.stickMoved(Stick::Left, pad.left);
                    break;
                case SDL_CONTROLLER_AXIS_LEFTY:
                    // Pushed fully down, the stick reads 32767, so v is 1 and y becomes -1.
                    pad.left.y = -v;
                    director.stickMoved(Stick::Left, pad.left);
                    break;
                case SDL_CONTROLLER_AXIS_RIGHTX:
                    pad.right.x = v;
                    director.stickMoved(Stick::Right, pad.right);
                    break;
                case SDL_CONTROLLER_AXIS_RIGHTY:
                    pad.right.y = -v;
                    director.stickMoved(Stick::Right, pad.right);
                    break;
                // The triggers are axes too; they end here and move no stick.
                default:
                    break;
            }
            return true;
        }
        default:
            return false;
    }
}

}  // namespace eng::sdl
