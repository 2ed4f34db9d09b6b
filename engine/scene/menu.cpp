/*
 * Shows image buttons and turns a touch on them into a callback. The menu's touch listener feeds
 * four handlers: a touch that begins on a usable item selects it, a move passes the selection to
 * whichever item is now underneath, an end fires the selected item, and a cancel clears it without
 * firing. The selection is shared state between those calls and is held with the item's life
 * token, because an item can be destroyed while the finger is still down.
 */
#include "engine/scene/menu.h"

#include "engine/director/director.h"
#include "engine/engine.h"
#include "engine/event/listener.h"
#include "engine/image/image.h"
#include "engine/scene/sprite.h"
#include "engine/scene/touch_box.h"

namespace engine {

MenuItemImage::MenuItemImage(Engine& engine, const std::string& normal, const std::string& pressed,
                             Callback callback)
    : Node(engine), callback_(std::move(callback)) {
  setAnchor({0.5f, 0.5f});
  setTouchSize(engine.director().leastTouchSize());
  setNormalImage(normal);
  pressed_ = engine.images().get(pressed);
}

void MenuItemImage::setNormalImage(const std::string& file) {
  normal_file_ = file;
  normal_ = engine().images().get(file);
  setContentSize(normal_ ? Size{float(normal_->width), float(normal_->height)} : Size{});
}

void MenuItemImage::setEnabled(bool enabled) {
  enabled_ = enabled;
  // An item disabled in mid-press loses its pressed look at once; the menu may still hold it as
  // selected, but activate() then returns early.
  if (!enabled) selected_ = false;
}

void MenuItemImage::activate() {
  if (!enabled_ || !callback_) return;
  Callback callback = callback_;  // it may destroy this item
  callback(this);
}

void MenuItemImage::draw(Renderer& renderer, const Affine& to_pixels, int alpha) {
  // Without a pressed image the normal one stays up during a press.
  const Image* shown = selected_ && pressed_ ? pressed_ : normal_;
  drawImageQuad(renderer, shown, contentSize(), to_pixels, alpha);
}

Menu::Menu(Engine& engine, std::vector<std::unique_ptr<MenuItemImage>> items) : Node(engine) {
  Size visible = engine.director().visibleSize();
  // The menu's origin is its position, so item positions are offsets from the centre.
  setContentSize(visible);
  setAnchor({0, 0});
  setPosition(visible.width / 2, visible.height / 2);
  for (auto& item : items) addChild(std::move(item));
  auto listener = std::make_unique<TouchListener>();
  listener->swallow = true;
  listener->on_began = [this](const Touch& t) { return began(t); };
  listener->on_moved = [this](const Touch& t) { moved(t); };
  listener->on_ended = [this](const Touch& t) { ended(t); };
  listener->on_cancelled = [this](const Touch&) {
    if (MenuItemImage* item = selected()) item->setSelected(false);
    select(nullptr);
  };
  addListener(std::move(listener));
}

MenuItemImage* Menu::itemAt(Vec2 world) const {
  // Where enabled items overlap, the one drawn on top (of equal z: added last) takes it.
  const auto& kids = children();
  for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
    // Children of other kinds can be added too, so this check must come before the cast.
    if ((*it)->kind() != NodeKind::kItem) continue;
    auto* item = static_cast<MenuItemImage*>(it->get());
    if (item->visible() && item->enabled() && touches(*item, world)) {
      return item;
    }
  }
  return nullptr;
}

void Menu::select(MenuItemImage* item) {
  selected_ = item;
  selected_life_ = item ? item->lifeToken() : std::weak_ptr<void>();
}

MenuItemImage* Menu::selected() const {
  // The raw pointer may dangle once the item is gone, so read it through here and not directly.
  return selected_life_.expired() ? nullptr : selected_;
}

bool Menu::began(const Touch& touch) {
  if (!visible()) return false;
  // Hiding an ancestor leaves this menu's own flag set, so the whole chain is checked.
  for (const Node* p = parent(); p; p = p->parent()) {
    if (!p->visible()) return false;
  }
  select(itemAt(touch.location));
  if (!selected()) return false;
  selected()->setSelected(true);
  return true;
}

void Menu::moved(const Touch& touch) {
  MenuItemImage* under = itemAt(touch.location);
  MenuItemImage* current = selected();
  // Also covers a finger that stays off every item, where both are null.
  if (under == current) return;
  if (current) current->setSelected(false);
  select(under);
  if (under) under->setSelected(true);
}

void Menu::ended(const Touch&) {
  MenuItemImage* item = selected();
  // Cleared before the callback runs, since that may destroy the item or this menu; no member is
  // used after activate().
  select(nullptr);
  if (!item) return;
  item->setSelected(false);
  item->activate();
}

}  // namespace engine
