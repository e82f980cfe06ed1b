#pragma once
// Widget prefabs made in code: canvas, panel, label, button, vertical stack and sky. Scenes build
// their screens from these so buttons and texts look alike everywhere. Each takes a Def with
// named fields:
//
//   widgets::MakeLabel(root, {.name = "Title", .text = "Ragwing",
//                             .place = {.anchor = {0.5f, 0.62f}, .size = {1600, 300}}, .fontSize = 230});
#include <string>

#include "content/ui/Palette.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/Toggle.h"

namespace content::widgets {

/// Where a widget sits in its parent's rectangle. Canvas units (the canvas is 1080 high).
struct Place {
  engine::Vec2 anchor{0.5f, 0.5f};  ///< the point of the parent it hangs from, fractions of the parent's size
  engine::Vec2 size{100, 100};      ///< its size
  engine::Vec2 position{};          ///< its centre's offset from the anchor
  bool fill = false;                ///< fills the parent instead of anchor, size and position
};

struct CanvasDef {
  std::string name{};
  int sortingOrder = 0;  ///< canvases with higher orders draw over and take presses first
};

struct PanelDef {
  std::string name{};
  Place place{};
  engine::Color color = palette::PAPER;
  float cornerRadius = 0;     ///< canvas units; rounds a picture place.size big, 0 for a plain rectangle
  bool raycastTarget = true;  ///< takes pointer presses (false lets them through)
};

struct LabelDef {
  std::string name{};
  std::string key{};   ///< localisation key: the label shows its text (LocalisedText); player-read text
  std::string text{};  ///< the text until something else sets it (numbers; empty beside a key)
  Place place{};
  float fontSize = 48;  ///< canvas units
  engine::Color color = palette::INK;
  engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter;
  bool bold = false;
};

struct ButtonDef {
  std::string name{};
  std::string caption{};  ///< centred, bold, sized to the button's height; text no player reads as words (digits)
  Place place{};
};

struct MenuButtonDef {
  std::string name{};
  std::string key{};  ///< localisation key of the caption
  Place place{};
  float fontSize = 0;  ///< canvas units; 0: sized to the button's height
};

struct ToggleDef {
  std::string name{};
  std::string key{};  ///< localisation key of the caption beside the box
  Place place{};      ///< the whole row: the box at its left, as tall as the row, the caption after it
  float fontSize = 44;
  engine::Color captionColor = palette::INK;
};

struct StackDef {
  std::string name{};
  Place place{};      ///< the column's rectangle, by anchor and size (its width is each widget's)
  float spacing = 0;  ///< gap between two widgets, canvas units
};

/// A screen canvas (reference 1920 x 1080, matching height) on a new root object.
engine::Canvas& MakeCanvas(engine::Scene& scene, const CanvasDef& def);
/// A plain or rounded panel image.
engine::Image& MakePanel(engine::GameObject& parent, const PanelDef& def);
/// A text label.
engine::TextLabel& MakeLabel(engine::GameObject& parent, const LabelDef& def);
/// A rounded button in the accent colour with its caption; wire its onClick. Selected by keys or
/// a controller it turns light, so the choice shows from across the room.
engine::Button& MakeButton(engine::GameObject& parent, const ButtonDef& def);
/// A menu button whose caption is the text of a localisation key; wire its onClick.
engine::Button& MakeMenuButton(engine::GameObject& parent, const MenuButtonDef& def);
/// A tick box with its localised caption; wire its onValueChanged.
engine::Toggle& MakeToggle(engine::GameObject& parent, const ToggleDef& def);
/// The tints of the game's controls: a light face (`color` white) whose tint gives the colour of
/// each state, `normal` being the control's own colour.
engine::ColorBlock ControlColors(engine::Color normal);
/// A full-screen vertical sky gradient behind everything else of `parent`.
engine::Image& MakeSky(engine::GameObject& parent);

/// A column that places the widgets made in it from its top down, each as wide as the column.
class VerticalStack {
 public:
  VerticalStack(engine::GameObject& column, float width, float spacing)
      : column_(&column), width_(width), spacing_(spacing) {}
  /// The column's object: make the stacked widgets under it.
  engine::GameObject& Object() const { return *column_; }
  /// The place of the next widget, `height` canvas units tall, below the one before it.
  Place Next(float height);

 private:
  engine::GameObject* column_;
  float width_;
  float spacing_;
  float used_ = 0;  // height taken so far, gaps included
};

/// An empty column rectangle to stack widgets in.
VerticalStack MakeVerticalStack(engine::GameObject& parent, const StackDef& def);

}  // namespace content::widgets
