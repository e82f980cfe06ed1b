#pragma once
// AnimatorController: the parameters, states and transitions an Animator runs (what an editor
// saves as a state machine). Shared by every animator that uses it.
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"

namespace engine {

enum class AnimatorParameterType { Float, Bool, Trigger };

/// A parameter with its start value.
struct AnimatorParameter {
  std::string name;
  AnimatorParameterType type = AnimatorParameterType::Float;
  float defaultFloat = 0;
  bool defaultBool = false;
};

enum class ConditionMode {
  If,       ///< the bool is true / the trigger is set
  IfNot,    ///< the bool is false
  Greater,  ///< the float is above the threshold
  Less,     ///< the float is below the threshold
};

struct AnimatorCondition {
  std::string parameter;
  ConditionMode mode = ConditionMode::If;
  float threshold = 0;
};

/// A way out of a state: taken when every condition holds and, with an exit time, once the clip
/// has played that far (normalised: 1 is the clip's end). Triggers it uses are consumed.
struct AnimatorTransition {
  std::string to;
  std::vector<AnimatorCondition> conditions;
  bool hasExitTime = false;
  float exitTime = 1;
};

struct AnimatorState {
  std::string name;
  std::shared_ptr<const AnimationClip> clip;  ///< may be null: an empty state
  float speed = 1;                            ///< multiplies the clip's time
  std::vector<AnimatorTransition> transitions;
};

struct AnimatorController {
  std::vector<AnimatorParameter> parameters;
  std::vector<AnimatorState> states;
  std::string entryState;  ///< empty: the first state
};

}  // namespace engine
