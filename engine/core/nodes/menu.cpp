/*
 * Turns touches and key presses into activations of menu items. A menu sets up one touch listener
 * and one key listener in its constructor; both look through its children for a visible, enabled
 * item. A touch is followed from began through moved to ended or cancelled, while the key focus is
 * kept apart from it and shown as a frame. Both are weak pointers, so an item destroyed meanwhile
 * drops out by itself. Items must be owned by a shared_ptr, since tracking, focusing and
 * activating them call shared_from_this.
 */
#include "engine/core/nodes/menu.h"

#include <algorithm>

#include "engine/core/input/touch.h"
#include "engine/core/nodes/label.h"
#include "engine/core/nodes/sprite.h"
#include "engine/core/render_backend.h"

namespace eng {

// --- MenuItem ---

void MenuItem::setEnabled(bool e) {
    enabled_ = e;
    // A disabled item must not stay pressed: enabling it again does not touch this flag, so it
    // could come back looking held down.
    if (!e) selected_ = false;
}

void MenuItem::selected() { selected_ = true; }
void MenuItem::unselected() { selected_ = false; }

void MenuItem::activate() {
    // An item without a call-back does nothing here, yet pressFocused still reports its key as
    // used.
    if (!enabled_ || !callback_) return;
    auto keep = shared_from_this();  // the call-back may remove the item
    callback_(this);
}

bool MenuItem::showsName(const std::string&) const { return false; }

void MenuItem::inspect(NodeInfo& info) const {
    info.enabled = enabled_;
    info.hasEnabled = true;
    info.focused = focused_;
}

// --- MenuItemLabel ---

std::shared_ptr<MenuItemLabel> MenuItemLabel::create(std::shared_ptr<Label> label, Callback cb) {
    auto item = std::make_shared<MenuItemLabel>();
    item->setAnchorPoint({0.5f, 0.5f});
    item->callback_ = std::move(cb);
    item->label_ = std::move(label);
    if (item->label_) {
        // With anchor and position both zero, the label's own corner sits on the item's origin, so
        // an unscaled label fills exactly the box that takes touches.
        item->label_->setAnchorPoint({0, 0});
        item->label_->setPosition({0, 0});
        item->setContentSize(item->label_->getContentSize());
        item->addChild(item->label_);
    }
    return item;
}

bool MenuItemLabel::showsName(const std::string& name) const { return label_ && label_->getString() == name; }

void MenuItemLabel::inspect(NodeInfo& info) const {
    // The base fills in the enabled and focused fields first; the text is added only when there is
    // a label.
    MenuItem::inspect(info);
    if (label_) {
        info.text = label_->getString();
        info.hasText = true;
    }
}

// --- MenuItemSprite ---

std::shared_ptr<MenuItemSprite> MenuItemSprite::create(std::shared_ptr<Sprite> normal,
                                                       std::shared_ptr<Sprite> selected,
                                                       std::shared_ptr<Sprite> disabled, Callback cb) {
    auto item = std::make_shared<MenuItemSprite>();
    item->setAnchorPoint({0.5f, 0.5f});
    item->callback_ = std::move(cb);
    // The setters are used rather than plain assignment because they also make each picture a
    // child, size the item and choose which picture shows.
    item->setNormalImage(std::move(normal));
    item->setSelectedImage(std::move(selected));
    item->setDisabledImage(std::move(disabled));
    return item;
}

std::shared_ptr<MenuItemSprite> MenuItemSprite::createWithImages(const std::string& normal,
                                                                 const std::string& selected, Callback cb,
                                                                 const std::string& disabled) {
    // An empty name becomes a null sprite, which replaceImage takes as an empty slot.
    auto load = [](const std::string& f) { return f.empty() ? nullptr : Sprite::create(f); };
    return create(load(normal), load(selected), load(disabled), std::move(cb));
}

void MenuItemSprite::replaceImage(std::shared_ptr<Sprite>& slot, std::shared_ptr<Sprite> sprite) {
    // The old picture leaves the tree before the slot is overwritten. As `sprite` is held by
    // value, passing the picture already in the slot works too: it loses its parent here, which
    // addChild needs, and is then added again.
    if (slot) removeChild(slot.get(), true);
    slot = std::move(sprite);
    if (slot) {
        slot->setAnchorPoint({0, 0});
        slot->setPosition({0, 0});
        // A picture that arrives late takes the item's present tint, since setColor reaches only
        // the pictures there at the time of its call.
        slot->setColor(getColor());
        addChild(slot);
    }
    // Needed for an emptied slot too, so that the item falls back to another picture.
    refreshImages();
}

void MenuItemSprite::setNormalImage(std::shared_ptr<Sprite> sprite) {
    replaceImage(normalImage_, std::move(sprite));
    // Only the normal picture sizes the item, so the touch box stays the same while pressed or
    // disabled. Clearing the normal picture keeps the last size.
    if (normalImage_) setContentSize(normalImage_->getContentSize());
}
void MenuItemSprite::setSelectedImage(std::shared_ptr<Sprite> sprite) {
    replaceImage(selectedImage_, std::move(sprite));
}
void MenuItemSprite::setDisabledImage(std::shared_ptr<Sprite> sprite) {
    replaceImage(disabledImage_, std::move(sprite));
}
void MenuItemSprite::setNormalSpriteFrame(SpriteFramePtr frame) {
    setNormalImage(Sprite::createWithSpriteFrame(std::move(frame)));
}
void MenuItemSprite::setSelectedSpriteFrame(SpriteFramePtr frame) {
    setSelectedImage(Sprite::createWithSpriteFrame(std::move(frame)));
}

void MenuItemSprite::setColor(Color3B c) {
    Node::setColor(c);
    for (auto* s : {normalImage_.get(), selectedImage_.get(), disabledImage_.get()})
        if (s) s->setColor(c);
}

void MenuItemSprite::refreshImages() {
    // Exactly one picture shows: the one for the item's state, else the normal one.
    Sprite* shown = normalImage_.get();
    // Disabled outranks selected. With no disabled picture, a pressed item that gets disabled
    // shows the normal one, because MenuItem::setEnabled has already cleared selected_.
    if (!enabled_ && disabledImage_)
        shown = disabledImage_.get();
    else if (isSelected() && selectedImage_)
        shown = selectedImage_.get();
    // When there is no normal picture and none for the state, `shown` is null and the pictures
    // that exist are all hidden.
    for (auto* s : {normalImage_.get(), selectedImage_.get(), disabledImage_.get()})
        if (s) s->setVisible(s == shown);
}

void MenuItemSprite::setEnabled(bool e) {
    // The base goes first, because refreshImages reads the flags it sets.
    MenuItem::setEnabled(e);
    refreshImages();
}

void MenuItemSprite::selected() {
    MenuItem::selected();
    refreshImages();
}

void MenuItemSprite::unselected() {
    MenuItem::unselected();
    refreshImages();
}

bool MenuItemSprite::showsName(const std::string& name) const {
    // Compares with the normal picture's frame even while another picture shows, so the name does
    // not change with the item's state.
    return normalImage_ && normalImage_->getSpriteFrame() && normalImage_->getSpriteFrame()->name == name;
}

void MenuItemSprite::inspect(NodeInfo& info) const {
    MenuItem::inspect(info);
    if (normalImage_ && normalImage_->getSpriteFrame()) {
        info.image = normalImage_->getSpriteFrame()->name;
    }
}

// --- Menu ---

Menu::Menu() {
    auto listener = std::make_shared<TouchListener>();
    listener->swallowTouches = true;
    listener->onBegan = [this](const Touch& t) {
        if (!enabled_ || !isVisibleInTree()) return false;
        MenuItem* item = itemAt(t.location);
        if (!item) return false;
        // shared_from_this hands back the node type, hence the cast. Kept weakly, the tracked item
        // may be removed and destroyed while the finger is down.
        tracked_ = std::static_pointer_cast<MenuItem>(item->shared_from_this());
        item->selected();
        return true;
    };
    listener->onMoved = [this](const Touch& t) {
        auto tracked = tracked_.lock();
        MenuItem* under = itemAt(t.location);
        // Still on the same item, so its state is left alone.
        if (tracked && tracked.get() == under) return;
        if (tracked) tracked->unselected();
        tracked_.reset();
        // The press moves along with the finger: a touch that began on one item and slides onto
        // another selects that one, and lifting there activates it. Sliding off and back on
        // selects the item again.
        if (under) {
            tracked_ = std::static_pointer_cast<MenuItem>(under->shared_from_this());
            under->selected();
        }
    };
    listener->onEnded = [this](const Touch& t) {
        auto tracked = tracked_.lock();
        // Cleared before the call-back runs, so that code started from it finds no press in
        // progress; the local pointer keeps the item alive.
        tracked_.reset();
        if (!tracked) return;
        tracked->unselected();
        // The end may come without a move first, and the item may have left the menu meanwhile.
        if (itemAt(t.location) == tracked.get() && tracked->isVisibleInTree()) tracked->activate();
    };
    listener->onCancelled = [this](const Touch&) {
        // A cancelled touch only undoes the pressed look and activates nothing.
        if (auto tracked = tracked_.lock()) tracked->unselected();
        tracked_.reset();
    };
    addTouchListener(listener);

    auto keys = std::make_shared<KeyListener>();
    keys->onKeyDown = [this](Key key) { return onKeyDown(key); };
    addKeyListener(keys);
}

bool Menu::onKeyDown(Key key) {
    if (!enabled_ || !isVisibleInTree()) return false;
    switch (key) {
        case Key::Down:
        case Key::Right:
        case Key::S:
        case Key::D:
        case Key::PadDown:
        case Key::PadRight:
            return walkFocus(1);
        case Key::Up:
        case Key::Left:
        case Key::W:
        case Key::A:
        case Key::PadUp:
        case Key::PadLeft:
            return walkFocus(-1);
        case Key::Enter:
        case Key::Space:
        case Key::PadA:
            return pressFocused();
        default:
            return false;
    }
}

std::vector<MenuItem*> Menu::walkableItems() const {
    std::vector<MenuItem*> items;
    for (const auto& child : getChildren()) {
        auto* item = dynamic_cast<MenuItem*>(child.get());
        // Tests only the item's own visibility; onKeyDown has already checked the menu and its
        // ancestors.
        if (item && item->isVisible() && item->isEnabled()) items.push_back(item);
    }
    return items;
}

MenuItem* Menu::focusedItem() const {
    auto item = focused_.lock();
    // An item taken out of this menu may live on elsewhere, so its parent is checked before it
    // counts as focused.
    return item && item->getParent() == this ? item.get() : nullptr;
}

void Menu::focus(MenuItem* item) {
    if (auto old = focused_.lock()) old->setFocused(false);
    focused_.reset();
    if (!item) return;
    item->setFocused(true);
    focused_ = std::static_pointer_cast<MenuItem>(item->shared_from_this());
}

bool Menu::walkFocus(int step) {
    const auto items = walkableItems();
    if (items.empty()) return false;
    const auto n = static_cast<int>(items.size());
    // Not found when nothing is focused, or when the focused item has since been hidden or
    // disabled; the walk then starts from an end.
    const auto at = std::find(items.begin(), items.end(), focusedItem());
    int next = 0;
    if (at == items.end()) {
        // The first step lands on the first item going forward, the last going back.
        next = step > 0 ? 0 : n - 1;
    } else {
        // The remainder of a negative number is negative in C++, so n is added before the second
        // one. With 3 items, a step of -1 from index 0 gives (-1 + 3) % 3 = 2, and +1 from index 2
        // gives 0.
        next = ((static_cast<int>(at - items.begin()) + step) % n + n) % n;
    }
    focus(items[static_cast<size_t>(next)]);
    return true;
}

bool Menu::pressFocused() {
    MenuItem* item = focusedItem();
    if (!item || !item->isEnabled() || !item->isVisibleInTree()) return false;
    item->activate();
    return true;
}

void Menu::draw(RenderBackend& backend, const Transform& toWorld, float opacity) {
    MenuItem* item = focusedItem();
    if (!item || !item->isVisible() || !item->isEnabled()) return;
    // A frame just outside the item's box, beneath the items, so it never hides a picture.
    constexpr float kGap = 3, kLine = 2;
    const Rect box = item->getBoundingBox();
    // The frame lies 5 units outside the box on each side, 3 of gap and 2 of line. A box from x 10
    // to 50 gives x0 = 5 and w = 50, so the frame ends at 55.
    const float x0 = box.minX() - kGap - kLine, y0 = box.minY() - kGap - kLine;
    const float w = box.size.width + 2 * (kGap + kLine), h = box.size.height + 2 * (kGap + kLine);
    const auto bar = [&](float x, float y, float bw, float bh) {
        // The box is in the menu's space, so each bar is moved there first and then taken to the
        // world with the menu's own transform.
        backend.drawRect(toWorld * Transform{1, 0, 0, 1, x, y}, {bw, bh}, colors::white, opacity);
    };
    bar(x0, y0, w, kLine);
    bar(x0, y0 + h - kLine, w, kLine);
    bar(x0, y0, kLine, h);
    bar(x0 + w - kLine, y0, kLine, h);
}

std::shared_ptr<Menu> Menu::create() { return std::make_shared<Menu>(); }

std::shared_ptr<Menu> Menu::createWithItems(const std::vector<std::shared_ptr<MenuItem>>& items) {
    auto m = create();
    for (const auto& item : items) m->addItem(item);
    return m;
}

void Menu::addItem(const std::shared_ptr<MenuItem>& item, int z, int tag) {
    // A tag of -1 stands for none given and keeps the item's own. A null item passes through to
    // addChild, which ignores it.
    addChild(item, z, tag == -1 && item ? item->getTag() : tag);
}

MenuItem* Menu::itemAt(Vec2 windowPoint) const {
    // Item rectangles are in their parent's space, which is the menu's.
    const Vec2 local = convertToNodeSpace(windowPoint);
    const auto& children = getChildren();
    // Walks the drawing order backwards, so the topmost of overlapping items wins. Hidden and
    // disabled items are passed over and do not shield one beneath them.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(it->get());
        if (!item || !item->isVisible() || !item->isEnabled()) continue;
        if (item->rect().containsPoint(local)) return item;
    }
    return nullptr;
}

}  // namespace eng
