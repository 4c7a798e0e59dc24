#pragma once

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <string_view>

namespace assetgen {

class Canvas;

// The output folder: writes each file once, and remembers every file and atlas frame for the manifest.
class AssetSink {
public:
    explicit AssetSink(std::filesystem::path folder);

    void writeFile(const std::string& name, std::string_view bytes);
    void writePng(const std::string& name, const Canvas& picture);
    void copyFile(const std::string& name, const std::filesystem::path& source);
    void recordFrame(const std::string& frame, const std::string& atlas);

    bool hasFile(const std::string& name) const { return files_.count(name) != 0; }
    bool hasFrame(const std::string& name) const { return frames_.count(name) != 0; }
    const std::map<std::string, std::string>& frames() const { return frames_; }

    // manifest.json: {"files": [every file but the manifest], "frames": {frame: atlas}}.
    void writeManifest();

private:
    void claim(const std::string& name);

    std::filesystem::path folder_;
    std::set<std::string> files_;
    std::map<std::string, std::string> frames_;
};

std::string jsonString(std::string_view text);

}  // namespace assetgen
