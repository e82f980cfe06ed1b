/*
 * Builds the on-screen controls, the two hints and the control settings out of widget panels, then
 * adds game components and hands them references to those panels. The builders only assemble:
 * reading input, showing hints and changing schemes is left to the components. MakeControls comes
 * first, because MakeFlightHint and MakeControlSettings take the ControlsManager it returns, and
 * the latter hangs its widgets on that manager's own canvas. One settings object ties the manager,
 * the scheme picture, the scheme name and the invert toggle together, so every builder must be
 * given the same one.
 */
#include "content/character/Controls.h"

#include <memory>
#include <vector>

#include "content/Catalogue.h"
#include "content/character/Character.h"
#include "content/ui/Palette.h"
#include "content/ui/Widgets.h"
#include "engine/core/CreationBatch.h"
#include "engine/core/Engine.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/VirtualJoystick.h"
#include "game/player/ButtonsAxisDriver.h"
#include "game/localisation/LocalisedText.h"
#include "game/player/ButtonsControl.h"
#include "game/player/ControlGauge.h"
#include "game/player/FlightHint.h"
#include "game/player/PressableButton.h"
#include "game/player/PressedLook.h"
#include "game/player/ShowControlTypeName.h"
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

// `points` are pixels within `size`, with y pointing up, and are moved into the definition. Unlike
// the character's pictures, no pixelsPerUnit is set, so the definition's default applies.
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
    // Steps of 15 degrees from 0 to 345; the first point is not repeated at the end, so the
    // outline has no zero-length edge.
    float a = 2 * engine::PI * i / 24;
    p.push_back(centre + Vec2{std::cos(a), std::sin(a)} * radius);
  }
  return p;
}

// A triangle pointing up (or down) that fills `size` pixels.
std::shared_ptr<const engine::Sprite> Arrow(bool up) {
  const Vec2 s{100, 100};
  // The down arrow is the up arrow with y replaced by 100 - y. Its two base points are swapped as
  // well, so that both triangles run round in the same direction.
  return up ? Outline("ArrowUp", s, {{50, 88}, {88, 24}, {12, 24}}) : Outline("ArrowDown", s, {{50, 12}, {12, 76}, {88, 76}});
}

// The returned stick sits on the large disc and moves the knob, which is a child of that disc.
// `position` is an offset from `anchor`, so a stick in a right-hand corner needs a negative x.
engine::VirtualJoystick& Joystick(GameObject& canvas, const char* name, Vec2 anchor, Vec2 position) {
  engine::Image& back =
      widgets::MakePanel(canvas, {.name = name,
                                  .place = {.anchor = anchor, .size = {STICK, STICK}, .position = position},
                                  .color = STICK_BACK,
                                  .cornerRadius = STICK * 0.5f});
  // The knob is no raycast target, so a press on it reaches the disc behind, where the
  // VirtualJoystick is.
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

// The plate takes the press and carries both components; the arrow on it is only a picture and
// lets presses through. `up` chooses the arrow's direction and nothing else: the caller decides
// what the button does by where it wires it.
game::PressableButton& HoldButton(GameObject& parent, const char* name, Vec2 position, bool up) {
  engine::Image& back = widgets::MakePanel(parent, {.name = name,
                                                    .place = {.size = {BUTTON, BUTTON}, .position = position},
                                                    .color = STICK_BACK,
                                                    .cornerRadius = BUTTON * 0.25f});
  engine::Image& arrow = widgets::MakePanel(back.gameObject(), {.name = "Arrow",
                                                                .place = {.size = {BUTTON * 0.6f, BUTTON * 0.6f}},
                                                                .color = KNOB_COLOUR,
                                                                .raycastTarget = false});
  // Replaces the panel's own sprite with the triangle; the panel's size and colour stay.
  arrow.sprite = Arrow(up);
  auto& button = back.gameObject().AddComponent<game::PressableButton>();
  // Held, the button darkens and sinks a little.
  auto& look = back.gameObject().AddComponent<game::PressedLook>();
  look.button = button;
  look.picture = back;
  // Must match the colour the plate was made with, or the button would change its resting look
  // once PressedLook applies it.
  look.normal = STICK_BACK;
  look.pressed = palette::PANEL.WithAlpha(0.9f);
  return button;
}

// A hint on a dark plate near the bottom of `canvas`, readable over sky, hills and earth alike.
GameObject& Hint(GameObject& canvas, const char* name, Vec2 size, const char* key) {
  // A corner radius of half the height gives the plate round ends: 55 for a height of 110. The
  // plate is no raycast target, so the hint does not block the press area it lies over.
  engine::Image& plate = widgets::MakePanel(canvas, {.name = name,
                                                     .place = {.anchor = {0.5f, 0}, .size = size, .position = {0, 130}},
                                                     .color = palette::PANEL,
                                                     .cornerRadius = size.y * 0.5f,
                                                     .raycastTarget = false});
  widgets::MakeLabel(plate.gameObject(), {.name = std::string(name) + "Text",
                                          .key = key,
                                          .place = {.size = size - Vec2{20, 10}},
                                          .fontSize = 54,
                                          .color = palette::PAPER});
  // Returns the plate rather than the label, so that switching this one object shows or hides
  // both.
  return plate.gameObject();
}

}  // namespace

game::ControlsManager& MakeControls(engine::Scene& scene, game::ControlTypeControllerSO& settings) {
  // Opened before the first object and kept until the return. Components are added first and given
  // their references afterwards; creation hooks that ran at once would find those fields still
  // empty. The other builders that add several linked components open a batch for the same reason.
  engine::CreationBatch batch(scene.engine());
  engine::Canvas& canvas = widgets::MakeCanvas(scene, {.name = "Controls", .sortingOrder = 5});
  GameObject& root = canvas.gameObject();

  // The same offset from opposite bottom corners, with x negated, makes the two sticks mirror
  // images.
  engine::VirtualJoystick& left = Joystick(root, "JoystickLeft", {0, 0}, {260, 260});
  engine::VirtualJoystick& right = Joystick(root, "JoystickRight", {1, 0}, {-260, 260});

  // The button scheme: "up" above "down" at the bottom right.
  GameObject& buttons = scene.CreateObject("Buttons", &root);
  // The holder is 408 units high. The buttons are offset by 110.5 up and down, so they stand 221
  // apart and, at 170 each, leave a gap of 51 between them.
  engine::RectTransform::Require(buttons).Place({1, 0}, {BUTTON, BUTTON * 2.4f}, {-200, 280});
  game::PressableButton& up = HoldButton(buttons, "Up", {0, BUTTON * 0.65f}, true);
  game::PressableButton& down = HoldButton(buttons, "Down", {0, -BUTTON * 0.65f}, false);
  auto& keys = buttons.AddComponent<game::ButtonsAxisDriver>();  // before the scheme reads the buttons
  keys.up = up;
  keys.down = down;
  auto& scheme = buttons.AddComponent<game::ButtonsControl>();
  // Button1 is the driver's `up` and Button2 its `down`; keep the pairs matched, or the two
  // components would disagree about direction.
  scheme.Button1 = up;
  scheme.Button2 = down;

  // Placed on the canvas root, not on a child, because MakeControlSettings uses this object as the
  // parent of its widgets.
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
  // Covers the whole canvas at zero alpha: invisible, but left a raycast target, unlike the hint
  // plates, so that it can catch the press.
  engine::Image& area =
      widgets::MakePanel(root, {.name = "PressArea", .place = {.fill = true}, .color = engine::Color{}.WithAlpha(0)});
  // Sits on the canvas root, so hiding the hint or the press area does not switch off the
  // component that controls them. `character` must come from MakeCharacter, as its controller is
  // null by default.
  auto& tap = root.AddComponent<game::TapToJump>();
  tap.catcher = area.gameObject().AddComponent<game::PressableButton>();
  tap.player = character.controller;
  tap.hint = Hint(root, "Hint", {520, 110}, "controls.tapToJump");
}

void MakeFlightHint(engine::Scene& scene, const Character& character, game::ControlsManager& controls) {
  engine::CreationBatch batch(scene.engine());
  engine::Canvas& canvas = widgets::MakeCanvas(scene, {.name = "FlightHint", .sortingOrder = 3});
  auto& hint = canvas.gameObject().AddComponent<game::FlightHint>();
  hint.player = character.controller;
  hint.controls = controls;
  // Kept in the shared assets rather than on the hint, so that it outlives this scene's objects
  // and a later hint can see that the lesson is done.
  hint.learnt = Assets().flightHintLearnt;
  // Read from the shared assets, not from the character: the hint follows this character's death
  // only if its CharacterWiring was given the same variable.
  hint.isDead = Assets().isDead;
  hint.hint = Hint(canvas.gameObject(), "SteerHint", {1000, 110}, "controls.flightHint");

  // The control's gauge at the left edge: a slot with an arrow at each end and a marker that
  // stands where the control is, up for Up.
  engine::Image& slot = widgets::MakePanel(canvas.gameObject(), {.name = "ControlGauge",
                                                                  .place = {.anchor = {0, 0.5f}, .size = {44, 300}, .position = {70, 40}},
                                                                  .color = STICK_BACK,
                                                                  .cornerRadius = 22,
                                                                  .raycastTarget = false});
  // Each arrow is anchored to one end of the slot and pushed 30 units outwards, so it stays at
  // that end if the slot's height changes.
  for (bool up : {true, false}) {
    engine::Image& end = widgets::MakePanel(slot.gameObject(), {.name = up ? "GaugeUp" : "GaugeDown",
                                                                .place = {.anchor = {0.5f, up ? 1.0f : 0.0f}, .size = {40, 40}, .position = {0, up ? 30.0f : -30.0f}},
                                                                .color = palette::PANEL,
                                                                .raycastTarget = false});
    end.sprite = Arrow(up);
  }
  // At 60 wide against the slot's 44, the marker sticks out 8 units on either side and stays
  // visible over it.
  engine::Image& marker = widgets::MakePanel(slot.gameObject(), {.name = "GaugeMarker",
                                                                  .place = {.size = {60, 24}},
                                                                  .color = KNOB_COLOUR,
                                                                  .cornerRadius = 12,
                                                                  .raycastTarget = false});
  auto& gauge = canvas.gameObject().AddComponent<game::ControlGauge>();
  gauge.player = character.controller;
  gauge.controls = controls;
  gauge.gauge = slot.gameObject();
  gauge.marker = engine::RectTransform::Of(marker.gameObject());
  // Depends on the sizes above: half the slot is 150 and half the marker 12, which leaves 138, so
  // a marker moved 130 from the middle still stays inside the slot. Change it together with either
  // height.
  gauge.travel = 130;
}

game::ShowControlTypeImage& MakeSchemePicture(GameObject& parent, game::ControlTypeControllerSO& settings,
                                              const widgets::Place& place) {
  // All three pictures share this 2:1 box, so changing the scheme swaps the shape without moving
  // or resizing the image. A place of 220 x 120 less the margin of 20 gives exactly 200 x 100;
  // other places should keep that ratio to avoid distorting the pictures.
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
  // The left disc spans x 14 to 90. The right one is its mirror image, 148 = 200 - 52, and spans
  // 110 to 186.
  picture.spriteJoystickL = Outline("SchemeJoystickLeft", pic, DiscPoints({52, 50}, 38));
  picture.spriteJoystickR = Outline("SchemeJoystickRight", pic, DiscPoints({148, 50}, 38));
  // One outline for both buttons: a double arrow with tips at y 96 and y 4, joined by a shaft 24
  // wide and centred on (100, 50).
  picture.spriteButtons = Outline("SchemeButtons", pic,
                                  {{100, 96}, {132, 64}, {112, 64}, {112, 36}, {132, 36}, {100, 4}, {68, 36}, {88, 36},
                                   {88, 64}, {68, 64}});
  return picture;
}

engine::Toggle& MakeInvertToggle(GameObject& parent, game::ControlTypeControllerSO& settings,
                                 const widgets::Place& place, engine::Color captionColor) {
  engine::Toggle& toggle = widgets::MakeToggle(
      parent, {.name = "InvertToggle", .key = "controls.invert", .place = place, .captionColor = captionColor});
  // The wiring and the ToggleInvertAxis below both refer to `settings`, so the toggle acts on the
  // controls only if their manager was given this same object.
  toggle.onValueChanged.Wire(engine::Ref<game::ControlTypeControllerSO>(settings),
                             &game::ControlTypeControllerSO::ToggleInvertVertical);
  toggle.gameObject().AddComponent<game::ToggleInvertAxis>().controlTypeController = settings;
  return toggle;
}

// `settings` must be the object the manager already holds as its InputController, or the button
// would change one scheme while the picture and name show another. The returned pointers refer to
// components owned by the scene's objects, so they are valid only as long as those live.
ControlSettingsWidgets MakeControlSettings(game::ControlsManager& manager, game::ControlTypeControllerSO& settings) {
  GameObject& root = manager.gameObject();
  engine::CreationBatch batch(root.scene().engine());
  ControlSettingsWidgets w;
  // The scheme's picture on a dark plate, with the button that changes it beside it, the invert
  // toggle below.
  w.picture = &MakeSchemePicture(root, settings, {.anchor = {1, 1}, .size = {220, 120}, .position = {-470, -80}});
  // The button names the scheme it is set to; a press moves on to the next one.
  engine::Button& change = widgets::MakeButton(
      root, {.name = "ChangeControls", .place = {.anchor = {1, 1}, .size = {280, 100}, .position = {-190, -80}}});
  auto& name = change.gameObject().AddComponent<game::ShowControlTypeName>();
  name.InputController = settings;
  // The button is made without a text key because its caption changes with the scheme; a
  // LocalisedText is added to its label by hand instead. This relies on MakeButton creating a
  // TextLabel even when no key is given, since the result is used unchecked.
  name.text = change.gameObject().GetComponentInChildren<engine::TextLabel>()->gameObject().AddComponent<game::LocalisedText>();
  // A positional list, in the order left stick, right stick, buttons; a scheme that is added or
  // moved needs the same change here.
  name.nameKeys = {"controls.joystickLeft", "controls.joystickRight", "controls.buttons"};
  // The change is wired ahead of the two UpdateText calls, so that, with listeners called in the
  // order they were wired, the picture and the name read the new scheme and not the one just left.
  change.onClick.Wire(engine::Ref<game::ControlsManager>(manager), &game::ControlsManager::ChangeControlType);
  change.onClick.Wire(engine::Ref<game::ShowControlTypeImage>(*w.picture), &game::ShowControlTypeImage::UpdateText);
  change.onClick.Wire(engine::Ref<game::ShowControlTypeName>(name), &game::ShowControlTypeName::UpdateText);
  w.changeButton = &change;
  w.invertToggle =
      &MakeInvertToggle(root, settings, {.anchor = {1, 1}, .size = {460, 80}, .position = {-290, -200}}, palette::INK);
  return w;
}

}  // namespace content
