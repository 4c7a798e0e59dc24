#pragma once

#include "engine/audio/audio_engine.h"
#include "engine/resources/resources.h"

// What the main menu and the zone map share at set-up: their atlases and their audio.

// The sprite-frame atlases both load.
inline void loadFrontScreenAtlases() {
    for (const char* atlas : {"asset.plist", "bg_star_1.plist", "bg_star_2.plist", "bg_star_3.plist",
                              "shootingstar.plist", "enhancedWeapons.plist"})
        eng::resources().addSpriteFramesFromFile(atlas);
}

// The main menu and the zone map keep the menu music going from one to the other: each starts it
// only when nothing plays, and both preload the button sounds.
inline void startFrontScreenAudio(eng::AudioEngine& audio) {
    if (!audio.isBackgroundMusicPlaying()) audio.playBackgroundMusic("bgmusic.wav", true);
    audio.preloadEffect("button.wav");
    audio.preloadEffect("error.wav");
}
