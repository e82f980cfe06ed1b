#pragma once
// EngineSystem: a subsystem (physics, input, audio...) that the frame calls at fixed points.

namespace engine {

/// Implemented by the engine layers that have per-frame work beyond components.
class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  /// Before anything else in a frame (input polling). `dt` is the unscaled frame time.
  virtual void BeginFrame(float /*dt*/) {}
  /// After the frame's scene loads, when at least one scene loaded, before any hook of the new
  /// scenes runs (input forgets what was held before).
  virtual void ScenesLoaded() {}
  /// One physics step of `h` seconds, after every OnPhysicsStep: step the world, write poses,
  /// deliver contacts.
  virtual void PhysicsStep(float /*h*/) {}
  /// After every OnFrame, before timers and routines (animators, particles).
  virtual void LateFrame(float /*dt*/) {}
  /// At the very end of the frame, after destroys (audio hand-over).
  virtual void EndFrame(float /*dt*/) {}
};

}  // namespace engine
