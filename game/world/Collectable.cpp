/*
 * Deactivates the pick-up in one of two ways: a touch raises the event first, while the view check
 * on each frame removes it silently.
 */
#include "game/world/Collectable.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"

namespace game {

void Collectable::OnTriggerEnter(engine::Collider&) {
  if (collided || (IsDeadVariable && IsDeadVariable->Value())) return;
  // Set before the event, so a touch arriving while its handlers run cannot collect twice.
  collided = true;
  OnCollected.Invoke();
  gameObject().SetActive(false);
}

bool Collectable::LeftBehind() const {
  const engine::GameObject* c = collector.get();
  return c && c->transform().Position().x > transform().Position().x + passedBy;
}

void Collectable::OnFrame() {
  const engine::Camera* cam = engine::Camera::Main();
  if (!cam) return;
  const engine::Vec3 v = cam->WorldToViewportPoint(transform().Position());
  const bool offScreen = v.x < -offView || v.x > 1 + offView || v.y < -offView || v.y > 1 + offView;
  // Off the left is enough alone. Off another side, the collector must also be past: for a pick-up
  // at x = 10 with passedBy 1.5, beyond 11.5.
  if (v.x < -offView || (offScreen && LeftBehind())) gameObject().SetActive(false);
}

}  // namespace game
