#pragma once
// VirtualJoystick: an on-screen stick (background and handle) giving two values from -1 to 1.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"

namespace engine {

/// Which axes the stick moves along.
enum class AxisOptions { Both, Horizontal, Vertical };

/// Put it on the background element; the handle is a child element. A pointer that goes down on
/// the background drags the handle; the offset from the background's centre over its radius is
/// the raw input. Then: the axis restriction zeroes the other axis; inside the dead zone both
/// values are 0; outside it the pair is limited to the unit circle; with snapping, an axis reads
/// -1, 0 or 1 (eight directions). The handle shows the input times the radius times handleRange.
/// While it is the active control (enabled on an active object) and no pointer holds it, the
/// "Horizontal" and "Vertical" input axes (keyboard, controller) drive it the same way.
class VirtualJoystick : public Component, public PointerDownHandler, public DragHandler, public PointerUpHandler {
 public:
  /// How far the handle travels, in background radii.
  float handleRange = 1;
  /// Input length below which both values are 0 (0..1 of the radius).
  float deadZone = 0;
  AxisOptions axisOptions = AxisOptions::Both;  ///< which axes move
  bool snapX = false;                           ///< horizontal reads -1, 0 or 1
  bool snapY = false;                           ///< vertical reads -1, 0 or 1
  /// Drive by the input axes while no pointer holds the stick.
  bool axesDrive = true;
  /// The background element (this object's RectTransform when not set) and the handle.
  Ref<RectTransform> background;
  Ref<RectTransform> handle;  ///< moved to show the input; optional

  /// -1..1; 0 inside the dead zone.
  float Horizontal() const;
  float Vertical() const;  ///< -1..1; 0 inside the dead zone
  /// The processed pair before snapping.
  Vec2 Direction() const { return input_; }
  bool Held() const { return held_; }  ///< a pointer holds the stick

  /// Applies a raw offset (background radii) as the input; what pointers and axes feed in.
  void SetRawInput(Vec2 raw);

  void OnPointerDown(const PointerEventData& e) override;
  void OnDrag(const PointerEventData& e) override;
  void OnPointerUp(const PointerEventData& e) override;
  void OnCreate() override;
  void OnFrame() override;
  void OnDisable() override;

 private:
  float Snap(float value, bool horizontal) const;
  void FromScreen(Vec2 screen);
  Vec2 input_{};
  bool held_ = false;
  int pointerId_ = -1;
};

}  // namespace engine
