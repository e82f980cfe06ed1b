/*
 * Turns the Def structs into scene objects with a RectTransform and a UI component. Panels,
 * labels, the sky and stack columns are placed through Placed; buttons and toggles are then put
 * together from panels and labels and tinted by ControlColors. Captions with a key get a
 * LocalisedText, the others keep the text they were given. VerticalStack makes no widgets: it adds
 * up heights and hands out places, so the order of its calls is the order on screen.
 */
#include "content/ui/Widgets.h"

#include <algorithm>

#include "engine/ui/RectTransform.h"
#include "game/localisation/LocalisedText.h"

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
  // The picture is made at place.size even when fill is set, so the corners keep their radius only
  // on a panel shown at that size. With radius 0 there is no sprite at all.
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
  // Without a key nothing here rewrites the label later, so numbers stay as the caller sets them.
  if (!def.key.empty()) label.gameObject().AddComponent<game::LocalisedText>().key = def.key;
  return label;
}

engine::ColorBlock ControlColors(engine::Color normal) {
  // Scales brightness and keeps alpha: PAPER (250, 248, 240) pressed becomes about (200, 198,
  // 192).
  auto scaled = [normal](float f) { return engine::Color{normal.r * f, normal.g * f, normal.b * f, normal.a}; };
  engine::ColorBlock c;
  c.normal = normal;
  c.highlighted = scaled(1.08f);
  c.pressed = scaled(0.8f);
  // Fixed, not derived from normal: a control that is itself PAPER has to replace it, as
  // MakeToggle does, or being selected would not show.
  c.selected = palette::PAPER;
  c.disabled = engine::Color{0.62f, 0.64f, 0.68f, 0.75f};
  return c;
}

engine::Button& MakeButton(engine::GameObject& parent, const ButtonDef& def) {
  const engine::Vec2 size = def.place.size;
  // White, so that the button's tint alone gives the colour; a coloured face would mix with it.
  // The corner follows the shorter side: 240 x 90 gets a radius of 27.
  auto& bg = MakePanel(parent, {.name = def.name,
                                .place = def.place,
                                .color = engine::Color{1, 1, 1, 1},
                                .cornerRadius = std::min(size.x, size.y) * 0.3f});
  auto& button = bg.gameObject().AddComponent<engine::Button>();
  button.colors = ControlColors(palette::ACCENT);
  MakeLabel(
      bg.gameObject(),
      {.name = "Caption", .text = def.caption, .place = {.size = size}, .fontSize = size.y * 0.45f, .bold = true});
  return button;
}

engine::Button& MakeMenuButton(engine::GameObject& parent, const MenuButtonDef& def) {
  engine::Button& button = MakeButton(parent, {.name = def.name, .place = def.place});
  // Relies on MakeButton having put a label under the button: the result is used without a check.
  auto* caption = button.gameObject().GetComponentInChildren<engine::TextLabel>(true);
  // At 0 the caption keeps the size MakeButton gave it, 0.45 of the height: 40.5 on a button 90
  // high.
  if (def.fontSize > 0) caption->SetFontSize(def.fontSize);
  caption->gameObject().AddComponent<game::LocalisedText>().key = def.key;
  return button;
}

engine::Toggle& MakeToggle(engine::GameObject& parent, const ToggleDef& def) {
  const float side = def.place.size.y;
  // The whole row takes the press, caption included; the box shows the state.
  engine::Image& hit = MakePanel(parent, {.name = def.name, .place = def.place, .color = engine::Color{1, 1, 1, 0}});
  engine::GameObject& row = hit.gameObject();
  engine::Image& box = MakePanel(row, {.name = "Box",
                                       .place = {.anchor = {0, 0.5f}, .size = {side, side}, .position = {side / 2, 0}},
                                       .color = engine::Color{1, 1, 1, 1},
                                       .cornerRadius = side * 0.2f});
  engine::Image& tick = MakePanel(box.gameObject(), {.name = "Tick",
                                                     .place = {.size = {side * 0.6f, side * 0.6f}},
                                                     .color = palette::ACCENT_DARK,
                                                     .cornerRadius = side * 0.12f,
                                                     .raycastTarget = false});
  // Box and tick both let presses through, so a press on them reaches the transparent row image,
  // whose object holds the Toggle.
  box.raycastTarget = false;
  auto& toggle = row.AddComponent<engine::Toggle>();
  // The tick is the mark for on and off, while the white box carries the tints of the control's
  // states.
  toggle.graphic = tick;
  toggle.targetGraphic = box;
  toggle.colors = ControlColors(palette::PAPER);
  toggle.colors.selected = palette::ACCENT;
  const float gap = side * 0.3f;
  // What box and gap leave over goes to the caption. In a 600 x 80 row the box takes 80 and the
  // gap 24, so the caption is 496 wide, centred 352 from the left, and ends exactly at 600. The
  // row must be wider than 1.3 times its height.
  MakeLabel(row, {.name = "Caption",
                  .key = def.key,
                  .place = {.anchor = {0, 0.5f},
                            .size = {def.place.size.x - side - gap, side},
                            .position = {side + gap + (def.place.size.x - side - gap) / 2, 0}},
                  .fontSize = def.fontSize,
                  .color = def.captionColor,
                  .alignment = engine::TextAnchor::MiddleLeft});
  return toggle;
}

engine::Image& MakeSky(engine::GameObject& parent) {
  auto& img = Placed(parent, "Sky", {.fill = true}).AddComponent<engine::Image>();
  img.raycastTarget = false;
  engine::SpriteDef d;
  d.kind = engine::SpriteKind::Gradient;
  // Narrow is enough: the colour changes only from bottom to top, and the filling image stretches
  // the picture.
  d.size = {16, 256};
  d.stops = {{0, palette::SKY_BOTTOM}, {1, palette::SKY_TOP}};
  d.name = "Sky";
  img.sprite = engine::Sprite::Create(d);
  return img;
}

// Every call moves the stack on, so call it once per widget, from the top down. With spacing 10,
// heights 50 and 30 get centres at -25 and -75, and used_ ends at 90.
Place VerticalStack::Next(float height) {
  // No gap above the first widget. While used_ is still 0, as after a first widget of height 0,
  // the next one gets none either.
  const float top = used_ > 0 ? used_ + spacing_ : 0;
  used_ = top + height;
  return {.anchor = {0.5f, 1}, .size = {width_, height}, .position = {0, -(top + height * 0.5f)}};
}

// The widgets' width is read from size.x, so set it even for a column that fills its parent;
// otherwise they come out at the default 100.
VerticalStack MakeVerticalStack(engine::GameObject& parent, const StackDef& def) {
  return VerticalStack(Placed(parent, def.name, def.place), def.place.size.x, def.spacing);
}

}  // namespace content::widgets
