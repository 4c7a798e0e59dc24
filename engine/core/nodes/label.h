#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/nodes/node.h"

namespace eng {

enum class TextHAlign { Left, Center, Right };
enum class TextVAlign { Top, Center, Bottom };

// A TrueType label. Its content size comes from the font's metrics, the same headless and in the
// window. With a dimension width the text wraps at word boundaries; with a dimension height the
// box is that tall and the lines are aligned vertically inside it. A change of text, font size or
// dimensions is laid out when the label is next drawn or measured: a score that changes at every
// kill of a frame is laid out once.
class Label : public Node {
public:
    static std::shared_ptr<Label> createWithTTF(const std::string& text, const std::string& font, float size,
                                                Size dimensions = {}, TextHAlign hAlign = TextHAlign::Left,
                                                TextVAlign vAlign = TextVAlign::Top);
    const char* typeName() const override { return "Label"; }

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    void setTextColor(Color3B c) { setColor(c); }
    void setDimensions(Size d);
    Size getDimensions() const { return dimensions_; }
    void setAlignment(TextHAlign h, TextVAlign v = TextVAlign::Top);
    const std::string& getFont() const { return font_; }
    float getFontSize() const { return fontSize_; }
    void setFontSize(float size);
    const std::vector<std::string>& lines() const {
        if (isContentStale()) settleContent();
        return lines_;
    }
    // An explicit size set after a change of text holds, as it would had the text been laid out.
    void setContentSize(Size s) override;

    void draw(RenderBackend& backend, const Transform& toWorld, float opacity) override;
    void inspect(NodeInfo& info) const override;

protected:
    void layOutContent() override { layout(); }

private:
    void layout();

    std::string text_;
    std::string font_;
    float fontSize_ = 12;
    Size dimensions_;
    TextHAlign hAlign_ = TextHAlign::Left;
    TextVAlign vAlign_ = TextVAlign::Top;
    std::vector<std::string> lines_;
    std::vector<float> lineWidths_;
    float lineHeight_ = 0;
};

}  // namespace eng
