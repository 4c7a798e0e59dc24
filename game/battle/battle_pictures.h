#pragma once

#include <string>
#include <vector>

// What a battle shows, by file: the sprite sheets it loads, in the order it loads them (a later
// sheet's frame of a name wins), and the image files it shows whole. The loading picture before a
// battle has them decoded, so the battle's first frame decodes nothing.
namespace battle_pictures {

std::vector<std::string> sheets(int zoneFace);
std::vector<std::string> images(int zoneFace);

}  // namespace battle_pictures
