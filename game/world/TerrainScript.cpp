#include "game/world/TerrainScript.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Noise.h"
#include "engine/physics/PolygonCollider.h"

namespace game {

using engine::TangentMode;
using engine::Vec2;
using engine::Vec3;

void TerrainScript::OnCreate() {
  shape = GetComponent<engine::SpriteShape>();
  if (!shape) engine::Log::Warning("TerrainScript needs a SpriteShape on its object", this);
  BuildTerrainBlock();
  if (debug) engine::Log::Info("Terrain > Awake()", this);
}

void TerrainScript::BuildTerrainBlock() {
  engine::SpriteShape* s = shape.get();
  if (!s) return;
  engine::Spline& spline = s->spline();
  // No sections would divide the width by zero and fill the outline with NaN: one at least.
  const int segs = segments < 1 ? 1 : segments;
  const float h = static_cast<float>(size / 2);
  const float w = static_cast<float>(size) / static_cast<float>(segs);
  const float t = w / 3.0f;

  spline.Clear();
  spline.InsertPointAt(0, {-h, -h});
  spline.InsertPointAt(1, {-h, 0});
  spline.InsertPointAt(2, {h, 0});
  spline.InsertPointAt(3, {h, -h});
  // The upper edge grows left to right: each new point lands just before (h, 0).
  for (int k = 1; k < segs; ++k) {
    float x = spline.GetPosition(k).x;
    float n = engine::Noise::Perlin(static_cast<float>(k) / static_cast<float>(segs) + frequency * offset, 0.0f);
    float y = displacement * n + displacement * -0.5f;
    spline.InsertPointAt(k + 1, {x + w, y});
  }
  // Flat shoulders: horizontal on top, straight down the sides, so blocks join without a kink.
  spline.SetTangentMode(1, TangentMode::Broken);
  spline.SetRightTangent(1, Vec3{1, 0, 0} * t);
  spline.SetLeftTangent(1, Vec3{0, -1, 0} * t);
  spline.SetTangentMode(segs + 1, TangentMode::Broken);
  spline.SetRightTangent(segs + 1, Vec3{0, -1, 0} * t);
  spline.SetLeftTangent(segs + 1, Vec3{-1, 0, 0} * t);
  for (int i = 2; i <= segs; ++i) {
    Vec3 p = spline.GetPosition(i - 1), n = spline.GetPosition(i + 1);
    spline.SetTangentMode(i, TangentMode::Continuous);
    spline.SetLeftTangent(i, (p - n).Normalized() * t);
    spline.SetRightTangent(i, (n - p).Normalized() * t);
  }

  // A fresh collider that the sprite shape's outline drives. The old one leaves the world now, so
  // no step sees both; its component goes at the end of the frame.
  for (engine::PolygonCollider* old : gameObject().GetComponents<engine::PolygonCollider>()) {
    if (old->IsDestroyPending()) continue;
    old->SetEnabled(false);
    engine::Destroy(*old);
  }
  engine::PolygonColliderDef def;
  def.material = groundMaterial.get();
  gameObject().AddComponent<engine::PolygonCollider>(def);
  s->SetColliderOffset(colliderOffset);
  s->Rebuild();  // outline and collider are in step before the next physics step
  ++buildCount_;
}

void TerrainScript::MoveBlock(bool goingRight) {
  const float sign = goingRight ? 2.0f : -2.0f;
  offset += sign;
  engine::Transform& tr = transform();
  Vec2 step = tr.Right() * (sign * static_cast<float>(size));
  tr.SetPosition(tr.Position() + Vec3(step));
  BuildTerrainBlock();
}

void TerrainScript::OnPhysicsStep() {
  engine::GameObject* followed = target.get();
  if (!followed) return;
  const engine::Transform& tr = transform();
  if (followed->transform().Position().x > tr.Position().x + tr.Right().x * static_cast<float>(size)) {
    if (debug) engine::Log::Info("Terrain > MoveBlock()", this);
    MoveBlock(true);
  }
}

}  // namespace game
