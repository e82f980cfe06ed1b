#pragma once
// CanvasFader: fades a whole panel (the canvas group on its object) in or out along a curve over a
// given time. The panel takes input from the first frame of a fade-in to the end of a fade-out.
#include "engine/anim/Curve.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/CanvasGroup.h"

namespace game {

class CanvasFader : public engine::Component {
 public:
  /// On start: whether the panel starts shown. Afterwards: whether it is enabled now
  /// (interactable and catching input).
  bool enabledOnStart = true;
  /// Alpha against fade-in progress, 0 to 1 (content-set; a straight line when empty).
  engine::Curve curveIn;
  /// Alpha against the remaining fade-out progress, 1 down to 0 (content-set; a straight line when
  /// empty).
  engine::Curve curveOut;
  /// The canvas group on this object, taken on start.
  engine::Ref<engine::CanvasGroup> group;

  /// Fades the panel in over `duration` seconds (0 or less: 0.001 s) unless it is enabled.
  void FadeIn(float duration);
  /// Fades the panel out over `duration` seconds (0 or less: 0.001 s) if it is enabled; a second
  /// call while one runs starts a second fade.
  void FadeOut(float duration);

  /// Takes the group, fills empty curves, and hides the panel when it starts disabled.
  void OnStart() override;

 private:
  void SetEnabled(bool value);
  void SetAlpha(float alpha);
  engine::Routine FadeInRoutine(float duration);
  engine::Routine FadeOutRoutine(float duration);
};

}  // namespace game
