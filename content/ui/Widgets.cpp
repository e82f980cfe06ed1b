#include "content/ui/Widgets.h"

#include "content/ui/Palette.h"
#include "engine/ui/RectTransform.h"

namespace content::widgets {

engine::Canvas& MakeCanvas(engine::Scene& scene, const std::string& name, int sortingOrder) {
  auto& o = scene.CreateObject(name);
  engine::RectTransform::Require(o);
  auto& c = o.AddComponent<engine::Canvas>();
  c.matchWidthOrHeight = 1;  // phones in landscape: keep the height, let the width vary
  c.sortingOrder = sortingOrder;
  return c;
}

engine::Image& MakePanel(engine::GameObject& parent, const std::string& name, engine::Vec2 anchor, engine::Vec2 size,
                         engine::Vec2 position, engine::Color color, float cornerRadius) {
  auto& o = parent.scene().CreateObject(name, &parent);
  engine::RectTransform::Require(o).Place(anchor, size, position);
  auto& img = o.AddComponent<engine::Image>();
  img.color = color;
  if (cornerRadius > 0) {
    engine::SpriteDef d;
    d.kind = engine::SpriteKind::RoundedRect;
    d.size = size;
    d.cornerRadius = cornerRadius;
    d.name = name;
    img.sprite = engine::Sprite::Create(d);
  }
  return img;
}

engine::TextLabel& MakeLabel(engine::GameObject& parent, const std::string& name, const std::string& text, float fontSize,
                             engine::Vec2 anchor, engine::Vec2 size, engine::Vec2 position, engine::Color color,
                             engine::TextAnchor alignment) {
  auto& o = parent.scene().CreateObject(name, &parent);
  engine::RectTransform::Require(o).Place(anchor, size, position);
  auto& label = o.AddComponent<engine::TextLabel>();
  label.SetText(text);
  label.SetFontSize(fontSize);
  label.color = color;
  label.alignment = alignment;
  return label;
}

engine::Button& MakeButton(engine::GameObject& parent, const std::string& name, const std::string& caption,
                           engine::Vec2 anchor, engine::Vec2 size, engine::Vec2 position) {
  auto& bg = MakePanel(parent, name, anchor, size, position, palette::ACCENT, size.y * 0.3f);
  auto& button = bg.gameObject().AddComponent<engine::Button>();
  auto& label = MakeLabel(bg.gameObject(), "Caption", caption, size.y * 0.45f, {0.5f, 0.5f}, size, {}, palette::INK);
  label.bold = true;
  return button;
}

engine::Image& MakeSky(engine::GameObject& parent) {
  auto& o = parent.scene().CreateObject("Sky", &parent);
  engine::RectTransform::Require(o).Stretch();
  auto& img = o.AddComponent<engine::Image>();
  img.raycastTarget = false;
  engine::SpriteDef d;
  d.kind = engine::SpriteKind::Gradient;
  d.size = {16, 256};
  d.stops = {{0, palette::SKY_BOTTOM}, {1, palette::SKY_TOP}};
  d.name = "Sky";
  img.sprite = engine::Sprite::Create(d);
  return img;
}

}  // namespace content::widgets
