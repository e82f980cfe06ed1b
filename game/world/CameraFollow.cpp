#include "game/world/CameraFollow.h"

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
  placedAt_ = placedFollowed_ + offset;
  transform().SetPosition(placedAt_);
  placed_ = true;
}

void CameraFollow::OnPhysicsStep() {
  Place();
  float s = rbToFollow ? rbToFollow->Velocity().Length() : 0.0f;
  velocityZoomOffsetFinal = s * velocityZoomRatio;
  velocityZoomOffsetCurrent = velocityZoomOffsetCurrent + (velocityZoomOffsetFinal - velocityZoomOffsetCurrent) * 0.02f;
  if (engine::Camera* c = cam.get()) c->SetOrthographicSize(velocityZoomOffsetCurrent + initialCameraSize);
}

void CameraFollow::OnFrame() {
  engine::GameObject* followed = objectToFollow.get();
  if (!followed || !placed_) return;
  engine::Vec3 now = transform().Position();
  if (now == placedAt_) {
    Place();
    return;
  }
  // Something else moved the camera since (a shake): carry its offset along with the body.
  engine::Vec3 f = followed->transform().Position();
  placedAt_ = now + (f - placedFollowed_);
  placedFollowed_ = f;
  transform().SetPosition(placedAt_);
}

}  // namespace game
