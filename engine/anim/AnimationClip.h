#pragma once
// AnimationClip: property tracks (a curve plus a setter) and named events over a length of time.
#include <functional>
#include <string>
#include <vector>

#include "engine/anim/Curve.h"

namespace engine {

class GameObject;

/// Writes a curve's value into the animated object (a position, a colour's alpha, a font size...).
using PropertySetter = std::function<void(GameObject& object, float value)>;

/// One animated property.
struct PropertyTrack {
  Curve curve;         ///< keyed in clip seconds
  PropertySetter set;  ///< called with the animator's object each frame the clip plays
};

/// Calls the operation `operation` on the components of the animator's object when the clip's
/// time passes `time` (seconds).
struct AnimationEvent {
  float time = 0;
  std::string operation;
};

/// A clip. Shared by every animator that plays it (setters get the object to act on).
struct AnimationClip {
  std::string name;
  float length = 1;  ///< seconds; a clip of length 0 ends at once
  bool loop = false;
  std::vector<PropertyTrack> tracks;
  std::vector<AnimationEvent> events;
};

}  // namespace engine
