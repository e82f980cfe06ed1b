/*
 * Places the layer at its base position plus a share of the camera's travel since start. Physics
 * steps may shift the base by one picture length; frames only place the layer again, so wrapping
 * stays in the physics hook.
 */
#include "game/world/ParallaxScript.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"

namespace game {

void ParallaxScript::OnStart() {
  startPos = transform().Position();
  if (engine::Camera* c = cam.get()) camStartPos = c->transform().Position();
  // The layer's own picture: its sprite, else whatever else draws it (a shape, a mesh).
  engine::Renderer* own = GetComponent<engine::SpriteRenderer>();
  if (!own) own = GetComponent<engine::Renderer>();
  length = (own ? own->Bounds().Size().x : 0.0f) - 0.1f;
}

void ParallaxScript::OnPhysicsStep() {
  engine::Camera* c = cam.get();
  if (!c) return;
  // Measured against the layer's last placement, so a shift of startPos shows only after Place
  // below. At most one length is shifted per step.
  const float d = c->transform().Position().x - transform().Position().x;
  if (d > length)
    startPos.x += length;
  else if (d < 0)
    startPos.x -= length;
  Place(c->transform().Position());
}

void ParallaxScript::OnFrame() {
  if (engine::Camera* c = cam.get()) Place(c->transform().Position());
}

// With parallaxValue 0.5, a camera 10 units from its start moves the layer 5 units from its base.
void ParallaxScript::Place(engine::Vec3 C) {
  transform().SetPosition({(C.x - camStartPos.x) * parallaxValue + startPos.x,
                           (C.y - camStartPos.y) * parallaxValue + startPos.y,
                           (C.z - camStartPos.z) * parallaxValue + startPos.z});
}

}  // namespace game
