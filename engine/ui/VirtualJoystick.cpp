/*
 * Turns a pointer position or the input axes into a stick value. Both sources go through
 * SetRawInput, which filters the pair, stores it in input_ and moves the handle; Horizontal and
 * Vertical read it, snapped if asked. The first pointer down owns the stick until it goes up or
 * the component is disabled, and the axes are fed in only while no pointer does.
 */
#include "engine/ui/VirtualJoystick.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/input/InputNames.h"

namespace engine {

void VirtualJoystick::OnCreate() {
  if (!background.WasSet()) background = &RectTransform::Require(gameObject());
}

void VirtualJoystick::SetRawInput(Vec2 raw) {
  if (!std::isfinite(raw.x) || !std::isfinite(raw.y)) raw = {};
  if (axisOptions == AxisOptions::Horizontal) raw.y = 0;
  if (axisOptions == AxisOptions::Vertical) raw.x = 0;
  float len = raw.Length();
  // Input beyond the dead zone is not rescaled: with a zone of 0.2, a length of 0.3 stays 0.3. A
  // raw (3, 4) has length 5 and becomes (0.6, 0.8).
  if (len <= deadZone || len == 0)
    raw = {};
  else if (len > 1)
    raw = raw / len;
  input_ = raw;
  if (RectTransform* h = handle.get()) {
    RectTransform* bg = background.get();
    Vec2 radius = bg ? bg->Size() * 0.5f : Vec2{};
    h->SetAnchoredPosition({input_.x * radius.x * handleRange, input_.y * radius.y * handleRange});
  }
}

float VirtualJoystick::Snap(float value, bool horizontal) const {
  if (value == 0) return 0;
  float sign = value > 0 ? 1.0f : -1.0f;
  if (axisOptions != AxisOptions::Both) return sign;
  float angle = Vec2::Angle(input_, {0, 1});  // 0..180 from straight up
  // At 10 degrees from straight up this reads 0 while vertical reads 1; at 30 degrees neither test
  // zeroes its axis, which gives a diagonal.
  if (horizontal) return (angle < 22.5f || angle > 157.5f) ? 0.0f : sign;
  return (angle > 67.5f && angle < 112.5f) ? 0.0f : sign;
}

float VirtualJoystick::Horizontal() const { return snapX ? Snap(input_.x, true) : input_.x; }
float VirtualJoystick::Vertical() const { return snapY ? Snap(input_.y, false) : input_.y; }

void VirtualJoystick::FromScreen(Vec2 screen) {
  RectTransform* bg = background.get();
  if (!bg) return;
  UiRect r = bg->Rect();
  Affine2 m = bg->LocalToScreen();
  Vec2 centre = m.Apply(r.Center());
  // Radius in screen pixels along each axis (the canvas scale included).
  float rx = m.ApplyVector({r.size.x * 0.5f, 0}).Length();
  float ry = m.ApplyVector({0, r.size.y * 0.5f}).Length();
  if (rx <= 0 || ry <= 0) return;
  // Undo the background's own rotation so "right" means the stick's right.
  Vec2 d = screen - centre;
  Vec2 ax = m.ApplyVector({1, 0}).Normalized(), ay = m.ApplyVector({0, 1}).Normalized();
  // With a radius of 100 pixels, a point 50 pixels along the stick's right gives 0.5.
  SetRawInput({Vec2::Dot(d, ax) / rx, Vec2::Dot(d, ay) / ry});
}

void VirtualJoystick::OnPointerDown(const PointerEventData& e) {
  if (held_) return;  // one finger at a time
  held_ = true;
  pointerId_ = e.pointerId;
  FromScreen(e.position);
}

void VirtualJoystick::OnDrag(const PointerEventData& e) {
  if (held_ && e.pointerId == pointerId_) FromScreen(e.position);
}

void VirtualJoystick::OnPointerUp(const PointerEventData& e) {
  // Another finger lifting must not release the stick.
  if (!held_ || e.pointerId != pointerId_) return;
  held_ = false;
  pointerId_ = -1;
  SetRawInput({});
}

void VirtualJoystick::OnFrame() {
  if (held_ || !axesDrive) return;
  SetRawInput({Input::GetAxis(axis::HORIZONTAL), Input::GetAxis(axis::VERTICAL)});
}

void VirtualJoystick::OnDisable() {
  held_ = false;
  pointerId_ = -1;
  input_ = {};
  if (RectTransform* h = handle.get()) h->SetAnchoredPosition({});
}

}  // namespace engine
