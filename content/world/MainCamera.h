#pragma once
// The main camera prefab: the orthographic camera tagged "MainCamera" that a scene is seen by.
#include "content/ui/Palette.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"

namespace content {

struct MainCameraDef {
  engine::Vec2 position{};                         ///< world units; the camera stands at z = -10
  float size = 5;                                  ///< orthographic size: half the view's height, world units
  engine::Color background = palette::SKY_BOTTOM;  ///< where nothing is drawn
};

/// A camera on a new object "Main Camera", tagged "MainCamera".
engine::Camera& MakeMainCamera(engine::Scene& scene, const MainCameraDef& def);

}  // namespace content
