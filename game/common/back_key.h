#pragma once

#include <functional>

namespace eng {
class Node;
}

// Esc (or the gamepad's B) on a front screen: `back` goes one screen back, or quits from the first.
void addBackKey(eng::Node& screen, std::function<void()> back);
