#pragma once

#include <string>

namespace eng {

// Text measurement shared by the layout (headless and windowed alike) and the renderer.
class FontMetrics {
public:
    virtual ~FontMetrics() = default;
    // Width in points of one line of text.
    virtual float lineWidth(const std::string& font, float size, const std::string& text) = 0;
    // Distance between baselines of two lines.
    virtual float lineHeight(const std::string& font, float size) = 0;
};

}  // namespace eng
