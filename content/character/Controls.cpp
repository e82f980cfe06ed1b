#include "content/character/Controls.h"

#include <memory>
#include <vector>

#include "content/character/Character.h"
#include "content/ui/Palette.h"
#include "content/ui/Widgets.h"
#include "engine/core/CreationBatch.h"
#include "engine/core/Engine.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/VirtualJoystick.h"
#include "game/player/ButtonsAxisDriver.h"
#include "game/player/ButtonsControl.h"
#include "game/player/PressableButton.h"
#include "game/player/TapToJump.h"
#include "game/player/ToggleInvertAxis.h"

namespace content {

using engine::GameObject;
using engine::Vec2;

namespace {

constexpr float STICK = 300;   // joystick diameter, canvas units
constexpr float KNOB = 130;    // its handle
constexpr float BUTTON = 170;  // each hold button
const engine::Color STICK_BACK = palette::PANEL.WithAlpha(0.45f);
const engine::Color KNOB_COLOUR = palette::ACCENT.WithAlpha(0.9f);

std::shared_ptr<const engine::Sprite> Outline(const char* name, Vec2 size, std::vector<Vec2> points) {
  engine::SpriteDef d;
  d.kind = engine::SpriteKind::Polygon;
  d.size = size;
  d.points = std::move(points);
  d.name = name;
  return engine::Sprite::Create(d);
}

// A disc outline (pixels) for the scheme pictures.
std::vector<Vec2> DiscPoints(Vec2 centre, float radius) {
  std::vector<Vec2> p;
  for (int i = 0; i < 24; ++i) {
    float a = 2 * engine::PI * i / 24;
    p.push_back(centre + Vec2{std::cos(a), std::sin(a)} * radius);
  }
  return p;
}

// A triangle pointing up (or down) that fills `size` pixels.
std::shared_ptr<const engine::Sprite> Arrow(bool up) {
  const Vec2 s{100, 100};
  return up ? Outline("ArrowUp", s, {{50, 88}, {88, 24}, {12, 24}}) : Outline("ArrowDown", s, {{50, 12}, {12, 76}, {88, 76}});
}

engine::VirtualJoystick& Joystick(GameObject& canvas, const char* name, Vec2 anchor, Vec2 position) {
  engine::Image& back =
      widgets::MakePanel(canvas, {.name = name,
                                  .place = {.anchor = anchor, .size = {STICK, STICK}, .position = position},
                                  .color = STICK_BACK,
                                  .cornerRadius = STICK * 0.5f});
  engine::Image& knob = widgets::MakePanel(back.gameObject(), {.name = "Handle",
                                                               .place = {.size = {KNOB, KNOB}},
                                                               .color = KNOB_COLOUR,
                                                               .cornerRadius = KNOB * 0.5f,
                                                               .raycastTarget = false});
  auto& stick = back.gameObject().AddComponent<engine::VirtualJoystick>();
  stick.deadZone = 0.1f;
  stick.handle = engine::RectTransform::Of(knob.gameObject());
  return stick;
}

game::PressableButton& HoldButton(GameObject& parent, const char* name, Vec2 position, bool up) {
  engine::Image& back = widgets::MakePanel(parent, {.name = name,
                                                    .place = {.size = {BUTTON, BUTTON}, .position = position},
                                                    .color = STICK_BACK,
                                                    .cornerRadius = BUTTON * 0.25f});
  engine::Image& arrow = widgets::MakePanel(back.gameObject(), {.name = "Arrow",
                                                                .place = {.size = {BUTTON * 0.6f, BUTTON * 0.6f}},
                                                                .color = KNOB_COLOUR,
                                                                .raycastTarget = false});
  arrow.sprite = Arrow(up);
  return back.gameObject().AddComponent<game::PressableButton>();
}

}  // namespace

game::ControlsManager& MakeControls(engine::Scene& scene, game::ControlTypeControllerSO& settings) {
  engine::CreationBatch batch(scene.engine());
  engine::Canvas& canvas = widgets::MakeCanvas(scene, {.name = "Controls", .sortingOrder = 5});
  GameObject& root = canvas.gameObject();

  engine::VirtualJoystick& left = Joystick(root, "JoystickLeft", {0, 0}, {260, 260});
  engine::VirtualJoystick& right = Joystick(root, "JoystickRight", {1, 0}, {-260, 260});

  // The button scheme: "up" above "down" at the bottom right.
  GameObject& buttons = scene.CreateObject("Buttons", &root);
  engine::RectTransform::Require(buttons).Place({1, 0}, {BUTTON, BUTTON * 2.4f}, {-200, 280});
  game::PressableButton& up = HoldButton(buttons, "Up", {0, BUTTON * 0.65f}, true);
  game::PressableButton& down = HoldButton(buttons, "Down", {0, -BUTTON * 0.65f}, false);
  auto& keys = buttons.AddComponent<game::ButtonsAxisDriver>();  // before the scheme reads the buttons
  keys.up = up;
  keys.down = down;
  auto& scheme = buttons.AddComponent<game::ButtonsControl>();
  scheme.Button1 = up;
  scheme.Button2 = down;

  auto& manager = root.AddComponent<game::ControlsManager>();
  manager.joystickL = left;
  manager.joystickR = right;
  manager.buttonsControl = scheme;
  manager.InputController = settings;
  return manager;
}

void MakeTapToJump(engine::Scene& scene, const Character& character) {
  engine::CreationBatch batch(scene.engine());
  // Behind the HUD and the controls, so those keep their presses.
  engine::Canvas& canvas = widgets::MakeCanvas(scene, {.name = "TapToJump", .sortingOrder = 3});
  GameObject& root = canvas.gameObject();
  engine::Image& area =
      widgets::MakePanel(root, {.name = "PressArea", .place = {.fill = true}, .color = engine::Color{}.WithAlpha(0)});
  // The hint sits on a dark plate, readable over sky, hills and earth alike.
  engine::Image& hint =
      widgets::MakePanel(root, {.name = "Hint",
                                .place = {.anchor = {0.5f, 0}, .size = {520, 110}, .position = {0, 130}},
                                .color = palette::PANEL,
                                .cornerRadius = 55,
                                .raycastTarget = false});
  widgets::MakeLabel(hint.gameObject(), {.name = "HintText",
                                         .key = "controls.tapToJump",
                                         .place = {.size = {500, 100}},
                                         .fontSize = 54,
                                         .color = palette::PAPER});
  auto& tap = root.AddComponent<game::TapToJump>();
  tap.catcher = area.gameObject().AddComponent<game::PressableButton>();
  tap.player = character.controller;
  tap.hint = hint.gameObject();
}

game::ShowControlTypeImage& MakeSchemePicture(GameObject& parent, game::ControlTypeControllerSO& settings,
                                              const widgets::Place& place) {
  const Vec2 pic{200, 100};  // the pictures' own pixels; the image takes the place's size less a margin
  engine::Image& plate = widgets::MakePanel(
      parent,
      {.name = "SchemePlate", .place = place, .color = palette::PANEL, .cornerRadius = 18, .raycastTarget = false});
  engine::Image& image = widgets::MakePanel(plate.gameObject(), {.name = "Scheme",
                                                                 .place = {.size = place.size - Vec2{20, 20}},
                                                                 .color = palette::ACCENT,
                                                                 .raycastTarget = false});
  auto& picture = image.gameObject().AddComponent<game::ShowControlTypeImage>();
  picture.InputController = settings;
  picture.spriteJoystickL = Outline("SchemeJoystickLeft", pic, DiscPoints({52, 50}, 38));
  picture.spriteJoystickR = Outline("SchemeJoystickRight", pic, DiscPoints({148, 50}, 38));
  picture.spriteButtons = Outline("SchemeButtons", pic,
                                  {{100, 96}, {132, 64}, {112, 64}, {112, 36}, {132, 36}, {100, 4}, {68, 36}, {88, 36},
                                   {88, 64}, {68, 64}});
  return picture;
}

engine::Toggle& MakeInvertToggle(GameObject& parent, game::ControlTypeControllerSO& settings,
                                 const widgets::Place& place, engine::Color captionColor) {
  engine::Toggle& toggle = widgets::MakeToggle(
      parent, {.name = "InvertToggle", .key = "controls.invert", .place = place, .captionColor = captionColor});
  toggle.onValueChanged.Wire(engine::Ref<game::ControlTypeControllerSO>(settings),
                             &game::ControlTypeControllerSO::ToggleInvertVertical);
  toggle.gameObject().AddComponent<game::ToggleInvertAxis>().controlTypeController = settings;
  return toggle;
}

ControlSettingsWidgets MakeControlSettings(game::ControlsManager& manager, game::ControlTypeControllerSO& settings) {
  GameObject& root = manager.gameObject();
  engine::CreationBatch batch(root.scene().engine());
  ControlSettingsWidgets w;
  // The scheme's picture on a dark plate, with the button that changes it beside it, the invert
  // toggle below.
  w.picture = &MakeSchemePicture(root, settings, {.anchor = {1, 1}, .size = {220, 120}, .position = {-470, -80}});
  engine::Button& change =
      widgets::MakeMenuButton(root, {.name = "ChangeControls",
                                     .key = "controls.change",
                                     .place = {.anchor = {1, 1}, .size = {280, 100}, .position = {-190, -80}},
                                     .fontSize = 40});
  change.onClick.Wire(engine::Ref<game::ControlsManager>(manager), &game::ControlsManager::ChangeControlType);
  change.onClick.Wire(engine::Ref<game::ShowControlTypeImage>(*w.picture), &game::ShowControlTypeImage::UpdateText);
  w.changeButton = &change;
  w.invertToggle =
      &MakeInvertToggle(root, settings, {.anchor = {1, 1}, .size = {300, 80}, .position = {-210, -200}}, palette::INK);
  return w;
}

}  // namespace content
