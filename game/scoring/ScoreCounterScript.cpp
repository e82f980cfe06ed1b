#include "game/scoring/ScoreCounterScript.h"

#include <cmath>
#include <string>

#include "engine/core/Transform.h"
#include "engine/render/DebugDraw.h"
#include "game/scoring/ScoreNumbers.h"

namespace game {

void ScoreCounterScript::OnStart() {
  if (FloatVariable* score = currentScoreVariable.get()) score->SetValue(0);
  mask = GROUND_MASK;
  if (engine::TextLabel* label = text.get()) label->SetText("");
  InvokeRepeating([this] { Tick(); }, 2, intervalInSeconds);
}

void ScoreCounterScript::OnPhysicsStep() {
  const bool flying = isFlyingVariable && isFlyingVariable->Value();
  const bool dead = isDeadVariable && isDeadVariable->Value();
  if (!flying || dead) return;

  const engine::Vec3 position = transform().Position();
  const engine::Vec2 origin{position.x, position.y};
  const engine::Vec2 down{direction.x, direction.y};
  auto hit = engine::Physics::Raycast(origin, down, maxDistance, mask);
  // Under an overhang with no ground in reach, the distance to the overhang counts instead.
  if (!hit) hit = engine::Physics::Raycast(origin, {-down.x, -down.y}, maxDistance, mask);
  if (!hit) {
    engine::DebugDraw::Line(position, engine::Vec3(origin + down * maxDistance, position.z), {1, 0, 0, 1});
    return;
  }
  const float closeness = 1 - hit->distance / maxDistance;
  // The cube of the float, rounded once to a float.
  const auto cube = static_cast<float>(std::pow(static_cast<double>(closeness), 3.0));
  currentMultiplier = ScoreNumbers::RoundToInt(incrementSpeed * cube);
  engine::DebugDraw::Line(position, engine::Vec3(hit->point, position.z), {1, 1, 1, 1});
}

void ScoreCounterScript::Tick() {
  const int c = currentMultiplier, p = previousMultiplier;
  if (c < p) {
    // A drop below the multiplier in force takes effect at once.
    if (c < activeMultiplier) {
      activeMultiplier = c;
      SetText();
    }
  } else if (p != activeMultiplier) {
    // A rise counts one tick late, and only if the measurement held.
    activeMultiplier = p;
    SetText();
  }
  if (FloatVariable* score = currentScoreVariable.get()) {
    const auto points = static_cast<std::int64_t>(pointsPerTick) * activeMultiplier;
    score->SetValue(score->Value() + static_cast<float>(points));
  }
  previousMultiplier = c;
}

void ScoreCounterScript::SetText() {
  engine::Animator* animator = textAnimator.get();
  if (animator) animator->SetTrigger("ChangeTextTrigger");
  const bool on = activeMultiplier >= 1;
  if (animator) animator->SetBool("TextOn", on);
  if (engine::TextLabel* label = text.get()) {
    label->SetText(on ? "x" + std::to_string(activeMultiplier) : "");
    label->SetFontSize(10.0f * static_cast<float>(activeMultiplier) + 10.0f);
  }
}

}  // namespace game
