/*
 * Gathers what the running game looks like at one moment into a single JSON object. takeSnapshot
 * reads the director, store and audio engine, and hands the larger parts to the other functions:
 * nodeToJson walks the scene tree by calling itself for each child, storeToJson lists the saved
 * values, and stateToJson lets the running screen describe its own fields. For that last part
 * JsonStateWriter acts as the visitor and keeps a stack of the JSON containers still open. Keys
 * keep the order in which they are written, because Json is the ordered variant.
 */
#include "driver/snapshot.h"

#include <vector>

#include "driver/screen_state.h"
#include "engine/audio/audio_engine.h"
#include "engine/core/director.h"
#include "engine/core/nodes/node.h"
#include "engine/core/state_visitor.h"
#include "engine/platform/log.h"
#include "engine/store/key_value_store.h"

namespace {

// Writes state fields into nested JSON objects.
class JsonStateWriter : public eng::StateVisitor {
public:
    // The writer keeps only a pointer to root, so root has to outlive it and must not move while
    // fields are being visited.
    explicit JsonStateWriter(Json& root) { stack_.push_back(&root); }
    // The field overloads receive references that could be written through, but here they are only
    // read, so a snapshot leaves the screen's values as they were.
    void field(const char* name, int& v, bool) override { put(name, v); }
    void field(const char* name, float& v, bool) override { put(name, static_cast<double>(v)); }
    void field(const char* name, double& v, bool) override { put(name, v); }
    void field(const char* name, bool& v, bool) override { put(name, v); }
    void value(const char* name, int v) override { put(name, v); }
    void value(const char* name, double v) override { put(name, v); }
    void value(const char* name, bool v) override { put(name, v); }
    void value(const char* name, const std::string& v) override { put(name, v); }
    void nullValue(const char* name) override { put(name, nullptr); }
    void beginGroup(const char* name) override { open(name, Json::object()); }
    void endGroup() override {
        // The root stays at the bottom of the stack, so one endGroup too many is ignored and top()
        // still has something to return.
        if (stack_.size() > 1) stack_.pop_back();
    }
    // A list becomes a JSON array; its entries' names are their places.
    void beginList(const char* name) override { open(name, Json::array()); }
    void endList() override { endGroup(); }

private:
    Json& top() { return *stack_.back(); }
    // Inside an array the name is dropped and the value appended. Inside an object a repeated name
    // overwrites the earlier value.
    void put(const char* name, Json v) {
        if (top().is_array())
            top().push_back(std::move(v));
        else
            top()[name] = std::move(v);
    }
    // The stack holds raw pointers into the JSON tree. They stay good because writes go only to
    // the innermost container: a parent array can grow, and move its elements, only after the
    // child opened in it has been popped.
    void open(const char* name, Json empty) {
        Json* inner = nullptr;
        if (top().is_array()) {
            top().push_back(std::move(empty));
            inner = &top().back();
        } else {
            inner = &top()[name];
            // A name not seen before yields null here and is replaced by the empty container. A
            // group or list opened a second time under the same name has the right type already
            // and is continued, not cleared.
            if (inner->type() != empty.type()) *inner = std::move(empty);
        }
        stack_.push_back(inner);
    }
    std::vector<Json*> stack_;
};

Json color(eng::Color3B c) { return Json::array({c.r, c.g, c.b}); }

Json transitionName(eng::TransitionKind kind) {
    switch (kind) {
        case eng::TransitionKind::Fade:
            return "fade";
        case eng::TransitionKind::TurnOffTiles:
            return "tiles";
        case eng::TransitionKind::None:
            break;
    }
    // None ends up here and becomes JSON null, so the "transition" key is present even when
    // nothing is running.
    return nullptr;
}

}  // namespace

Json nodeToJson(const eng::Node& node) {
    Json j;
    j["type"] = node.typeName();
    j["tag"] = node.getTag();
    j["name"] = node.getName();
    j["visible"] = node.isVisible();
    j["opacity"] = static_cast<double>(node.getOpacity());
    j["color"] = color(node.getColor());
    j["x"] = static_cast<double>(node.getPositionX());
    j["y"] = static_cast<double>(node.getPositionY());
    const eng::Transform toWorld = node.nodeToWorldTransform();
    const eng::Size size = node.getContentSize();
    // The anchor is a fraction of the content size, so it is scaled to a point in the node's own
    // space before the transform: an anchor of 0.5, 0.5 on a 100 x 40 node gives 50, 20.
    const eng::Vec2 anchorPoint{node.getAnchorPoint().x * size.width, node.getAnchorPoint().y * size.height};
    const eng::Vec2 world = toWorld.apply(anchorPoint);
    j["worldX"] = static_cast<double>(world.x);
    j["worldY"] = static_cast<double>(world.y);
    j["scaleX"] = static_cast<double>(node.getScaleX());
    j["scaleY"] = static_cast<double>(node.getScaleY());
    j["rotation"] = static_cast<double>(node.getRotation());
    j["flipX"] = node.isFlippedX();
    j["z"] = node.getLocalZOrder();
    j["width"] = static_cast<double>(size.width);
    j["height"] = static_cast<double>(size.height);
    const eng::Rect box = node.getWorldBoundingBox();
    j["box"] = Json::array({box.origin.x, box.origin.y, box.size.width, box.size.height});
    eng::NodeInfo info;
    node.inspect(info);
    // The optional keys from here to "focused" are left out when they do not apply, so a reader
    // must test for them. Text is written even when it is empty, as long as the node has text at
    // all.
    if (!info.image.empty()) j[info.imageIsFrame ? "frame" : "image"] = info.image;
    if (info.hasText) j["text"] = info.text;
    if (info.fontSize > 0.0f) j["fontSize"] = static_cast<double>(info.fontSize);
    if (info.hasEnabled) j["enabled"] = info.enabled;
    if (info.focused) j["focused"] = true;
    j["actions"] = node.getRunningActionTags();
    Json children = Json::array();
    for (const auto& child : node.getChildren()) children.push_back(nodeToJson(*child));
    j["children"] = std::move(children);
    return j;
}

Json storeToJson(const eng::KeyValueStore& store) {
    Json j = Json::object();
    // The keys come sorted and each once, so they are appended as they are: the ordered object's
    // own insertion looks through every key before it, which made a large store quadratic.
    auto& members =
        static_cast<std::vector<std::pair<const std::string, Json>>&>(j.get_ref<Json::object_t&>());
    const auto entries = store.entries();
    // Reserving first means the members are not moved again while the list grows.
    members.reserve(entries.size());
    for (const auto& e : entries) {
        if (e.type == eng::KeyValueStore::Entry::Boolean) {
            members.emplace_back(e.key, e.value != 0);
        } else {
            members.emplace_back(e.key, e.value);
        }
    }
    return j;
}

Json stateToJson(const eng::Director& director) {
    Json state = Json::object();
    // A screen without a state source leaves the object empty rather than null, so readers can
    // look up fields without a check.
    if (eng::StateSource* source = runningStateSource(director)) {
        JsonStateWriter writer(state);
        source->visitState(writer);
    }
    return state;
}

Json takeSnapshot(const eng::Director& director, eng::KeyValueStore& store, eng::AudioEngine& audio,
                  double clockMs) {
    Json j;
    j["frame"] = director.frameCount();
    j["clockMs"] = clockMs;
    j["timeScale"] = static_cast<double>(director.getTimeScale());
    j["quit"] = director.isQuitRequested();
    Json scenes = Json::array();
    for (const auto& scene : director.sceneStack()) scenes.push_back(screenClassName(*scene));
    j["scenes"] = std::move(scenes);
    j["transition"] = transitionName(director.runningTransition());
    j["store"] = storeToJson(store);
    j["audio"] = {{"music", audio.currentMusic()},
                  {"musicPlaying", audio.isBackgroundMusicPlaying()},
                  {"musicVolume", static_cast<double>(audio.backgroundMusicVolume())},
                  {"musicLevel", static_cast<double>(audio.musicLevel())},
                  {"effectsLevel", static_cast<double>(audio.effectsLevel())},
                  {"effects", audio.takeEffectNames()}};
    // Both this call and takeEffectNames above empty what they return, so a second snapshot
    // straight after this one would not repeat those lines and effects.
    j["log"] = eng::takeLogLines();
    j["state"] = stateToJson(director);
    eng::Scene* running = director.getRunningScene();
    j["nodes"] = running ? nodeToJson(*running) : Json(nullptr);
    return j;
}
