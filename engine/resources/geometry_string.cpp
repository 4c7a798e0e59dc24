/*
 * Parses brace-and-comma geometry text into points, sizes and rectangles. A Cursor walks the text
 * once from left to right; the parse functions ask it for the pieces in order and give up at the
 * first that does not fit. A failed step does not move back to where it began, so a Cursor is not
 * reused after a failure.
 */
#include "engine/resources/geometry_string.h"

#include <charconv>
#include <cmath>
#include <system_error>

#include "engine/platform/decimal.h"

namespace eng {

namespace {

// Keeps a view, not a copy, so the text must outlive it.
class Cursor {
public:
    explicit Cursor(std::string_view text) : text_(text) {}

    bool expect(char c) {
        skipSpaces();
        if (pos_ >= text_.size() || text_[pos_] != c) return false;
        ++pos_;
        return true;
    }

    std::optional<float> number() {
        skipSpaces();
        // decimalFromChars refuses a leading '+', so one is skipped here. Before a '-' it stays,
        // so "+-5" fails; "++5" fails on its second sign.
        if (pos_ + 1 < text_.size() && text_[pos_] == '+' && text_[pos_ + 1] != '-') ++pos_;
        const char* begin = text_.data() + pos_;
        const char* end = text_.data() + text_.size();
        double value = 0;
        auto [next, ec] = eng::decimalFromChars(begin, end, value);
        if (ec != std::errc() || next == begin) return std::nullopt;
        // Beyond float range would turn into infinity.
        if (!std::isfinite(value) || std::fabs(value) > 3.0e38) return std::nullopt;
        pos_ += static_cast<size_t>(next - begin);
        return static_cast<float>(value);
    }

    // "{a,b}"
    std::optional<Vec2> pair() {
        if (!expect('{')) return std::nullopt;
        auto a = number();
        if (!a || !expect(',')) return std::nullopt;
        auto b = number();
        if (!b || !expect('}')) return std::nullopt;
        return Vec2{*a, *b};
    }

    bool atEnd() {
        skipSpaces();
        return pos_ == text_.size();
    }

private:
    void skipSpaces() {
        while (pos_ < text_.size() &&
               (text_[pos_] == ' ' || text_[pos_] == '\t' || text_[pos_] == '\r' || text_[pos_] == '\n'))
            ++pos_;
    }

    std::string_view text_;
    size_t pos_ = 0;
};

}  // namespace

std::optional<Vec2> parsePoint(std::string_view text) {
    Cursor cursor(text);
    auto p = cursor.pair();
    if (!p || !cursor.atEnd()) return std::nullopt;
    return p;
}

std::optional<Size> parseSize(std::string_view text) {
    auto p = parsePoint(text);
    // "{-1,4}" is a valid point but not a valid size.
    if (!p || p->x < 0 || p->y < 0) return std::nullopt;
    return Size{p->x, p->y};
}

std::optional<Rect> parseRect(std::string_view text) {
    Cursor cursor(text);
    // For "{{1,2},{3,4}}" this takes the outer brace, then pair() reads 1,2 and, after the comma,
    // 3,4.
    if (!cursor.expect('{')) return std::nullopt;
    auto origin = cursor.pair();
    if (!origin || !cursor.expect(',')) return std::nullopt;
    auto size = cursor.pair();
    if (!size || !cursor.expect('}') || !cursor.atEnd()) return std::nullopt;
    // Only the extent is tested; the origin may be negative.
    if (size->x < 0 || size->y < 0) return std::nullopt;
    return Rect{origin->x, origin->y, size->x, size->y};
}

}  // namespace eng
