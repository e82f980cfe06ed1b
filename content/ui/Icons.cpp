/*
 * Computes star outlines as polygon sprites and builds star and coin images out of widget panels.
 * StarIcon makes its sprite once, and MakeStar shares it between images that differ only in size,
 * place and tint. A coin is two nested round panels. None of these images takes pointer presses,
 * so a control underneath still gets them.
 */
#include "content/ui/Icons.h"

#include <cmath>

#include "content/ui/Palette.h"
#include "content/ui/Widgets.h"

namespace content::icons {

std::shared_ptr<const engine::Sprite> Star(float outer, float inner, int points, const std::string& name) {
  engine::SpriteDef d;
  d.kind = engine::SpriteKind::Polygon;
  d.size = {2 * outer, 2 * outer};
  d.name = name;
  for (int i = 0; i < 2 * points; ++i) {
    // Corners go round from straight up, half a tip apart: with 5 points the step is 36 degrees,
    // so i = 0 is a tip at 90 and i = 1 a notch at 126.
    float a = engine::PI / 2 + i * engine::PI / points;
    float r = i % 2 == 0 ? outer : inner;
    // Shifted by outer, as the outline is measured from the corner of its 2 * outer square.
    d.points.push_back({outer + r * std::cos(a), outer + r * std::sin(a)});
  }
  return engine::Sprite::Create(std::move(d));
}

std::shared_ptr<const engine::Sprite> StarIcon() {
  static const auto star = Star(50, 21, 5, "StarIcon");
  return star;
}

engine::Image& MakeStar(engine::GameObject& parent, engine::Vec2 position, float size, engine::Color color) {
  engine::Image& img = widgets::MakePanel(
      parent,
      {.name = "Star", .place = {.size = {size, size}, .position = position}, .color = color, .raycastTarget = false});
  img.sprite = StarIcon();
  return img;
}

engine::Image& MakeCoin(engine::GameObject& parent, engine::Vec2 position, float size) {
  engine::Image& rim = widgets::MakePanel(parent, {.name = "Coin",
                                                   .place = {.size = {size, size}, .position = position},
                                                   .color = palette::ACCENT_DARK,
                                                   .cornerRadius = size / 2,
                                                   .raycastTarget = false});
  // Centred on the rim by the default anchor. A coin of 64 gets a face about 47.4 across, which
  // leaves a rim about 8.3 wide.
  widgets::MakePanel(rim.gameObject(), {.name = "Face",
                                        .place = {.size = {size * 0.74f, size * 0.74f}},
                                        .color = palette::ACCENT,
                                        .cornerRadius = size * 0.37f,
                                        .raycastTarget = false});
  return rim;
}

}  // namespace content::icons
