/*
 * Runs a panel's fades as routines that step a progress value each frame and map it through a
 * curve to the group's alpha. enabledOnStart is both the start setting and the live state:
 * SetEnabled writes it, and FadeIn and FadeOut test it before starting a routine. OnStart has to
 * run first because it fetches the group that both setters write to.
 */
#include "game/ui/CanvasFader.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace game {
namespace {

constexpr float SHORTEST_FADE = 0.001f;  // seconds; keeps the progress step finite

}  // namespace

void CanvasFader::OnStart() {
  group = GetComponent<engine::CanvasGroup>();
  if (curveIn.Length() == 0) curveIn = engine::Curve::Linear(0, 0, 1, 1);
  if (curveOut.Length() == 0) curveOut = engine::Curve::Linear(0, 0, 1, 1);
  if (!enabledOnStart) {
    SetEnabled(false);
    SetAlpha(0);
  }
}

void CanvasFader::FadeIn(float duration) {
  if (!enabledOnStart) StartRoutine(FadeInRoutine(duration));
}

void CanvasFader::FadeOut(float duration) {
  if (enabledOnStart) StartRoutine(FadeOutRoutine(duration));
}

void CanvasFader::SetEnabled(bool value) {
  if (engine::CanvasGroup* g = group.get()) {
    g->interactable = value;
    g->blocksRaycasts = value;
  }
  enabledOnStart = value;
}

void CanvasFader::SetAlpha(float alpha) {
  if (engine::CanvasGroup* g = group.get()) g->alpha = alpha;
}

engine::Routine CanvasFader::FadeInRoutine(float duration) {
  SetAlpha(0);
  // Enabling before the first step makes another FadeIn do nothing while this one runs.
  SetEnabled(true);
  const float d = duration <= 0 ? SHORTEST_FADE : duration;
  float p = 0;
  do {
    // With a 1 s fade and 0.4 s frames p runs 0.4, 0.8, 1.2, so the curve can be read past 1.
    p += engine::Time::DeltaTime() / d;
    SetAlpha(curveIn.Evaluate(p));
    co_await engine::NextFrame();
  } while (p < 1);
}

engine::Routine CanvasFader::FadeOutRoutine(float duration) {
  SetAlpha(1);
  const float d = duration <= 0 ? SHORTEST_FADE : duration;
  float p = 1;
  do {
    p -= engine::Time::DeltaTime() / d;
    SetAlpha(curveOut.Evaluate(p));
    co_await engine::NextFrame();
  } while (p > 0);
  // Disabled only after the last step, so FadeIn is ignored until the fade-out has finished.
  SetEnabled(false);
}

}  // namespace game
