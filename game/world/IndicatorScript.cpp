/*
 * Projects the target into the viewport each frame and shows the arrow only while the target is
 * outside the screen and close enough for a non-negative alpha. The arrow then sits where the line
 * from the screen centre to the target meets the margin. OnFrame relies on the camera and sprite
 * renderer that OnStart looks up.
 */
#include "game/world/IndicatorScript.h"

#include <algorithm>
#include <cmath>

namespace game {
namespace {

void SwitchOff(engine::GameObject& o) {
  if (o.ActiveSelf()) o.SetActive(false);
}

}  // namespace

void IndicatorScript::OnStart() {
  cam = engine::Camera::Main();
  engine::GameObject* arrow = indicator.get();
  spriteRen = arrow ? arrow->GetComponent<engine::SpriteRenderer>() : nullptr;
}

void IndicatorScript::OnFrame() {
  engine::GameObject* arrow = indicator.get();
  engine::GameObject* t = target.get();
  engine::Camera* c = cam.get();
  if (!arrow || !t || !c) return;

  engine::Vec3 targetPos = t->transform().Position();
  screenPos = c->WorldToViewportPoint(targetPos);
  const float m = screenPos.Length();
  if (screenPos.x >= 0 && screenPos.x <= 1 && screenPos.y >= 0 && screenPos.y <= 1) return SwitchOff(*arrow);
  // The length includes the depth z. With maxDistance 10, a length of 10 gives 0.5 and one beyond
  // 15 hides the arrow.
  const float a = (maxDistance - m + 5) / maxDistance;
  if (!(a >= 0)) return SwitchOff(*arrow);  // also a distance of 0, which gives no number
  if (!arrow->ActiveSelf()) arrow->SetActive(true);

  engine::Vec2 centred{(screenPos.x - 0.5f) * 2, (screenPos.y - 0.5f) * 2};
  max = std::max(std::abs(centred.x), std::abs(centred.y));
  // Scales the larger axis to the margin: centred (2, 1) with margin 0.1 gives k = 0.225 and the
  // point (0.95, 0.725). On-screen targets have returned by now, so max exceeds 1.
  const float k = 1.0f / (2 * max) * (1 - margin);
  onScreenPos = {centred.x * k + 0.5f, centred.y * k + 0.5f, 2 * k + 1};

  engine::Vec3 camPos = c->transform().Position();
  const float theta = std::atan2(targetPos.y - camPos.y, targetPos.x - camPos.x);
  if (engine::SpriteRenderer* r = spriteRen.get()) r->color = r->color.WithAlpha(a);
  arrow->transform().SetPositionAndRotation(c->ViewportToWorldPoint(onScreenPos), theta * 57.29578f);
}

}  // namespace game
