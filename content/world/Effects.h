#pragma once
// World effects built in code: the smoke trails of the smoke shop, the off-screen arrow, targets
// to point at, and the lens flare of the sun.
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/core/Ref.h"
#include "game/data/BoolVariable.h"
#include "game/data/ShopSO.h"

namespace content {

/// The smoke trails under `parent` (the character's body): an object with a SmokeEmiterScript
/// and one emitter child per item of `shop`, in the shop's order, each the trail of that item
/// (SmokeTrails.h).
engine::GameObject& MakeSmokeTrails(engine::Scene& scene, engine::GameObject& parent, game::ShopSO& shop);

/// The arrow template of IndicatorsScript: an image pointing along +x (a Prefab).
engine::GameObject& ArrowPointer(engine::Scene& scene);

/// A golden star tagged "target" at `position`: a Collectable that a touch collects while `isDead`
/// is false (wire its OnCollected), and that goes once `collector` has left it behind.
engine::GameObject& MakeStarTarget(engine::Scene& scene, engine::Vec2 position, engine::Ref<game::BoolVariable> isDead,
                                   engine::Ref<engine::GameObject> collector);

/// A screen canvas of arrows around `anchor` to every target within `maxDistance` (world units),
/// `offset` tenths of the screen height from it.
engine::GameObject& MakeTargetArrows(engine::Scene& scene, engine::GameObject& anchor, float offset = 3,
                                     float maxDistance = 30);

/// The lens flare of `light` seen by `cam`: a canvas of soft rings on the line through the centre.
engine::GameObject& MakeLensFlare(engine::Scene& scene, engine::Camera& cam, engine::GameObject& light);

}  // namespace content
