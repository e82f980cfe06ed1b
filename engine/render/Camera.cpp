/*
 * Converts points between world, screen and viewport, and tracks the enabled cameras. Screen and
 * viewport conversions share one map, WorldToScreen, and its inverse, while depth bypasses the map
 * as a plain z offset. Enabling or disabling a camera changes the registry that Main and All read.
 */
#include "engine/render/Camera.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/detail/Registry.h"
#include "engine/render/Screen.h"

namespace engine {

// The lower limit keeps the divisor in the pixel scale above zero.
void Camera::SetOrthographicSize(float size) { orthographicSize_ = std::max(size, 0.0001f); }

float Camera::Aspect() { return static_cast<float>(Screen::Width()) / static_cast<float>(Screen::Height()); }

float Camera::PixelsPerUnit() const { return static_cast<float>(Screen::Height()) / (2.0f * orthographicSize_); }

Affine2 Camera::WorldToScreen() const {
  const Transform& t = transform();
  Vec3 p = t.Position();
  float ppu = PixelsPerUnit();
  // Screen = centre + ppu * R(-rotation) * (world - camera).
  Affine2 view = Affine2::TRS({}, -t.Rotation(), {ppu, ppu}) * Affine2::Translation({-p.x, -p.y});
  // Applied last, so the camera's position lands mid-screen: (960, 540) on 1920 x 1080.
  return Affine2::Translation({Screen::Width() * 0.5f, Screen::Height() * 0.5f}) * view;
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
  Vec2 s = WorldToScreen().Apply(world.xy());
  return {s.x, s.y, world.z - transform().Position().z};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
  Vec2 w = WorldToScreen().Inverse().Apply(screen.xy());
  return {w.x, w.y, transform().Position().z + screen.z};
}

Vec3 Camera::WorldToViewportPoint(Vec3 world) const {
  Vec3 s = WorldToScreenPoint(world);
  return {s.x / Screen::Width(), s.y / Screen::Height(), s.z};
}

Vec3 Camera::ViewportToWorldPoint(Vec3 viewport) const {
  return ScreenToWorldPoint({viewport.x * Screen::Width(), viewport.y * Screen::Height(), viewport.z});
}

Affine2 Camera::WorldToDevice(int width, int height) const {
  const Transform& t = transform();
  Vec3 p = t.Position();
  // Scales by the surface's height, not the screen's: 540 rows at size 5 give 54 pixels per unit.
  float ppu = static_cast<float>(height) / (2.0f * orthographicSize_);
  Affine2 view = Affine2::TRS({}, -t.Rotation(), {ppu, ppu}) * Affine2::Translation({-p.x, -p.y});
  // Flip y: device rows grow downwards.
  return Affine2{1, 0, 0, -1, width * 0.5f, height * 0.5f} * view;
}

Camera* Camera::Main() {
  const auto& cams = detail::Registry::Listed<Camera>();
  for (Camera* c : cams)
    if (c->gameObject().Tag() == "MainCamera") return c;
  return cams.empty() ? nullptr : cams.front();
}

std::vector<Camera*> Camera::All() {
  // Sorts a copy, because Main falls back on the registry's own order; the stable sort keeps that
  // order among equal depths.
  std::vector<Camera*> out = detail::Registry::Listed<Camera>();
  std::stable_sort(out.begin(), out.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
  return out;
}

void Camera::OnEnable() { detail::Registry::Enlist(*this); }

void Camera::OnDisable() { detail::Registry::Delist(*this); }

}  // namespace engine
