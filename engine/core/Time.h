#pragma once
// Time: the clocks of the current engine, for game code.
#include <cstdint>

namespace engine {

/// Static view of the current engine's clocks.
class Time {
 public:
  /// Seconds of this frame (scaled); inside a physics hook, the physics step length.
  static float DeltaTime();
  /// Seconds of this frame before scaling.
  static float UnscaledDeltaTime();
  /// The physics step length (0.02 s unless set).
  static float FixedDeltaTime();
  /// Game (scaled) seconds since the engine started.
  static float SinceStart();
  /// Real seconds since the application started.
  static double RealtimeSinceStartup();
  /// Scale of game time; 0 pauses physics, timers and game-time waits.
  static float TimeScale();
  static void SetTimeScale(float scale);
  /// Frames begun since the engine started.
  static std::uint64_t FrameCount();
};

/// A source of real time.
class Clock {
 public:
  virtual ~Clock() = default;
  /// Seconds since the clock began.
  virtual double Now() const = 0;
};

/// Real time from the system's steady clock.
class SteadyClock : public Clock {
 public:
  SteadyClock();
  double Now() const override;

 private:
  std::int64_t startNs_;
};

/// Real time that moves only when told to; tests and reproducible headless runs.
class ManualClock : public Clock {
 public:
  double Now() const override { return now_; }
  void Advance(double seconds) { now_ += seconds; }
  void Set(double seconds) { now_ = seconds; }

 private:
  double now_ = 0;
};

}  // namespace engine
