#pragma once
// Animator: runs an AnimatorController on its object: parameters, states with clips, transitions,
// property tracks and animation events.
//
// It advances in AnimatorSystem's LateFrame, after every OnFrame of the frame: parameters set by
// any component in this frame's OnFrame count this frame whatever the component order, and
// animation events (which call operations of other components) never run in the middle of the
// frame hooks. Each advance: transitions whose conditions hold are taken, the state's time moves
// on (tracks written, events passed fired once), then a clip that just reached its exit time leaves.
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Component.h"

namespace engine {

class AnimatorSystem;

/// An animation state machine on an object. Switched off (enabled false) it stops where it is.
/// Setting a parameter the controller does not have does nothing (a warning in debug builds).
class Animator : public Component {
 public:
  /// Runs `controller` (shared, not copied); parameters start at their defaults.
  explicit Animator(std::shared_ptr<const AnimatorController> controller);
  ~Animator() override;

  /// Sets a float parameter.
  void SetFloat(const std::string& name, float value);
  /// A float parameter's value (0 when unknown).
  float GetFloat(const std::string& name) const;
  /// Sets a bool parameter.
  void SetBool(const std::string& name, bool value);
  /// A bool parameter's value, or whether a trigger is set (false when unknown).
  bool GetBool(const std::string& name) const;
  /// Sets a trigger: it stays set until a transition uses it (or ResetTrigger).
  void SetTrigger(const std::string& name);
  /// Clears a trigger that no transition used.
  void ResetTrigger(const std::string& name);
  /// Whether the trigger is set and not yet consumed.
  bool IsTriggerSet(const std::string& name) const;
  /// Whether the controller has a parameter of this name.
  bool HasParameter(const std::string& name) const;

  /// Name of the current state (empty without states).
  const std::string& CurrentState() const;
  /// Seconds of clip time played in the current state (speed applied; not wrapped for loops).
  float StateTime() const { return stateTime_; }
  /// StateTime over the clip's length: 1 at the end of the first play.
  float NormalizedTime() const;
  /// Switches to a state at once, from its start. Unknown names are ignored with a warning.
  void Play(const std::string& state);

  /// Multiplies every state's speed.
  float speed = 1;
  /// Advance with unscaled time (menus that play while the game is paused).
  bool unscaledTime = false;

  /// Advances by `dt` seconds. AnimatorSystem calls it each frame; tests may too.
  void Advance(float dt);

  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  struct Param {
    AnimatorParameterType type;
    float f = 0;
    bool b = false;
  };
  Param* Find(const std::string& name, AnimatorParameterType type, const char* what);
  const Param* Find(const std::string& name, AnimatorParameterType type, const char* what) const;
  int StateIndex(const std::string& name) const;
  bool TakeTransitions();
  bool Holds(const AnimatorTransition& t) const;
  void Enter(int state);
  void ApplyTracks();
  void FireEvents(float from, float to, bool inclusiveFrom);

  std::shared_ptr<const AnimatorController> controller_;
  std::vector<Param> params_;
  int state_ = -1;
  float stateTime_ = 0;
  bool freshState_ = true;  ///< events at time 0 fire on the state's first advance
  std::vector<char> firedScratch_;
  AnimatorSystem* system_ = nullptr;
  bool warnedNoSystem_ = false;
};

}  // namespace engine
