#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

// One value of an Apple XML property list. Dictionaries keep their keys in file order; a key that
// appears twice keeps its last value, as Apple's reader does.
class PlistValue {
public:
    enum class Type { Dict, Array, String, Integer, Real, Bool, Data, Date };

    PlistValue() = default;  // an empty dictionary
    static PlistValue makeDict() { return PlistValue(Type::Dict); }
    static PlistValue makeArray() { return PlistValue(Type::Array); }
    static PlistValue makeString(std::string text);
    static PlistValue makeInteger(int64_t value);
    static PlistValue makeReal(double value);
    static PlistValue makeBool(bool value);
    static PlistValue makeData(std::vector<uint8_t> bytes);
    static PlistValue makeDate(std::string iso8601);

    Type type() const { return type_; }
    bool isDict() const { return type_ == Type::Dict; }
    bool isArray() const { return type_ == Type::Array; }

    // Typed reads: nullopt (or nullptr) when the value has another type.
    const std::string* string() const;  // String and Date
    std::optional<int64_t> integer() const;
    std::optional<double> real() const;  // Real only
    std::optional<bool> boolean() const;
    const std::vector<uint8_t>* data() const;
    // Integer or Real as a double: property-list writers use either for the same key.
    std::optional<double> number() const;

    // Dictionary access. `find` is nullptr when the key is absent or this is not a dictionary.
    const PlistValue* find(std::string_view key) const;
    const std::vector<std::string>& keys() const { return keys_; }
    // Dictionary values (in key order) or array items.
    const std::vector<PlistValue>& items() const { return items_; }
    size_t size() const { return items_.size(); }

    // Building. `set` replaces an existing key; both are no-ops on the wrong type.
    void set(std::string key, PlistValue value);
    void append(PlistValue value);

private:
    explicit PlistValue(Type type) : type_(type) {}

    Type type_ = Type::Dict;
    std::string text_;
    int64_t integer_ = 0;
    double real_ = 0;
    bool bool_ = false;
    std::vector<uint8_t> bytes_;
    std::vector<std::string> keys_;
    std::vector<PlistValue> items_;
    std::map<std::string, size_t, std::less<>> index_;
};

// Outcome of reading a property list: a value, or a message saying what is wrong and where.
struct PlistResult {
    std::optional<PlistValue> value;
    std::string error;
    explicit operator bool() const { return value.has_value(); }
};

// Containers nested deeper than this are refused, so hostile files cannot exhaust the stack.
inline constexpr int kPlistMaxDepth = 64;
// Files larger than this are refused unread.
inline constexpr uintmax_t kPlistMaxFileBytes = 32u * 1024u * 1024u;

// Reads an XML property list (root element <plist> holding one value). Never throws.
PlistResult parsePlist(std::string_view xml);
PlistResult parsePlistFile(const std::string& path);

}  // namespace eng
