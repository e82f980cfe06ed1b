/*
 * Pairs each tagged object found at start with its own arrow, then decides every frame which
 * arrows to show. The three lists share one index, so their order must stay in step. An arrow is
 * hidden when its target, the anchor or the camera is gone, or the target is inactive, out of
 * range or on screen; otherwise it is turned, placed around the anchor and faded.
 */
#include "game/world/IndicatorsScript.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"

namespace game {
namespace {

void SwitchOff(engine::GameObject* o) {
  if (o && o->ActiveSelf()) o->SetActive(false);
}

}  // namespace

void IndicatorsScript::OnStart() {
  targets.clear();
  pointers.clear();
  images.clear();
  for (engine::GameObject* t : engine::Engine::Current().Scenes().FindAllWithTag("target")) targets.emplace_back(t);
  // Without a prefab pointers stays empty, so the frame loop has nothing to do.
  if (!pointerPrefab) return;
  for (std::size_t i = 0; i < targets.size(); ++i) {
    engine::GameObject& arrow = engine::Instantiate(pointerPrefab, &gameObject());
    pointers.emplace_back(arrow);
    // Stored even when no image is found, which keeps images[i] matched to pointers[i].
    images.emplace_back(arrow.GetComponentInChildren<engine::Image>(true));
  }
}

void IndicatorsScript::OnFrame() {
  engine::Camera* cam = engine::Camera::Main();
  engine::GameObject* a = anchor.get();
  const engine::Vec3 ap = a ? a->transform().Position() : engine::Vec3{};
  for (std::size_t i = 0; i < pointers.size(); ++i) {
    engine::GameObject* arrow = pointers[i].get();
    if (!arrow) continue;
    engine::GameObject* t = i < targets.size() ? targets[i].get() : nullptr;
    if (!t || !a || !cam) {
      SwitchOff(arrow);
      continue;
    }
    // Most targets are out of range: that is the cheapest thing to find out first.
    engine::Vec3 tp = t->transform().Position();
    engine::Vec2 d{tp.x - ap.x, tp.y - ap.y};
    const float dist = d.Length();
    if (dist > maxDistance || !t->ActiveInHierarchy()) {
      SwitchOff(arrow);
      continue;
    }
    // The target is projected from the plane z = 0, whatever its own z.
    engine::Vec3 s = cam->WorldToScreenPoint({tp.x, tp.y, 0});
    if (s.x > 0 && s.y > 0 && s.x < engine::Screen::Width() && s.y < engine::Screen::Height()) {
      SwitchOff(arrow);
      continue;
    }
    if (!arrow->ActiveSelf()) arrow->SetActive(true);

    // The angle comes from the world offset d, while the placement below works in screen pixels.
    arrow->transform().SetLocalRotation(engine::Vec2::SignedAngle({1, 0}, d));
    engine::Vec3 A = cam->WorldToScreenPoint(ap);
    engine::Vec2 u = (s.xy() - A.xy()).Normalized();
    const float h = static_cast<float>(engine::Screen::Height() / 10);
    // On a screen 1000 high, offset 2 puts the arrow 200 pixels from the anchor, towards the
    // target.
    engine::Vec2 p = A.xy() + u * (offset * h);
    arrow->transform().SetPosition({p.x, p.y, arrow->transform().Position().z});

    if (engine::Image* img = i < images.size() ? images[i].get() : nullptr) {
      // The fade runs from 10 units out to maxDistance; with maxDistance at 10 every shown arrow
      // is within it.
      const float span = 10 - maxDistance;
      // With maxDistance 30 the span is -20: a distance of 30 gives 0, 20 gives 0.5, and 10 or
      // less gives 1.
      float alpha = span != 0 ? std::clamp((dist - maxDistance) / span, 0.0f, 1.0f) : 1.0f;
      img->color = img->color.WithAlpha(alpha);
    }
  }
}

}  // namespace game
