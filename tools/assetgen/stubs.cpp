/*
 * Defines five asset makers with empty bodies; calling one leaves the pack unchanged.
 */
#include "families.h"
namespace assetgen {







void makeExtraAtlases(Pack&) {}
void makeParticles(Pack&) {}
void makeSounds(Pack&) {}
void makeMusic(Pack&) {}
void makeFonts(Pack&) {}
}
