#pragma once
// The background layers, built in code: a sky gradient that stays on screen (with the sun), far
// mountains, clouds and near hills, each scrolling with its share of the camera's movement and
// wrapping by its picture's width.
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"

namespace content {

/// Where and how a layer is laid: heights relative to the ground's top line (y = 0).
struct ParallaxLayerDef {
  float parallaxValue = 0.5f;  ///< share of the camera's movement (0 fixed in the world, 1 on screen)
  float baseY = 0;             ///< world y of the picture's bottom (or, for the sky, its centre)
  int sortingOrder = -50;      ///< draw order; the ground draws at 0
};

/// The sky: a vertical gradient fixed on screen (parallax 1), with the sun in it. The sun is the
/// layer's child named "Sun" (the lens flare's light).
engine::GameObject& MakeSkyLayer(engine::Scene& scene, engine::Camera& cam);
/// Hazy blue mountains far away.
engine::GameObject& MakeMountainsLayer(engine::Scene& scene, engine::Camera& cam, ParallaxLayerDef def = {0.9f, -30, -40});
/// Soft clouds in a faint haze band.
engine::GameObject& MakeCloudsLayer(engine::Scene& scene, engine::Camera& cam, ParallaxLayerDef def = {0.8f, 6, -35});
/// Green hills just behind the ground.
engine::GameObject& MakeHillsLayer(engine::Scene& scene, engine::Camera& cam, ParallaxLayerDef def = {0.6f, -30, -30});

/// Width of the mountains' picture, world units (each layer repeats it left and right).
inline constexpr float MOUNTAINS_WIDTH = 160;
/// Width of the clouds' picture, world units.
inline constexpr float CLOUDS_WIDTH = 140;
/// Width of the hills' picture, world units.
inline constexpr float HILLS_WIDTH = 120;

}  // namespace content
