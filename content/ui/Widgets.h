#pragma once
// Widget prefabs made in code: canvas, panel, label, button, sky. Scenes build their screens from
// these so buttons and texts look alike everywhere.
#include <string>

#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"

namespace content::widgets {

/// A screen canvas (reference 1920 x 1080, matching height) on a new root object.
engine::Canvas& MakeCanvas(engine::Scene& scene, const std::string& name, int sortingOrder = 0);
/// A plain or rounded panel image placed by anchor, size and position (canvas units).
engine::Image& MakePanel(engine::GameObject& parent, const std::string& name, engine::Vec2 anchor, engine::Vec2 size,
                         engine::Vec2 position, engine::Color color, float cornerRadius = 0);
/// A text label placed like a panel.
engine::TextLabel& MakeLabel(engine::GameObject& parent, const std::string& name, const std::string& text,
                             float fontSize, engine::Vec2 anchor, engine::Vec2 size, engine::Vec2 position,
                             engine::Color color, engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter);
/// A rounded button with a centred caption; wire its onClick.
engine::Button& MakeButton(engine::GameObject& parent, const std::string& name, const std::string& caption,
                           engine::Vec2 anchor, engine::Vec2 size, engine::Vec2 position);
/// A full-screen vertical sky gradient behind everything else of `parent`.
engine::Image& MakeSky(engine::GameObject& parent);

}  // namespace content::widgets
