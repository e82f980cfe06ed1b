#include "game/world/Collectable.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"

namespace game {

void Collectable::OnTriggerEnter(engine::Collider&) {
  if (collided || (IsDeadVariable && IsDeadVariable->Value())) return;
  collided = true;
  OnCollected.Invoke();
  gameObject().SetActive(false);
}

void Collectable::OnFrame() {
  const engine::Camera* cam = engine::Camera::Main();
  if (cam && cam->WorldToViewportPoint(transform().Position()).x < -behindView) gameObject().SetActive(false);
}

}  // namespace game
