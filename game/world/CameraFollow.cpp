/*
 * Places the camera at the followed position plus the offset measured at start, and sets its size
 * from the body's speed. Physics steps do both; frames correct the position only. The last placing
 * is remembered so that a frame can tell whether other code has moved the camera since.
 */
#include "game/world/CameraFollow.h"

#include "game/world/ViewFit.h"

namespace game {

void CameraFollow::OnStart() {
  engine::GameObject* followed = objectToFollow.get();
  rbToFollow = followed ? followed->GetComponent<engine::RigidBody>() : nullptr;
  cam = GetComponent<engine::Camera>();
  initialCameraSize = cam ? cam->OrthographicSize() : 0;
  if (followed) offset = transform().Position() - followed->transform().Position();
}

void CameraFollow::Place() {
  engine::GameObject* followed = objectToFollow.get();
  if (!followed) return;
  placedFollowed_ = followed->transform().Position();
  const ViewFit fit = ViewFit::For(engine::Camera::Aspect(), referenceAspect);
  placedAt_ = placedFollowed_ + engine::Vec3{offset.x * fit.across, offset.y * fit.size, offset.z};
  transform().SetPosition(placedAt_);
  placed_ = true;
}

void CameraFollow::OnPhysicsStep() {
  Place();
  float s = rbToFollow ? rbToFollow->Velocity().Length() : 0.0f;
  velocityZoomOffsetFinal = s * velocityZoomRatio;
  // Closes 2% of the gap per step: at speed 10 and ratio 0.2 the goal is 2, so the first step from
  // 0 gives 0.04.
  velocityZoomOffsetCurrent = velocityZoomOffsetCurrent + (velocityZoomOffsetFinal - velocityZoomOffsetCurrent) * 0.02f;
  const float fit = ViewFit::For(engine::Camera::Aspect(), referenceAspect).size;
  if (engine::Camera* c = cam.get()) c->SetOrthographicSize((velocityZoomOffsetCurrent + initialCameraSize) * fit);
}

void CameraFollow::OnFrame() {
  engine::GameObject* followed = objectToFollow.get();
  // Until the first Place there is no remembered position to compare with.
  if (!followed || !placed_) return;
  engine::Vec3 now = transform().Position();
  if (now == placedAt_) {
    Place();
    return;
  }
  // Something else moved the camera since (a shake): carry its offset along with the body.
  engine::Vec3 f = followed->transform().Position();
  // Placed at x = 5 for a body at 3, then shaken to 5.2 while the body goes to 4, the camera lands
  // at 6.2. The next Place drops the extra 0.2.
  placedAt_ = now + (f - placedFollowed_);
  placedFollowed_ = f;
  transform().SetPosition(placedAt_);
}

}  // namespace game
