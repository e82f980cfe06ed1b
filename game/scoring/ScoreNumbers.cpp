#include "game/scoring/ScoreNumbers.h"

#include <cmath>
#include <limits>

#include <fmt/format.h>

#include "engine/core/Math.h"

namespace game {
namespace {

// Float to int32 is undefined outside the type's range, so the edges are taken first.
std::int32_t Saturate(float whole) {
  if (std::isnan(whole)) return 0;
  if (whole >= 2147483648.0f) return std::numeric_limits<std::int32_t>::max();
  if (whole <= -2147483648.0f) return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(whole);
}

}  // namespace

std::string ScoreNumbers::WholeNumber(float value) {
  float whole = engine::Mathf::RoundToEven(value);
  if (whole == 0) whole = 0;  // -0 reads as 0 on screen
  if (std::isnan(whole)) return "NaN";
  if (std::isinf(whole)) return whole > 0 ? "Infinity" : "-Infinity";
  return fmt::format("{:.0f}", whole);
}

std::string ScoreNumbers::Percentage(float value) {
  const float percent = value * 100.0f;
  return WholeNumber(percent) + "%";
}

std::int32_t ScoreNumbers::RoundToInt(float value) { return Saturate(engine::Mathf::RoundToEven(value)); }

std::int32_t ScoreNumbers::TruncateToInt(float value) { return Saturate(std::trunc(value)); }

}  // namespace game
