// Feeds arbitrary bytes to the property-list reader and to everything that interprets its result:
// sprite sheets, particle emitters, geometry strings and the PNG size reader. Any crash, sanitizer
// report or leak is a finding.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "engine/resources/geometry_string.h"
#include "engine/resources/particle_plist.h"
#include "engine/resources/plist.h"
#include "engine/resources/png_header.h"
#include "engine/resources/sprite_sheet.h"

namespace {

// Visits every value so each accessor runs on every kind of node the reader can produce.
size_t walk(const eng::PlistValue& v) {
    size_t seen = 1;
    if (const std::string* s = v.string()) {
        seen +=
            eng::parseRect(*s).has_value() + eng::parsePoint(*s).has_value() + eng::parseSize(*s).has_value();
    }
    if (v.number()) ++seen;
    for (const std::string& key : v.keys()) seen += v.find(key) != nullptr;
    for (const eng::PlistValue& child : v.items()) seen += walk(child);
    return seen;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    eng::readPngSize(std::span<const uint8_t>(data, size));
    if (size < 256) {
        eng::parseRect(text);
        eng::parsePoint(text);
        eng::parseSize(text);
    }

    eng::PlistResult result = eng::parsePlist(text);
    if (!result) return 0;
    walk(*result.value);
    std::string error;
    if (auto sheet = eng::readSpriteSheet(*result.value, "fuzz/sheet.plist", error)) {
        for (const eng::SpriteFrame& f : sheet->frames) {
            if (f.rect.size.width < 0 || f.rect.size.height < 0 || f.originalSize.width < 0) __builtin_trap();
        }
    }
    if (auto config = eng::readParticleConfig(*result.value, "fuzz/effect.plist", error)) {
        if (config->maxParticles > eng::kMaxParticlesPerSystem) __builtin_trap();
        (void)config->emissionRate();
    }
    return 0;
}
