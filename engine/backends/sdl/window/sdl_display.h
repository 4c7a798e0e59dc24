#pragma once

#include <optional>
#include <string>

namespace eng::sdl {

// SDL's video (and event) subsystem, started and held. SDL counts starts: a window opened while
// one is held finds video running and does not start it again. Stops it when destroyed.
class VideoSession {
public:
    VideoSession(VideoSession&& other) noexcept : held_(other.held_) { other.held_ = false; }
    VideoSession& operator=(VideoSession&&) = delete;
    VideoSession(const VideoSession&) = delete;
    VideoSession& operator=(const VideoSession&) = delete;
    ~VideoSession();

private:
    friend std::optional<VideoSession> openDisplay(std::string* why);
    VideoSession() = default;
    bool held_ = true;
};

// Whether a window can be shown. SDL falls back to its offscreen (or dummy) video driver when no
// display answers; that counts as no display unless SDL_VIDEODRIVER asked for that driver. On
// success returns video started, to be held while the window opens (video then starts once); on
// failure video is left as it was and `why` (if given) says what is missing.
std::optional<VideoSession> openDisplay(std::string* why);

}  // namespace eng::sdl
