#pragma once
// AnimatorSystem: advances every enabled Animator once per frame, after the frame hooks.
#include <vector>

#include "engine/core/EngineSystem.h"

namespace engine {

class Animator;
class Engine;

/// Create one beside the engine (it registers itself); destroy it before the engine. Without it
/// animators keep their parameters but do not advance.
class AnimatorSystem : public EngineSystem {
 public:
  /// Registers with `engine` as a system.
  explicit AnimatorSystem(Engine& engine);
  ~AnimatorSystem() override;
  AnimatorSystem(const AnimatorSystem&) = delete;
  AnimatorSystem& operator=(const AnimatorSystem&) = delete;

  /// The running system, or nullptr.
  static AnimatorSystem* Current();

  void LateFrame(float dt) override;

  /// Enabled animators register; safe during LateFrame (events may switch animators on and off).
  void Add(Animator& animator);
  void Remove(Animator& animator);

 private:
  Engine& engine_;
  std::vector<Animator*> animators_;
  bool iterating_ = false;
  bool holes_ = false;
};

}  // namespace engine
