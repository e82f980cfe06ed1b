#include "content/ui/Widgets.h"

#include "engine/ui/RectTransform.h"

namespace content::widgets {
namespace {

engine::GameObject& Placed(engine::GameObject& parent, const std::string& name, const Place& place) {
  auto& o = parent.scene().CreateObject(name, &parent);
  auto& rect = engine::RectTransform::Require(o);
  if (place.fill)
    rect.Stretch();
  else
    rect.Place(place.anchor, place.size, place.position);
  return o;
}

}  // namespace

engine::Canvas& MakeCanvas(engine::Scene& scene, const CanvasDef& def) {
  auto& o = scene.CreateObject(def.name);
  engine::RectTransform::Require(o);
  auto& c = o.AddComponent<engine::Canvas>();
  // Landscape keeps the height and lets the width vary; a phone held upright keeps the width, so
  // nothing made for the reference screen falls off its sides.
  c.scaleMode = engine::CanvasScaleMode::MatchByAspect;
  c.sortingOrder = def.sortingOrder;
  return c;
}

engine::Image& MakePanel(engine::GameObject& parent, const PanelDef& def) {
  auto& img = Placed(parent, def.name, def.place).AddComponent<engine::Image>();
  img.color = def.color;
  img.raycastTarget = def.raycastTarget;
  if (def.cornerRadius > 0) {
    engine::SpriteDef d;
    d.kind = engine::SpriteKind::RoundedRect;
    d.size = def.place.size;
    d.cornerRadius = def.cornerRadius;
    d.name = def.name;
    img.sprite = engine::Sprite::Create(d);
  }
  return img;
}

engine::TextLabel& MakeLabel(engine::GameObject& parent, const LabelDef& def) {
  auto& label = Placed(parent, def.name, def.place).AddComponent<engine::TextLabel>();
  label.SetText(def.text);
  label.SetFontSize(def.fontSize);
  label.color = def.color;
  label.alignment = def.alignment;
  label.bold = def.bold;
  return label;
}

engine::Button& MakeButton(engine::GameObject& parent, const ButtonDef& def) {
  const engine::Vec2 size = def.place.size;
  auto& bg = MakePanel(parent,
                       {.name = def.name, .place = def.place, .color = palette::ACCENT, .cornerRadius = size.y * 0.3f});
  auto& button = bg.gameObject().AddComponent<engine::Button>();
  MakeLabel(
      bg.gameObject(),
      {.name = "Caption", .text = def.caption, .place = {.size = size}, .fontSize = size.y * 0.45f, .bold = true});
  return button;
}

engine::Image& MakeSky(engine::GameObject& parent) {
  auto& img = Placed(parent, "Sky", {.fill = true}).AddComponent<engine::Image>();
  img.raycastTarget = false;
  engine::SpriteDef d;
  d.kind = engine::SpriteKind::Gradient;
  d.size = {16, 256};
  d.stops = {{0, palette::SKY_BOTTOM}, {1, palette::SKY_TOP}};
  d.name = "Sky";
  img.sprite = engine::Sprite::Create(d);
  return img;
}

Place VerticalStack::Next(float height) {
  const float top = used_ > 0 ? used_ + spacing_ : 0;
  used_ = top + height;
  return {.anchor = {0.5f, 1}, .size = {width_, height}, .position = {0, -(top + height * 0.5f)}};
}

VerticalStack MakeVerticalStack(engine::GameObject& parent, const StackDef& def) {
  return VerticalStack(Placed(parent, def.name, def.place), def.place.size.x, def.spacing);
}

}  // namespace content::widgets
