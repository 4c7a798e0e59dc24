/*
 * Builds an XML property list as one growing string. Element calls go through line, which indents
 * by the current depth, and beginDict and endDict move that depth up and down. Keys and values
 * aren't checked against each other: inside a dictionary the caller has to follow each key with
 * one value, which the entry methods do in one call.
 */
#include "pack/plist_writer.h"

#include <charconv>
#include <stdexcept>

namespace assetgen {

std::string xmlEscape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    // A single pass over the input, so the ampersand that starts an inserted escape isn't escaped
    // again.
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

std::string formatReal(double value) {
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    std::string text(buffer, result.ptr);
    // A whole number such as 2 comes out of to_chars as "2" and is made "2.0", while 0.5 and
    // exponent forms stay as they are.
    if (text.find_first_of(".e") == std::string::npos) text += ".0";
    return text;
}

PlistWriter::PlistWriter() {
    out_ =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
        "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
        "<plist version=\"1.0\">\n";
}

void PlistWriter::line(std::string_view text) {
    out_.append(static_cast<std::size_t>(depth_) * 2, ' ');
    out_ += text;
    out_ += '\n';
}

void PlistWriter::beginDict() {
    line("<dict>");
    ++depth_;
}

void PlistWriter::endDict() {
    if (depth_ == 0) throw std::logic_error("plist: endDict without beginDict");
    // The depth drops before the tag is written, so the tag lines up with its opening one.
    --depth_;
    line("</dict>");
}

void PlistWriter::key(std::string_view name) { line("<key>" + xmlEscape(name) + "</key>"); }
void PlistWriter::string(std::string_view value) { line("<string>" + xmlEscape(value) + "</string>"); }
void PlistWriter::integer(long long value) { line("<integer>" + std::to_string(value) + "</integer>"); }
void PlistWriter::real(double value) { line("<real>" + formatReal(value) + "</real>"); }
void PlistWriter::boolean(bool value) { line(value ? "<true/>" : "<false/>"); }

void PlistWriter::entry(std::string_view name, std::string_view value) {
    key(name);
    string(value);
}
void PlistWriter::entryInteger(std::string_view name, long long value) {
    key(name);
    integer(value);
}
void PlistWriter::entryReal(std::string_view name, double value) {
    key(name);
    real(value);
}
void PlistWriter::entryBool(std::string_view name, bool value) {
    key(name);
    boolean(value);
}

std::string PlistWriter::finish() {
    if (depth_ != 0) throw std::logic_error("plist: unclosed dictionary");
    // out_ itself stays without the closing tag, so a second call gives the same text.
    return out_ + "</plist>\n";
}

}  // namespace assetgen
