/*
 * Writes files into one output folder and remembers what went there: a set of file names and a map
 * from each frame to its atlas. Pictures and copied files are turned into bytes first and then
 * take the same path through writeFile, which claims the name before it opens the file. The
 * manifest is built from both records, so writeManifest has to come after the last write and the
 * last recordFrame.
 */
#include "pack/asset_sink.h"

#include <fstream>
#include <stdexcept>

#include "paint/canvas.h"

namespace assetgen {

std::string jsonString(std::string_view text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            constexpr char kHex[] = "0123456789abcdef";
            out += "\\u00";
            out += kHex[(c >> 4) & 0xF];
            out += kHex[c & 0xF];
        } else {
            out += c;
        }
    }
    return out + "\"";
}

AssetSink::AssetSink(std::filesystem::path folder) : folder_(std::move(folder)) {
    std::filesystem::create_directories(folder_);
}

void AssetSink::claim(const std::string& name) {
    if (name.empty() || name.find('/') != std::string::npos)
        throw std::runtime_error("bad file name: " + name);
    if (!files_.insert(name).second) throw std::runtime_error("file written twice: " + name);
}

void AssetSink::writeFile(const std::string& name, std::string_view bytes) {
    claim(name);
    std::ofstream out(folder_ / name, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + (folder_ / name).string());
}

void AssetSink::writePng(const std::string& name, const Canvas& picture) {
    writeFile(name, picture.pngBytes());
}

void AssetSink::copyFile(const std::string& name, const std::filesystem::path& source) {
    std::ifstream in(source, std::ios::binary | std::ios::ate);
    if (!in) throw std::runtime_error("cannot read " + source.string());
    // Opening at the end makes tellg give the file's size; the read must then start from the
    // beginning again.
    std::string bytes(static_cast<std::size_t>(in.tellg()), '\0');
    in.seekg(0);
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!in) throw std::runtime_error("cannot read " + source.string());
    writeFile(name, bytes);
}

void AssetSink::recordFrame(const std::string& frame, const std::string& atlas) {
    // emplace leaves an existing entry alone, so the message can still name the atlas that had the
    // frame first.
    if (!frames_.emplace(frame, atlas).second) {
        throw std::runtime_error("frame " + frame + " in both " + frames_[frame] + " and " + atlas);
    }
}

void AssetSink::writeManifest() {
    std::string json = "{\n  \"files\": [";
    bool first = true;
    for (const auto& name : files_) {
        json += first ? "\n    " : ",\n    ";
        json += jsonString(name);
        first = false;
    }
    json += "\n  ],\n  \"frames\": {";
    first = true;
    for (const auto& [frame, atlas] : frames_) {
        json += first ? "\n    " : ",\n    ";
        json += jsonString(frame) + ": " + jsonString(atlas);
        first = false;
    }
    json += "\n  }\n}\n";
    std::ofstream out(folder_ / "manifest.json", std::ios::binary | std::ios::trunc);
    out << json;
    if (!out) throw std::runtime_error("cannot write the manifest");
}

}  // namespace assetgen
