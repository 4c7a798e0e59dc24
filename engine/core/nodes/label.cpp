/*
 * Turns a text into measured lines and draws them inside the label's box. Changes of text, font
 * size or dimensions only mark the content stale; layout() then splits, wraps and measures once,
 * when the label is drawn, its lines are read or its size is set. Drawing reuses the stored lines
 * and widths, so it only has to place them.
 */
#include "engine/core/nodes/label.h"

#include <algorithm>

#include "engine/core/render_backend.h"
#include "engine/resources/resources.h"

namespace eng {

std::shared_ptr<Label> Label::createWithTTF(const std::string& text, const std::string& font, float size,
                                            Size dimensions, TextHAlign hAlign, TextVAlign vAlign) {
    auto l = std::make_shared<Label>();
    l->setAnchorPoint({0.5f, 0.5f});
    l->font_ = font;
    l->fontSize_ = size;
    l->dimensions_ = dimensions;
    l->hAlign_ = hAlign;
    l->vAlign_ = vAlign;
    l->text_ = text;
    l->layout();
    return l;
}

void Label::setString(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    markContentStale();
}

void Label::setDimensions(Size d) {
    dimensions_ = d;
    markContentStale();
}

// Alignment is read only in draw(), from line widths already stored, so it needs no new layout.
void Label::setAlignment(TextHAlign h, TextVAlign v) {
    hAlign_ = h;
    vAlign_ = v;
}

void Label::setFontSize(float size) {
    fontSize_ = size;
    markContentStale();
}

void Label::setContentSize(Size s) {
    // A pending layout runs first, or it would later overwrite the size given here. layout()
    // itself ends in this override, so settleContent and this check must not end up calling each
    // other endlessly.
    if (isContentStale()) settleContent();
    Node::setContentSize(s);
}

void Label::layout() {
    FontMetrics& fm = resources().fonts();
    lines_.clear();
    lineWidths_.clear();
    lineHeight_ = fm.lineHeight(font_, fontSize_);
    const float maxWidth = dimensions_.width;

    // Split on explicit newlines, then wrap each paragraph at word boundaries.
    size_t start = 0;
    while (true) {
        size_t nl = text_.find('\n', start);
        std::string paragraph = text_.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
        if (maxWidth <= 0) {
            lines_.push_back(paragraph);
        } else {
            std::string line;
            size_t pos = 0;
            while (pos <= paragraph.size()) {
                size_t space = paragraph.find(' ', pos);
                std::string word =
                    paragraph.substr(pos, space == std::string::npos ? std::string::npos : space - pos);
                std::string candidate = line.empty() ? word : line + " " + word;
                // With a width of 50 and 10 per character, "aa bb cc" gives "aa bb", exactly 50,
                // then "cc". A word wider than the box stays whole on a line of its own, as an
                // empty line takes any word.
                if (!line.empty() && fm.lineWidth(font_, fontSize_, candidate) > maxWidth) {
                    lines_.push_back(line);
                    line = word;
                } else {
                    line = candidate;
                }
                if (space == std::string::npos) break;
                pos = space + 1;
            }
            lines_.push_back(line);
        }
        // Text ending in a newline gets a last empty line, and empty text still has one line, so
        // its height is not zero.
        if (nl == std::string::npos) break;
        start = nl + 1;
    }

    float widest = 0;
    for (const auto& line : lines_) {
        lineWidths_.push_back(fm.lineWidth(font_, fontSize_, line));
        widest = std::max(widest, lineWidths_.back());
    }
    const float textHeight = lineHeight_ * static_cast<float>(lines_.size());
    setContentSize(
        {maxWidth > 0 ? maxWidth : widest, dimensions_.height > 0 ? dimensions_.height : textHeight});
}

void Label::draw(RenderBackend& backend, const Transform& toWorld, float opacity) {
    if (opacity <= 0 || text_.empty()) return;
    if (isContentStale()) settleContent();
    const Size box = getContentSize();
    const float textHeight = lineHeight_ * static_cast<float>(lines_.size());
    // y points up and top is the upper edge of the text block: for a box 100 high and 40 of text
    // it is 100, 70 or 40 for top, centre and bottom.
    float top = box.height;
    if (vAlign_ == TextVAlign::Center) top = (box.height + textHeight) / 2;
    if (vAlign_ == TextVAlign::Bottom) top = textHeight;
    for (size_t i = 0; i < lines_.size(); ++i) {
        if (lines_[i].empty()) continue;
        float x = 0;
        if (hAlign_ == TextHAlign::Center) x = (box.width - lineWidths_[i]) / 2;
        if (hAlign_ == TextHAlign::Right) x = box.width - lineWidths_[i];
        const float y = top - lineHeight_ * static_cast<float>(i + 1);
        backend.drawText({font_, fontSize_, lines_[i], {x, y}, toWorld, getColor(), opacity});
    }
}

void Label::inspect(NodeInfo& info) const {
    info.text = text_;
    info.hasText = true;
    info.fontSize = fontSize_;
}

}  // namespace eng
