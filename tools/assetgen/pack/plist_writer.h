#pragma once

#include <string>
#include <string_view>

namespace assetgen {

// Writes an Apple XML property list, one element per call, indented by nesting depth.
class PlistWriter {
public:
    PlistWriter();

    void beginDict();
    void endDict();
    void key(std::string_view name);
    void string(std::string_view value);
    void integer(long long value);
    void real(double value);
    void boolean(bool value);

    // Shorthands for a key followed by its value.
    void entry(std::string_view name, std::string_view value);
    void entry(std::string_view name, const char* value) { entry(name, std::string_view(value)); }
    void entryInteger(std::string_view name, long long value);
    void entryReal(std::string_view name, double value);
    void entryBool(std::string_view name, bool value);

    // The finished document; every dictionary must have been closed.
    std::string finish();

private:
    void line(std::string_view text);

    std::string out_;
    int depth_ = 0;
};

std::string xmlEscape(std::string_view text);
// Shortest text that reads back as the same double, independent of the locale.
std::string formatReal(double value);

}  // namespace assetgen
