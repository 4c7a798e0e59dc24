#pragma once

#include <array>
#include <memory>

#include "engine/core/nodes/layer.h"
#include "engine/core/nodes/scene.h"
#include "engine/core/state_visitor.h"
#include "engine/math/geometry.h"

namespace eng {
class KeyValueStore;
class Label;
class Menu;
class MenuItemSprite;
class Sprite;
}  // namespace eng

// The zone map between battles: four zones as planets joined by paths, which of them are open
// and completed, a HARD and an EXTREME portal beside each, the hangar button and drifting stars.
// Choosing an open zone stores it, shows a loading picture and then opens the battle on top.
class MapScene : public eng::Layer, public eng::StateSource {
public:
    static constexpr int kZones = 4;
    static constexpr int kSubZoneSlots = 2 * kZones;  // slot s: zone s / 2, HARD when even
    static constexpr int kHard = 1;
    static constexpr int kExtreme = 2;
    static constexpr float kLoadingSeconds = 3.0f;
    static constexpr float kPlanetTurnSeconds = 30.0f;
    static constexpr float kPortalFrameSeconds = 0.15f;
    static constexpr float kDegreesPerRadian = 57.29578f;
    static constexpr eng::Color3B kMenuTextColor{253, 192, 130};

    MapScene();
    static std::shared_ptr<MapScene> create();
    static eng::ScenePtr createScene();

    const char* typeName() const override { return "MapScene"; }
    bool init() override;
    void update(float dt) override;
    void visitState(eng::StateVisitor& v) override;

    // How many zones a stored "accomplishedZone" opens: 1 to 4.
    static int openZoneCount(int accomplishedZone);
    // Whether the HARD portal of zone index z is lit (its zone completed) for a stored value.
    static bool portalsLit(int zoneIndex, int accomplishedZone);

    void initialize_map();
    void initialize_subZones();
    void show_subZones();
    void showMap();
    void showLoadingScreen(int zoneIndex, int subZone);
    void createLoadingScreen();
    // Has the renderer decode the battle's sheets and pictures while the loading picture shows.
    void preloadBattlePictures() const;
    void play();
    void goToUpgrades();

    // Stretches `path` along x to join `from` and `to` and puts it at their midpoint.
    static void scalePathX(eng::Node& path, const eng::Node& from, const eng::Node& to);
    // Turns `node` along the line towards `target`, mirrored when the target is not to its right.
    static void rotate_sprite(eng::Node& node, eng::Vec2 target);

    // --- read access for tests ---
    eng::Sprite* planet(int i) const { return planets_.at(i).get(); }
    eng::Sprite* path(int i) const { return paths_.at(i).get(); }
    eng::Label* zoneLabel(int i) const { return zoneLabels_.at(i).get(); }
    eng::MenuItemSprite* zoneItem(int i) const { return zoneItems_.at(i).get(); }
    eng::Sprite* portal(int s) const { return portals_.at(s).get(); }
    eng::Label* subZoneLabel(int s) const { return subZoneLabels_.at(s).get(); }
    eng::MenuItemSprite* subZoneItem(int s) const { return subZoneItems_.at(s).get(); }
    eng::MenuItemSprite* hangarItem() const { return hangarItem_.get(); }
    eng::Layer* mapLayer() const { return mapLayer_.get(); }
    bool isLoading() const { return loading_; }
    double nextStarTime() const { return nextStarTime_; }

private:
    void buildHangarButton();
    void placePlanets();
    // Locks over what cannot be chosen: the closed planets (with a rim behind each) and the portals.
    void addLocks();
    void colourZones();
    std::shared_ptr<eng::Sprite> loadingPicture(int picture) const;

    eng::KeyValueStore& store_;
    eng::Size window_;
    double nextStarTime_ = 1.0;  // earlier than any clock reading: the first star comes at once
    int accomplishedZone_ = 0;
    int openZones_ = 1;
    std::shared_ptr<eng::Layer> mapLayer_;
    std::shared_ptr<eng::Layer> buttonLayer_;
    std::shared_ptr<eng::Menu> menu_;
    std::shared_ptr<eng::MenuItemSprite> hangarItem_;
    std::array<std::shared_ptr<eng::Sprite>, kZones> planets_;
    std::array<std::shared_ptr<eng::Sprite>, kZones> paths_;
    std::array<std::shared_ptr<eng::Label>, kZones> zoneLabels_;
    std::array<std::shared_ptr<eng::MenuItemSprite>, kZones> zoneItems_;
    std::array<std::shared_ptr<eng::Sprite>, kSubZoneSlots> portals_;
    std::array<std::shared_ptr<eng::Label>, kSubZoneSlots> subZoneLabels_;
    std::array<std::shared_ptr<eng::MenuItemSprite>, kSubZoneSlots> subZoneItems_;
    // The loading sequence: the zone chosen and the pictures shown (0 before each appears).
    bool loading_ = false;
    int chosenZone_ = 0;
    int chosenSubZone_ = 0;
    int firstLoadingPicture_ = 0;
    int secondLoadingPicture_ = 0;
    bool battlePushed_ = false;
};
