#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/input/keys.h"
#include "engine/core/nodes/node.h"
#include "engine/resources/sprite_frame.h"

namespace eng {

class Label;
class Sprite;

// A button of a menu. Its action runs when a touch that began on it ends on it.
class MenuItem : public Node {
public:
    using Callback = std::function<void(Node* sender)>;
    const char* typeName() const override { return "MenuItem"; }

    void setCallback(Callback cb) { callback_ = std::move(cb); }
    virtual void setEnabled(bool e);
    bool isEnabled() const { return enabled_; }
    bool isSelected() const { return selected_; }
    virtual void selected();
    virtual void unselected();
    virtual void activate();
    // The rectangle that takes touches, in the parent's space.
    Rect rect() const { return getBoundingBox(); }
    // The item keys and gamepad buttons press; drawn with a frame around it by its menu.
    bool isFocused() const { return focused_; }
    void setFocused(bool f) { focused_ = f; }
    // Whether the item shows this text, image file or sprite frame (used by the script driver).
    virtual bool showsName(const std::string& name) const;

    void inspect(NodeInfo& info) const override;

protected:
    Callback callback_;
    bool enabled_ = true;
    bool selected_ = false;
    bool focused_ = false;
};

// A label as a button; the label is its child and sets its size.
class MenuItemLabel : public MenuItem {
public:
    static std::shared_ptr<MenuItemLabel> create(std::shared_ptr<Label> label, Callback cb);
    const char* typeName() const override { return "MenuItemLabel"; }
    Label* getLabel() const { return label_.get(); }
    bool showsName(const std::string& name) const override;
    void inspect(NodeInfo& info) const override;

private:
    std::shared_ptr<Label> label_;
};

// A button of pictures: normal, selected (while pressed) and disabled. Missing ones fall back
// to the normal picture.
class MenuItemSprite : public MenuItem {
public:
    static std::shared_ptr<MenuItemSprite> create(std::shared_ptr<Sprite> normal,
                                                  std::shared_ptr<Sprite> selected,
                                                  std::shared_ptr<Sprite> disabled, Callback cb);
    // Image files; an empty name means none.
    static std::shared_ptr<MenuItemSprite> createWithImages(const std::string& normal,
                                                            const std::string& selected, Callback cb,
                                                            const std::string& disabled = "");
    const char* typeName() const override { return "MenuItemImage"; }

    void setNormalImage(std::shared_ptr<Sprite> sprite);
    void setSelectedImage(std::shared_ptr<Sprite> sprite);
    void setDisabledImage(std::shared_ptr<Sprite> sprite);
    void setNormalSpriteFrame(SpriteFramePtr frame);
    void setSelectedSpriteFrame(SpriteFramePtr frame);
    Sprite* getNormalImage() const { return normalImage_.get(); }
    void setColor(Color3B c) override;

    void setEnabled(bool e) override;
    void selected() override;
    void unselected() override;
    bool showsName(const std::string& name) const override;
    void inspect(NodeInfo& info) const override;

private:
    void replaceImage(std::shared_ptr<Sprite>& slot, std::shared_ptr<Sprite> sprite);
    void refreshImages();
    std::shared_ptr<Sprite> normalImage_, selectedImage_, disabledImage_;
};

using MenuItemImage = MenuItemSprite;

// Holds menu items and routes touches to them. It claims a touch that begins on an enabled,
// visible item, so the layer beneath never sees it. The arrow keys, WASD and the d-pad walk the
// focus through its enabled, visible items in their drawing order (down and right to the next, up
// and left to the previous, round at the ends); Enter, Space and the gamepad's A press the
// focused one.
class Menu : public Node {
public:
    static std::shared_ptr<Menu> create();
    static std::shared_ptr<Menu> createWithItems(const std::vector<std::shared_ptr<MenuItem>>& items);
    Menu();
    const char* typeName() const override { return "Menu"; }

    void addItem(const std::shared_ptr<MenuItem>& item, int z = 0, int tag = -1);
    void setEnabled(bool e) { enabled_ = e; }
    bool isEnabled() const { return enabled_; }
    // The enabled, visible item under a window point, or nullptr.
    MenuItem* itemAt(Vec2 windowPoint) const;

    // The focused item, or nullptr; focusing nullptr clears the focus.
    MenuItem* focusedItem() const;
    void focus(MenuItem* item);
    // Moves the focus `step` items on among the enabled, visible ones; false when there are none.
    bool walkFocus(int step);
    // Presses the focused item; false when none is focused.
    bool pressFocused();

    void draw(RenderBackend& backend, const Transform& toWorld, float opacity) override;

private:
    bool onKeyDown(Key key);
    std::vector<MenuItem*> walkableItems() const;

    bool enabled_ = true;
    std::weak_ptr<MenuItem> tracked_;
    std::weak_ptr<MenuItem> focused_;
};

}  // namespace eng
