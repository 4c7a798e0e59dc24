#include "families.h"
namespace assetgen {

void makePods(Pack&) {}
void makeWeapons(Pack&) {}
void makePickups(Pack&) {}
void makeHud(Pack&) {}
void makeButtons(Pack&) {}
void makeScreens(Pack&) {}
void makeExtraAtlases(Pack&) {}
void makeParticles(Pack&) {}
void makeSounds(Pack&) {}
void makeMusic(Pack&) {}
void makeFonts(Pack&) {}
}
