#pragma once
// Camera: an orthographic view of the world, and the conversions between world, screen and
// viewport coordinates.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Affine.h"

namespace engine {

enum class CameraClear {
  SolidColor,  ///< fill with backgroundColor before drawing
  Nothing,     ///< draw over what earlier cameras drew
};

/// An orthographic camera looking down the z axis. Screen coordinates are pixels with the origin
/// at the bottom left and y up; viewport coordinates run 0..1 across the screen. The z of a screen
/// or viewport point is the depth in front of the camera (world z minus camera z).
class Camera : public Component {
 public:
  /// Half the view's height, world units. Kept at 0.0001 or more.
  float OrthographicSize() const { return orthographicSize_; }
  void SetOrthographicSize(float size);  ///< world units; values below 0.0001 become 0.0001

  /// Colour the view is cleared with.
  Color backgroundColor = Color::Bytes(124, 186, 232);
  /// What the camera does before drawing.
  CameraClear clear = CameraClear::SolidColor;
  /// Cameras draw in increasing depth.
  int depth = 0;

  /// Width over height of the screen.
  static float Aspect();
  /// Screen pixels per world unit.
  float PixelsPerUnit() const;

  /// World point to screen pixels (origin bottom left).
  Vec3 WorldToScreenPoint(Vec3 world) const;
  /// Screen pixels to a world point at depth `screen.z` in front of the camera.
  Vec3 ScreenToWorldPoint(Vec3 screen) const;
  /// World point to viewport (0..1 across the screen).
  Vec3 WorldToViewportPoint(Vec3 world) const;
  /// Viewport point to a world point at depth `viewport.z`.
  Vec3 ViewportToWorldPoint(Vec3 viewport) const;

  /// The camera tagged "MainCamera", else the first enabled camera; nullptr when there is none.
  static Camera* Main();
  /// Every enabled camera, sorted by depth (then by when it was enabled).
  static std::vector<Camera*> All();

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class SceneRenderer;
  /// World to device pixels (origin top left, y down) for a surface of w x h pixels.
  Affine2 WorldToDevice(int width, int height) const;
  /// World to screen-pixel map (origin bottom left).
  Affine2 WorldToScreen() const;
  float orthographicSize_ = 5;
};

}  // namespace engine
