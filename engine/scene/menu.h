// Menus of image items. A menu takes and swallows a touch that lands on one of its visible,
// enabled items; the item fires when the touch ends on it.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/node.h"

namespace engine {

struct Image;
struct Touch;

class MenuItemImage : public Node {
 public:
  using Callback = std::function<void(MenuItemImage*)>;
  MenuItemImage(Engine& engine, const std::string& normal, const std::string& pressed,
                Callback callback);
  NodeKind kind() const override { return NodeKind::kItem; }
  std::string imageName() const override { return normal_file_; }

  // The content size follows the normal image.
  void setNormalImage(const std::string& file);
  bool enabled() const { return enabled_; }
  void setEnabled(bool enabled);
  bool selected() const { return selected_; }
  void setSelected(bool selected) { selected_ = selected; }
  void activate();
  void draw(Renderer& renderer, const Affine& to_pixels, int alpha) override;

 private:
  std::string normal_file_;
  const Image* normal_ = nullptr;
  const Image* pressed_ = nullptr;
  Callback callback_;
  bool enabled_ = true;
  bool selected_ = false;
};

class Menu : public Node {
 public:
  // Items are added in list order; the menu sits at the centre of the visible area.
  Menu(Engine& engine, std::vector<std::unique_ptr<MenuItemImage>> items);
  NodeKind kind() const override { return NodeKind::kMenu; }

 private:
  MenuItemImage* itemAt(Vec2 world) const;
  bool began(const Touch& touch);
  void moved(const Touch& touch);
  void ended(const Touch& touch);

  // The pressed item, if it still exists: items are children and may be removed.
  void select(MenuItemImage* item);
  MenuItemImage* selected() const;

  MenuItemImage* selected_ = nullptr;
  std::weak_ptr<void> selected_life_;
};

}  // namespace engine
