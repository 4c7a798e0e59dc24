// Building and placing the map: planets, paths, zone labels and items, and the sub-zone portals.

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/actions/actions.h"
#include "engine/core/actions/animation.h"
#include "engine/core/nodes/label.h"
#include "engine/core/nodes/menu.h"
#include "engine/core/nodes/sprite.h"
#include "engine/store/key_value_store.h"
#include "game/common/game_manager.h"
#include "game/map/map_scene.h"
#include "game/progress/progress_keys.h"

namespace {

constexpr const char* kFont = "ka1.ttf";
constexpr float kZoneFontSize = 15;
constexpr float kSubZoneFontSize = 10;
// Points (times the map's scale) a label keeps from the screen's left and right edges.
constexpr float kLabelEdgeMargin = 4;
// The lock drawn over what cannot be chosen: a closed planet, every portal; a share of its box.
constexpr float kPlanetLockShare = 0.45f;
constexpr float kPortalLockShare = 0.6f;

// Planet centres in units of the planet's own scaled width.
constexpr eng::Vec2 kPlanetSpots[MapScene::kZones] = {
    {1.5f, 1.5f}, {3.75f, 3.0f}, {5.625f, 1.5625f}, {6.0f, 3.75f}};

// Where each sub-zone portal sits beside its planet, in units of the planet's width, and whether
// its label goes above the portal. The EXTREME portal of zone 2 has no place: it is never shown.
struct PortalSpot {
    // When false, show_subZones leaves the portal where it was created and ignores the offset.
    bool placed;
    eng::Vec2 offset;
    bool labelAbove;
};
// Indexed by slot, two to a zone with HARD first. Slot 4 is the HARD portal of zone 3: one planet
// width left and one up, with its label below.
constexpr PortalSpot kPortalSpots[MapScene::kSubZoneSlots] = {
    {true, {0, 1}, true},   {true, {1, 0}, false},     {true, {-1, 1}, false}, {false, {0, 0}, false},
    {true, {-1, 0}, false}, {true, {1, -0.5f}, false}, {true, {1, -1}, false}, {true, {1.5f, 0}, false},
};

bool isHard(int slot) { return slot % 2 == 0; }

// The map is drawn for the 960 x 640 shape; on a wider or taller screen it keeps its proportions
// at the smaller of the two scales, so no planet leaves the screen, and is centred across.
float mapScale() {
    const CGameManager* scale = CGameManager::Instance();
    return std::min(scale->GetScaleX(), scale->GetScaleY());
}

float mapOffsetX(float windowWidth) { return 0.5f * (windowWidth - 480.0f * mapScale()); }

// Keeps a label whole on the screen: moved across as little as it takes.
void keepInsideAcross(eng::Label& label, float windowWidth) {
    const float margin = kLabelEdgeMargin * mapScale();
    const eng::Rect box = label.getBoundingBox();
    if (box.maxX() > windowWidth - margin)
        label.setPositionX(label.getPositionX() - (box.maxX() - windowWidth + margin));
    if (label.getBoundingBox().minX() < margin)
        label.setPositionX(label.getPositionX() + margin - label.getBoundingBox().minX());
}

// A lock over a node that cannot be chosen, sized to a share of the node's box.
std::shared_ptr<eng::Sprite> lockOver(const eng::Node& node, float share) {
    auto lock = eng::Sprite::create("map_lock.png");
    const float side = share * std::min(node.getBoundingBox().size.width, node.getBoundingBox().size.height);
    lock->setScale(side / std::max(1.0f, lock->getContentSize().height));
    lock->setPosition(node.getPosition());
    return lock;
}

// Both states get the same frame, so pressing the item does not swap its picture. The sender is
// dropped because each action already captures its own zone.
std::shared_ptr<eng::MenuItemSprite> itemShowing(const eng::SpriteFramePtr& frame,
                                                 std::function<void()> action) {
    auto item = eng::MenuItemSprite::create(nullptr, nullptr, nullptr,
                                            [action = std::move(action)](eng::Node*) { action(); });
    item->setNormalSpriteFrame(frame);
    item->setSelectedSpriteFrame(frame);
    return item;
}

std::shared_ptr<eng::Label> mapLabel(const std::string& text, float size, int tag) {
    const CGameManager* scale = CGameManager::Instance();
    auto label = eng::Label::createWithTTF(text, kFont, size);
    label->setTag(tag);
    label->setVisible(false);
    label->setTextColor(eng::colors::gray);
    // Unstretched on a screen of another shape; the same as (scale X, scale Y) at 960 x 640.
    if (scale->GetScaleX() == scale->GetScaleY()) {
        label->setScale(scale->GetScaleX(), scale->GetScaleY());
    } else {
        label->setScale(mapScale());
    }
    return label;
}

}  // namespace

void MapScene::initialize_map() {
    const float sx = CGameManager::Instance()->GetScaleX();
    const float fit = mapScale();
    mapLayer_ = eng::Layer::create();
    addChild(mapLayer_);
    menu_ = eng::Menu::create();
    menu_->setPosition(0, 0);
    mapLayer_->addChild(menu_, 1);

    auto crystalBackground = eng::Sprite::create("crystalBG.png");
    crystalBackground->setVisible(false);
    crystalBackground->setScale(1.2f * sx);
    const eng::Rect box = getBoundingBox();
    crystalBackground->setPosition(box.midX(), box.midY());
    mapLayer_->addChild(crystalBackground);

    accomplishedZone_ =
        keys::clampStored(keys::kAccomplishedZone, store_.getInteger(std::string(keys::kAccomplishedZone)));
    openZones_ = openZoneCount(accomplishedZone_);

    for (int i = 0; i < kZones; ++i) {
        auto path = eng::Sprite::create("pathWay.png");
        path->setVisible(false);
        path->setColor(eng::colors::black);
        path->setScale(fit);
        // The fourth path joins nothing and is never placed: shown with the map, it would lie
        // along the bottom edge, so it is drawn fully transparent.
        if (i + 1 == kZones) path->setOpacity(0);
        mapLayer_->addChild(path);
        paths_[i] = path;

        auto planet = eng::Sprite::create("zone" + std::to_string(i + 1) + "_world.png");
        planet->setScale(0.5f * fit);
        planet->setTag(i);
        planet->setColor(eng::colors::black);
        mapLayer_->addChild(planet, 1);
        planets_[i] = planet;

        auto item = itemShowing(planet->getSpriteFrame(), [this, i] { showLoadingScreen(i, 0); });
        item->setScale(fit);
        item->setTag(i);
        item->setVisible(false);
        item->setEnabled(false);
        item->setOpacity(0);
        menu_->addItem(item, 1);
        zoneItems_[i] = item;

        auto label = mapLabel("ZONE " + std::to_string(i + 1), kZoneFontSize, i);
        mapLayer_->addChild(label);
        zoneLabels_[i] = label;
    }

    placePlanets();
    for (int k = 0; k + 1 < kZones; ++k) {
        paths_[k]->setPosition(planets_[k]->getPosition());
        scalePathX(*paths_[k], *planets_[k], *planets_[k + 1]);
        rotate_sprite(*paths_[k], planets_[k]->getPosition());
    }
    colourZones();

    initialize_subZones();
    show_subZones();
    addLocks();
}

void MapScene::addLocks() {
    for (int i = openZones_; i < kZones; ++i) {
        // A closed planet is a black silhouette; a rim of light behind it keeps its shape.
        auto rim = eng::Sprite::create("map_locked_rim.png");
        rim->setScale(planets_[i]->getBoundingBox().size.width /
                      std::max(1.0f, 0.8f * rim->getContentSize().width));
        rim->setPosition(planets_[i]->getPosition());
        mapLayer_->addChild(rim, 0);
        mapLayer_->addChild(lockOver(*planets_[i], kPlanetLockShare), 2);
    }
    // No sub-zone can be chosen: each shown portal carries a lock, lit or not.
    for (int s = 0; s < kSubZoneSlots; s += 2)
        mapLayer_->addChild(lockOver(*portals_[s], kPortalLockShare), 2);
}

void MapScene::placePlanets() {
    const float left = mapOffsetX(window_.width);
    for (int i = 0; i < kZones; ++i) {
        eng::Sprite& planet = *planets_[i];
        const float w = planet.getBoundingBox().size.width;
        planet.setPosition(left + kPlanetSpots[i].x * w, kPlanetSpots[i].y * w);
        zoneItems_[i]->setPosition(planet.getPosition());
        eng::Label& label = *zoneLabels_[i];
        const float below = planet.getPositionY() - 0.5f * planet.getBoundingBox().size.height -
                            label.getBoundingBox().size.height;
        label.setPosition(planet.getPositionX(), below);
    }
}

// The last open zone is the one still to be completed; those before it count as done. With three
// zones open, planets 1 to 3 turn white, labels 1 and 2 turn green, label 3 keeps the menu colour,
// and the paths from 1 to 2 and from 2 to 3 light up.
void MapScene::colourZones() {
    for (int i = 0; i < openZones_; ++i) {
        planets_[i]->setColor(eng::colors::white);
        // A turn to the absolute 360 degrees, which is where the planet already stands.
        planets_[i]->runAction(eng::RepeatForever::create(eng::RotateTo::create(kPlanetTurnSeconds, 360)));
        zoneLabels_[i]->setTextColor(kMenuTextColor);
        zoneItems_[i]->setEnabled(true);
    }
    // Runs second so that green replaces the menu colour set above. With one zone open it does
    // nothing.
    for (int i = 0; i < openZones_ - 1; ++i) {
        zoneLabels_[i]->setTextColor(eng::colors::green);
        paths_[i]->setColor(eng::colors::white);
    }
}

void MapScene::initialize_subZones() {
    const float sx = mapScale();
    for (int s = 0; s < kSubZoneSlots; ++s) {
        const int zone = s / 2;
        const int subZone = isHard(s) ? kHard : kExtreme;

        auto portal = eng::Sprite::createWithSpriteFrameName("asset_portal_1.png");
        portal->setScale(0.3f * sx);
        portal->setTag(s);
        portal->setColor(eng::colors::black);
        portal->setVisible(false);
        mapLayer_->addChild(portal, 1);
        portals_[s] = portal;

        // Never enabled: sub-zones cannot be chosen, only the zones themselves.
        auto item = itemShowing(portal->getSpriteFrame(),
                                [this, zone, subZone] { showLoadingScreen(zone, subZone); });
        item->setScale(0.7f * sx);
        item->setTag(s);
        item->setEnabled(false);
        item->setOpacity(0);
        menu_->addItem(item, 1);
        subZoneItems_[s] = item;

        const std::string text = "ZONE " + std::to_string(zone + 1) + " " +
                                 (isHard(s) ? std::string("HARD") : std::string("EXTREME"));
        auto label = mapLabel(text, kSubZoneFontSize, s);
        mapLayer_->addChild(label);
        subZoneLabels_[s] = label;
    }
}

void MapScene::show_subZones() {
    for (int s = 0; s < kSubZoneSlots; ++s) {
        const PortalSpot& spot = kPortalSpots[s];
        const eng::Sprite& planet = *planets_[s / 2];
        eng::Sprite& portal = *portals_[s];
        if (spot.placed) {
            const float w = planet.getBoundingBox().size.width;
            portal.setPosition(planet.getPosition() + spot.offset * w);
        }
        const float portalHalf = 0.5f * portal.getBoundingBox().size.height;
        eng::Label& label = *subZoneLabels_[s];
        const float labelHeight = label.getBoundingBox().size.height;
        const float y = spot.labelAbove ? portal.getPositionY() + portalHalf + labelHeight
                                        : portal.getPositionY() - portalHalf - labelHeight;
        label.setPosition(portal.getPositionX(), y);
        keepInsideAcross(label, window_.width);
        subZoneItems_[s]->setPosition(portal.getPosition());
        if (!isHard(s)) subZoneItems_[s]->setEnabled(false);
    }

    for (int zone = 0; zone < kZones; ++zone) {
        if (!portalsLit(zone, accomplishedZone_)) continue;
        for (int s = 2 * zone; s < 2 * zone + 2; ++s) {
            portals_[s]->setColor(eng::colors::white);
            subZoneLabels_[s]->setTextColor(kMenuTextColor);
        }
        auto frames = eng::Animation::fromFrameNames(
            {"asset_portal_1.png", "asset_portal_2.png", "asset_portal_3.png"}, kPortalFrameSeconds);
        portals_[2 * zone]->runAction(eng::RepeatForever::create(eng::Animate::create(frames)));
    }
}

// Reveals what was built hidden, then hides the odd slots again; in the other order the first loop
// would bring the EXTREME portals back. Menu items become visible too but keep their opacity of 0.
void MapScene::showMap() {
    for (const auto& child : mapLayer_->getChildren()) child->setVisible(true);
    for (const auto& item : menu_->getChildren()) item->setVisible(true);
    for (int s = 1; s < kSubZoneSlots; s += 2) {
        portals_[s]->setVisible(false);
        subZoneLabels_[s]->setVisible(false);
    }
}

// The factor comes from the unscaled content width, so an earlier scale does not distort it: a
// distance of 300 over a width of 150 gives 2. A path without width keeps its scale, which avoids
// dividing by zero. Only x is stretched; the thickness stays.
void MapScene::scalePathX(eng::Node& path, const eng::Node& from, const eng::Node& to) {
    const eng::Vec2 a = from.getPosition();
    const eng::Vec2 b = to.getPosition();
    const float width = path.getContentSize().width;
    if (width > 0) path.setScaleX(a.distance(b) / width);
    path.setPosition((a + b) / 2);
}

void MapScene::rotate_sprite(eng::Node& node, eng::Vec2 target) {
    const float dx = target.x - node.getPositionX();
    const float dy = target.y - node.getPositionY();
    node.setRotation(-std::atan(dy / dx) * kDegreesPerRadian);
    node.runAction(eng::FlipX::create(!(dx > 0)));
}
