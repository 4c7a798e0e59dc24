/*
 * Parses XML property lists, from memory or from a file, into trees of PlistValue. parsePlistFile
 * checks the size and loads the bytes; parsePlist has pugixml build a document and finds the one
 * value under the root; Reader then turns elements into values, calling itself for what containers
 * hold. A failure at any depth ends the whole parse, with one message kept and empty optionals
 * carrying the failure up. The values own copies of their text, so they outlive the XML document.
 */
#include "engine/resources/plist.h"

#include <charconv>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <pugixml.hpp>
#include <system_error>
#include <utility>

#include "engine/platform/decimal.h"

namespace eng {

// --- value ---

PlistValue PlistValue::makeString(std::string text) {
    PlistValue v(Type::String);
    v.text_ = std::move(text);
    return v;
}

PlistValue PlistValue::makeInteger(int64_t value) {
    PlistValue v(Type::Integer);
    v.integer_ = value;
    return v;
}

PlistValue PlistValue::makeReal(double value) {
    PlistValue v(Type::Real);
    v.real_ = value;
    return v;
}

PlistValue PlistValue::makeBool(bool value) {
    PlistValue v(Type::Bool);
    v.bool_ = value;
    return v;
}

PlistValue PlistValue::makeData(std::vector<uint8_t> bytes) {
    PlistValue v(Type::Data);
    v.bytes_ = std::move(bytes);
    return v;
}

PlistValue PlistValue::makeDate(std::string iso8601) {
    PlistValue v(Type::Date);
    v.text_ = std::move(iso8601);
    return v;
}

// Dates are kept as text too, so a caller that wants only strings must check type() as well.
const std::string* PlistValue::string() const {
    return type_ == Type::String || type_ == Type::Date ? &text_ : nullptr;
}

std::optional<int64_t> PlistValue::integer() const {
    if (type_ != Type::Integer) return std::nullopt;
    return integer_;
}

std::optional<double> PlistValue::real() const {
    if (type_ != Type::Real) return std::nullopt;
    return real_;
}

std::optional<bool> PlistValue::boolean() const {
    if (type_ != Type::Bool) return std::nullopt;
    return bool_;
}

const std::vector<uint8_t>* PlistValue::data() const { return type_ == Type::Data ? &bytes_ : nullptr; }

// For callers that accept either numeric type. Integers beyond 2^53 may be rounded; booleans do
// not count as numbers.
std::optional<double> PlistValue::number() const {
    if (type_ == Type::Real) return real_;
    if (type_ == Type::Integer) return static_cast<double>(integer_);
    return std::nullopt;
}

// Gives null both for a missing key and for a value that is no dictionary. The pointer leads into
// this value's own items, so do not hold it across a later set().
const PlistValue* PlistValue::find(std::string_view key) const {
    if (type_ != Type::Dict) return nullptr;
    auto it = index_.find(key);
    return it == index_.end() ? nullptr : &items_[it->second];
}

// index_ maps a key to its position, which is the same in keys_ and items_, so those two must grow
// together. A repeated key replaces the value but keeps its first place: setting a, b, a leaves
// the order a, b with the last value for a. On other types the call does nothing.
void PlistValue::set(std::string key, PlistValue value) {
    if (type_ != Type::Dict) return;
    auto it = index_.find(key);
    if (it != index_.end()) {
        items_[it->second] = std::move(value);
        return;
    }
    // The size before the push is the new item's position. The key is copied here because the next
    // line moves it away.
    index_.emplace(key, items_.size());
    keys_.push_back(std::move(key));
    items_.push_back(std::move(value));
}

void PlistValue::append(PlistValue value) {
    if (type_ == Type::Array) items_.push_back(std::move(value));
}

// --- reader ---

namespace {

bool isBlank(std::string_view s) { return s.find_first_not_of(" \t\r\n") == std::string_view::npos; }

// The result is a view into the same characters and lives no longer than they do.
std::string_view trim(std::string_view s) {
    size_t begin = s.find_first_not_of(" \t\r\n");
    if (begin == std::string_view::npos) return {};
    size_t end = s.find_last_not_of(" \t\r\n");
    return s.substr(begin, end - begin + 1);
}

int base64Digit(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

// Base64 with line breaks and spaces allowed anywhere, '=' padding only at the end.
std::optional<std::vector<uint8_t>> decodeBase64(std::string_view text) {
    std::vector<uint8_t> out;
    out.reserve(text.size() * 3 / 4);
    // Gathers six bits a digit and gives up a byte once eight are waiting. "TQ==" brings 19 and
    // 16: of those twelve bits the upper eight make 77 and the lower four, all zero, are left
    // over. Bits already written are not cleared; they shift out at the top.
    uint32_t bits = 0;
    // Ends as 0, 2, 4 or 6, where 6 means a lone last digit, too little for a byte. Padding does
    // not enter into it, so "TQ" without '=' reads the same.
    int bitCount = 0;
    int padding = 0;
    for (char c : text) {
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') continue;
        if (c == '=') {
            ++padding;
            continue;
        }
        int digit = base64Digit(c);
        if (digit < 0 || padding > 0) return std::nullopt;
        bits = (bits << 6) | static_cast<uint32_t>(digit);
        bitCount += 6;
        if (bitCount >= 8) {
            bitCount -= 8;
            out.push_back(static_cast<uint8_t>((bits >> bitCount) & 0xFFu));
        }
    }
    // Leftover bits must be the zero fill of the last group, and padding at most two.
    if (padding > 2 || bitCount >= 6 || (bits & ((1u << bitCount) - 1u)) != 0) return std::nullopt;
    return out;
}

// Reads the whole text as decimal or 0x hexadecimal: "-0x10" gives -16, while "010" is plain 10.
// The sign is taken off first and the digits are read as unsigned, so a second sign fails.
std::optional<int64_t> parseInteger(std::string_view text) {
    text = trim(text);
    bool negative = false;
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
        negative = text[0] == '-';
        text.remove_prefix(1);
    }
    int base = 10;
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        base = 16;
        text.remove_prefix(2);
    }
    if (text.empty()) return std::nullopt;
    uint64_t magnitude = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), magnitude, base);
    // Unread characters fail the value, so "12px" is not taken as 12.
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    constexpr uint64_t kMaxPositive = static_cast<uint64_t>(INT64_MAX);
    if (negative) {
        if (magnitude > kMaxPositive + 1) return std::nullopt;
        // The magnitude of INT64_MIN, 2^63, is one more than int64_t can hold, so it is returned
        // by name instead of being negated.
        return magnitude == kMaxPositive + 1 ? INT64_MIN : -static_cast<int64_t>(magnitude);
    }
    if (magnitude > kMaxPositive) return std::nullopt;
    return static_cast<int64_t>(magnitude);
}

// The words inf and nan pass here, so a user that needs a finite number must test for it, as
// Fields does in particle_plist.cpp.
std::optional<double> parseReal(std::string_view text) {
    text = trim(text);
    if (!text.empty() && text[0] == '+') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    double value = 0;
    auto [end, ec] = eng::decimalFromChars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Recursive descent over the elements. A method that returns an empty optional has already set
// error, so its caller just passes the failure on.
class Reader {
public:
    std::optional<PlistValue> read(const pugi::xml_node& node, int depth) {
        // Keeps the recursion bounded. The top value is at depth 1, and a leaf counts as a level
        // like any container.
        if (depth > kPlistMaxDepth)
            return fail(node, "nesting deeper than " + std::to_string(kPlistMaxDepth));
        std::string_view name = node.name();
        if (name == "dict") return readDict(node, depth);
        if (name == "array") return readArray(node, depth);
        if (name == "true" || name == "false") {
            // Even a single blank inside fails, because parsePlist keeps whitespace that is an
            // element's only content.
            if (node.first_child()) return fail(node, "<" + std::string(name) + "/> must be empty");
            return PlistValue::makeBool(name == "true");
        }
        // Runs before the name is known to be valid, so an unknown element with an element inside
        // is reported for the inner one.
        auto text = textOf(node);
        if (!text) return std::nullopt;
        if (name == "string") return PlistValue::makeString(std::move(*text));
        // Outer blanks go, but the form of the date is not checked.
        if (name == "date") return PlistValue::makeDate(std::string(trim(*text)));
        if (name == "integer") {
            auto value = parseInteger(*text);
            if (!value) return fail(node, "bad or out-of-range integer '" + clip(*text) + "'");
            return PlistValue::makeInteger(*value);
        }
        if (name == "real") {
            auto value = parseReal(*text);
            if (!value) return fail(node, "bad or out-of-range real '" + clip(*text) + "'");
            return PlistValue::makeReal(*value);
        }
        if (name == "data") {
            auto bytes = decodeBase64(*text);
            if (!bytes) return fail(node, "bad base64 in <data>");
            return PlistValue::makeData(std::move(*bytes));
        }
        return fail(node, "unknown element <" + clip(name) + ">");
    }

    std::string error;

private:
    std::nullopt_t fail(const pugi::xml_node& node, const std::string& message) {
        // Later calls cannot replace the first message. The nullopt_t result converts to whichever
        // optional the calling method returns.
        if (error.empty()) error = message + " at byte " + std::to_string(node.offset_debug());
        return std::nullopt;
    }

    static std::string clip(std::string_view text) {
        constexpr size_t kShown = 40;
        return text.size() <= kShown ? std::string(text) : std::string(text.substr(0, kShown)) + "...";
    }

    // The character data of a leaf element; elements inside it are an error.
    std::optional<std::string> textOf(const pugi::xml_node& node) {
        std::string text;
        for (pugi::xml_node child : node.children()) {
            if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) {
                // Plain text and CDATA may alternate, so the pieces are joined in order.
                text += child.value();
            } else if (child.type() == pugi::node_element) {
                return fail(child, "element inside <" + std::string(node.name()) + ">");
            }
        }
        return text;
    }

    // Stray non-blank text between the elements of a container.
    bool strayText(const pugi::xml_node& child) {
        if ((child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) &&
            !isBlank(child.value())) {
            fail(child, "text outside a value");
            return true;
        }
        return false;
    }

    // pendingKey tells which half of a pair is due: empty means a key, filled means its value. A
    // second key in a row therefore goes to read(), which refuses it as an unknown element.
    std::optional<PlistValue> readDict(const pugi::xml_node& node, int depth) {
        PlistValue dict = PlistValue::makeDict();
        std::optional<std::string> pendingKey;
        for (pugi::xml_node child : node.children()) {
            if (strayText(child)) return std::nullopt;
            if (child.type() != pugi::node_element) continue;
            if (!pendingKey) {
                if (std::strcmp(child.name(), "key") != 0)
                    return fail(child, "value without a <key> in <dict>");
                pendingKey = textOf(child);
                if (!pendingKey) return std::nullopt;
                continue;
            }
            auto value = read(child, depth + 1);
            if (!value) return std::nullopt;
            dict.set(std::move(*pendingKey), std::move(*value));
            // A moved-from optional still counts as filled, so without this the next key would be
            // read as a value.
            pendingKey.reset();
        }
        if (pendingKey) return fail(node, "<key>" + clip(*pendingKey) + "</key> without a value");
        return dict;
    }

    std::optional<PlistValue> readArray(const pugi::xml_node& node, int depth) {
        PlistValue array = PlistValue::makeArray();
        for (pugi::xml_node child : node.children()) {
            if (strayText(child)) return std::nullopt;
            if (child.type() != pugi::node_element) continue;
            auto value = read(child, depth + 1);
            if (!value) return std::nullopt;
            array.append(std::move(*value));
        }
        return array;
    }
};

}  // namespace

PlistResult parsePlist(std::string_view xml) {
    PlistResult result;
    pugi::xml_document doc;
    // Keep a whitespace-only <string> as it is; DOCTYPE and entities are skipped, never expanded.
    pugi::xml_parse_result parsed =
        doc.load_buffer(xml.data(), xml.size(), pugi::parse_default | pugi::parse_ws_pcdata_single);
    if (!parsed) {
        result.error =
            std::string("not XML: ") + parsed.description() + " at byte " + std::to_string(parsed.offset);
        return result;
    }
    pugi::xml_node root = doc.document_element();
    if (std::strcmp(root.name(), "plist") != 0) {
        result.error = std::string("root element is <") + root.name() + ">, not <plist>";
        return result;
    }
    // A null node converts to false, so this also tells whether a value was already found.
    pugi::xml_node valueNode;
    // All children are looked at before any is converted, so a second value fails the file early.
    for (pugi::xml_node child : root.children()) {
        if ((child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) &&
            !isBlank(child.value())) {
            result.error = "text outside a value in <plist>";
            return result;
        }
        if (child.type() != pugi::node_element) continue;
        if (valueNode) {
            result.error = "<plist> holds more than one value";
            return result;
        }
        valueNode = child;
    }
    if (!valueNode) {
        result.error = "<plist> is empty";
        return result;
    }
    Reader reader;
    result.value = reader.read(valueNode, 1);
    if (!result.value) result.error = reader.error;
    return result;
}

PlistResult parsePlistFile(const std::string& path) {
    PlistResult result;
    std::error_code ec;
    // The error_code form reports a missing file instead of throwing. Asking the size first means
    // an oversized file is refused unread; one of exactly the limit passes.
    uintmax_t bytes = std::filesystem::file_size(path, ec);
    if (ec) {
        result.error = "cannot read file";
        return result;
    }
    if (bytes > kPlistMaxFileBytes) {
        result.error = "file larger than " + std::to_string(kPlistMaxFileBytes) + " bytes";
        return result;
    }
    // Binary mode hands the parser the stored bytes, with no line-end translation.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        result.error = "cannot open file";
        return result;
    }
    std::string xml((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        result.error = "cannot read file";
        return result;
    }
    return parsePlist(xml);
}

}  // namespace eng
