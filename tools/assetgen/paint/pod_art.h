#pragma once

#include <cairo.h>

#include "paint/draw.h"

namespace assetgen {

// Pod frames are 80 x 64: the pod is about 1/10 of the 640-point window at scale X x 0.5 = 1.
constexpr int kPodFrameW = 80;
constexpr int kPodFrameH = 64;
// Death frames are larger than the pod, centred on it, so the explosion is seen.
constexpr int kPodDeathFrameW = 200;
constexpr int kPodDeathFrameH = 160;

enum class PodState { Idle, Thrust, Special };

// The pod of a version (1 to 4) pointing right, in the 80 x 64 frame space; `frame` 0 to 3 animates
// the engine flame, the lights and the special charge.
void drawPod(cairo_t* cr, int version, PodState state, int frame);
// Frame 0 to 7 of the pod blowing up.
void drawPodDeath(cairo_t* cr, int version, int frame);
Rgb podGlowColour(int version);

}  // namespace assetgen
