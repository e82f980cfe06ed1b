#pragma once
// CameraFollow: keeps the camera rigidly on the followed body and widens the view with its speed.
// With a reference aspect, a screen narrower than it gets a taller view and a nearer offset across
// (ViewFit), so the body stands where it would on the reference screen.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"

namespace game {

class CameraFollow : public engine::Component {
 public:
  /// The followed object (the character's body), content-set.
  engine::Ref<engine::GameObject> objectToFollow;
  /// Extra orthographic size per unit of speed (world units per second).
  float velocityZoomRatio = 0.2f;
  /// Not read by the camera.
  float cameraZoomSpeed = 0.01f;
  /// Camera position minus followed position, measured on start.
  engine::Vec3 offset;
  /// The followed object's rigid body, found on start.
  engine::Ref<engine::RigidBody> rbToFollow;
  /// The smoothed zoom addition, world units.
  float velocityZoomOffsetCurrent = 0;
  /// The zoom addition the smoothing moves toward.
  float velocityZoomOffsetFinal = 0;
  /// The camera's orthographic size at start.
  float initialCameraSize = 0;
  /// The camera on the own object, found on start.
  engine::Ref<engine::Camera> cam;
  /// Width over height of the screen the size and offset were framed for; 0 fits no screen.
  float referenceAspect = 0;

  void OnStart() override;
  void OnPhysicsStep() override;
  /// The physics hook runs before the world moves the body; placing the camera again once the
  /// frame's steps are done keeps the picture from lagging a step behind. Offsets added by others
  /// since the last placing (a shake) are kept.
  void OnFrame() override;

 private:
  void Place();
  bool placed_ = false;
  engine::Vec3 placedAt_;        // where the camera was last put
  engine::Vec3 placedFollowed_;  // the followed position it was put for
};

}  // namespace game
