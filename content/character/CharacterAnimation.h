#pragma once
// The character's animator: an idle pose, a walk cycle driven by "speed" and the jump clip
// started by "jump", whose events call JumpImpulse and then EnableRagdoll.
#include <array>
#include <memory>

#include "content/character/Character.h"
#include "content/character/CharacterParts.h"
#include "engine/anim/AnimatorController.h"

namespace content {

/// State names of the character's animator.
inline constexpr const char* IDLE_STATE = "Idle";
inline constexpr const char* WALK_STATE = "Walk";
inline constexpr const char* JUMP_STATE = "Jump";

/// Each body part's angle against its parent (degrees, in the order of parts::BODY) in the
/// flight pose: where the springs rest and where the jump clip ends.
std::array<float, parts::BODY.size()> FlightPose(const CharacterDef& def);

/// The animator controller for a character built from `def` (its flight pose and jump timing).
std::shared_ptr<const engine::AnimatorController> MakeCharacterAnimator(const CharacterDef& def);

}  // namespace content
