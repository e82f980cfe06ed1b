#pragma once
// The names of the character's objects, shared by the prefab, its animations and its tests.
#include <array>
#include <string_view>

#include "engine/core/GameObject.h"

namespace content::parts {

inline constexpr const char* ROOT = "Player";
inline constexpr const char* TORSO = "Torso";
inline constexpr const char* HEAD = "Head";
inline constexpr const char* UPPER_ARM_FRONT = "UpperArmFront";
inline constexpr const char* LOWER_ARM_FRONT = "LowerArmFront";
inline constexpr const char* UPPER_ARM_BACK = "UpperArmBack";
inline constexpr const char* LOWER_ARM_BACK = "LowerArmBack";
inline constexpr const char* THIGH_FRONT = "ThighFront";
inline constexpr const char* SHIN_FRONT = "ShinFront";
inline constexpr const char* THIGH_BACK = "ThighBack";
inline constexpr const char* SHIN_BACK = "ShinBack";
inline constexpr const char* WING_FRONT = "WingFront";
inline constexpr const char* WING_BACK = "WingBack";

/// The ten body parts, torso first.
inline constexpr std::array<const char*, 10> BODY = {TORSO,       HEAD,       UPPER_ARM_FRONT, LOWER_ARM_FRONT, UPPER_ARM_BACK,
                                                     LOWER_ARM_BACK, THIGH_FRONT, SHIN_FRONT,      THIGH_BACK,      SHIN_BACK};

/// The object called `name` at or below `root` (depth first, inactive ones too), or nullptr.
inline engine::GameObject* Find(engine::GameObject& root, std::string_view name) {
  if (root.Name() == name) return &root;
  for (engine::Transform* child : root.transform().Children())
    if (engine::GameObject* found = Find(child->gameObject(), name)) return found;
  return nullptr;
}

}  // namespace content::parts
