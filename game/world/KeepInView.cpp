/*
 * Moves the camera and its zoom towards a goal computed from the target; start and frame share
 * Follow and differ only in the share of the gap they close.
 */
#include "game/world/KeepInView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "game/world/ViewFit.h"

namespace game {

void KeepInView::OnStart() { Follow(1); }

void KeepInView::OnFrame() {
  const float dt = engine::Time::DeltaTime();
  // The exponential makes the easing independent of frame rate: two steps of dt / 2 close as much
  // as one of dt.
  Follow(lag > 0 ? 1 - std::exp(-dt / lag) : 1);
}

void KeepInView::Follow(float share) {
  engine::GameObject* t = target.get();
  auto* cam = GetComponent<engine::Camera>();
  if (!t || !cam) return;
  const engine::Vec3 at = t->transform().Position();
  const ViewFit fit = ViewFit::For(engine::Camera::Aspect(), referenceAspect);
  // With the defaults and an unscaled fit, a target 6 above the ground gives 4.5.
  const float size = std::clamp((at.y - groundY) * 0.5f + 1.5f, minSize, maxSize) * fit.size;
  const engine::Vec3 p = transform().Position();
  // Size is half the view's height, so this lower bound keeps the bottom edge from going under
  // groundY - below.
  const engine::Vec3 goal{at.x + lookAhead * fit.across, std::max(at.y, groundY - below + size), p.z};
  transform().SetPosition(p + (goal - p) * share);
  cam->SetOrthographicSize(cam->OrthographicSize() + (size - cam->OrthographicSize()) * share);
}

}  // namespace game
