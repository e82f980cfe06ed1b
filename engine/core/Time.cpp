/*
 * Forwards the static clock queries to the current engine, with fixed fallback values when none
 * exists, while SteadyClock independently counts seconds from its own construction.
 */
#include "engine/core/Time.h"

#include <chrono>

#include "engine/core/Engine.h"

namespace engine {

float Time::DeltaTime() { return Engine::Exists() ? Engine::Current().DeltaTime() : 0.0f; }
float Time::UnscaledDeltaTime() { return Engine::Exists() ? Engine::Current().UnscaledDeltaTime() : 0.0f; }
float Time::FixedDeltaTime() { return Engine::Exists() ? Engine::Current().Settings().fixedStep : 0.02f; }
float Time::SinceStart() { return Engine::Exists() ? static_cast<float>(Engine::Current().GameTime()) : 0.0f; }
double Time::RealtimeSinceStartup() { return Engine::Exists() ? Engine::Current().RealTime() : 0.0; }
float Time::TimeScale() { return Engine::Exists() ? Engine::Current().TimeScale() : 1.0f; }
void Time::SetTimeScale(float scale) {
  // Without an engine the scale is dropped, not kept for one created later.
  if (Engine::Exists()) Engine::Current().SetTimeScale(scale);
}
std::uint64_t Time::FrameCount() { return Engine::Exists() ? Engine::Current().FrameCount() : 0; }

SteadyClock::SteadyClock()
    : startNs_(std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
                   .count()) {}

double SteadyClock::Now() const {
  auto now = std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
                 .count();
  // Subtracting as integers first keeps nanosecond detail that a large count since the epoch could
  // lose in a double; a difference of 1500000000 gives 1.5.
  return static_cast<double>(now - startNs_) * 1e-9;
}

}  // namespace engine
