#pragma once

#include "pack/asset_sink.h"
#include "pack/atlas.h"
#include "paint/canvas.h"

namespace assetgen {

// Where a family puts what it makes: files straight into the sink, frames into named atlases.
struct Pack {
    AssetSink& sink;
    AtlasSet& atlases;

    // Every picture gets clean alpha edges before it is written (Canvas::cleanEdges).
    void image(const std::string& name, Canvas picture) {
        picture.cleanEdges();
        sink.writePng(name, picture);
    }
    void frame(const std::string& atlas, const std::string& name, Canvas picture, bool rotated = false) {
        picture.cleanEdges();
        atlases[atlas].add(name, std::move(picture), rotated);
    }
    // For names a screen may load either way: a file and a frame of the same name.
    void imageAndFrame(const std::string& atlas, const std::string& name, Canvas picture) {
        picture.cleanEdges();
        sink.writePng(name, picture);
        atlases[atlas].add(name, std::move(picture));
    }
};

// One function per art family; each writes every asset of its family.
void makeZones(Pack& pack);         // arena backgrounds and boundaries
void makeMonsters(Pack& pack);      // monster frames, shots, gibs, crystal miner
void makePods(Pack& pack);          // pod animations and hangar pod pictures
void makeWeapons(Pack& pack);       // turrets, icons, projectiles, special laser, shell
void makePickups(Pack& pack);       // crystals, portal, crates, ship parts, bomb, stars
void makeHud(Pack& pack);           // gauges, markers, hints, weapon panel, warnings
void makeButtons(Pack& pack);       // battle and hangar buttons and panels
void makeScreens(Pack& pack);       // map, planets, loading screens, logos, backdrops
void makeExtraAtlases(Pack& pack);  // atlases the game loads but asks no frame of by name
void makeParticles(Pack& pack);     // particle property lists and their textures
void makeSounds(Pack& pack);        // sound effects
void makeMusic(Pack& pack);         // the two music loops
void makeFonts(Pack& pack);         // the two fonts, copied from system packages

}  // namespace assetgen
