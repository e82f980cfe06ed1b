#include "content/character/CharacterAnimation.h"

#include <limits>
#include <string>
#include <vector>

#include "content/character/CharacterParts.h"
#include "engine/physics/HingeJoint.h"
#include "game/player/PlayerController.h"
#include "game/player/RagdollAnimationController.h"

namespace content {

using engine::AnimationClip;
using engine::AnimatorCondition;
using engine::ConditionMode;
using engine::Curve;
using engine::Keyframe;
using engine::PropertyTrack;

namespace {

// Walking below this speed (either way) is standing.
constexpr float WALK_THRESHOLD = 0.1f;
constexpr float WALK_CYCLE = 0.64f;  // seconds per two steps

// A track that turns one part (found by name below the animated root) to the curve's degrees.
PropertyTrack Turn(const char* part, Curve curve) {
  return {std::move(curve), [part](engine::GameObject& root, float degrees) {
            if (engine::GameObject* o = parts::Find(root, part)) o->transform().SetLocalRotation(degrees);
          }};
}

// Keys (time, degrees) with flat tangents: every pose is held for a moment, which reads as weight.
Curve Keys(std::initializer_list<std::pair<float, float>> keys) {
  std::vector<Keyframe> k;
  for (auto [t, v] : keys) k.push_back({t, v, 0, 0});
  return Curve(std::move(k));
}

std::shared_ptr<AnimationClip> IdleClip() {
  // Every part back to the standing pose the joints were made in.
  auto clip = std::make_shared<AnimationClip>();
  clip->name = IDLE_STATE;
  clip->length = 1;
  clip->loop = true;
  for (const char* part : parts::BODY) clip->tracks.push_back(Turn(part, Curve::Constant(0)));
  return clip;
}

std::shared_ptr<AnimationClip> WalkClip() {
  const float T = WALK_CYCLE;
  auto clip = std::make_shared<AnimationClip>();
  clip->name = WALK_STATE;
  clip->length = T;
  clip->loop = true;
  // The legs swing against each other; a knee bends as its leg passes under the body.
  auto thigh = [&](float phase) {
    return Keys({{0, 24 * phase}, {T / 2, -24 * phase}, {T, 24 * phase}});
  };
  clip->tracks.push_back(Turn(parts::THIGH_FRONT, thigh(1)));
  clip->tracks.push_back(Turn(parts::THIGH_BACK, thigh(-1)));
  clip->tracks.push_back(Turn(parts::SHIN_FRONT, Keys({{0, -4}, {T / 4, -12}, {T / 2, -42}, {3 * T / 4, -18}, {T, -4}})));
  clip->tracks.push_back(Turn(parts::SHIN_BACK, Keys({{0, -42}, {T / 4, -18}, {T / 2, -4}, {3 * T / 4, -12}, {T, -42}})));
  // The arms swing against the legs.
  clip->tracks.push_back(Turn(parts::UPPER_ARM_FRONT, Keys({{0, -20}, {T / 2, 20}, {T, -20}})));
  clip->tracks.push_back(Turn(parts::UPPER_ARM_BACK, Keys({{0, 20}, {T / 2, -20}, {T, 20}})));
  clip->tracks.push_back(Turn(parts::LOWER_ARM_FRONT, Keys({{0, 12}, {T / 2, 34}, {T, 12}})));
  clip->tracks.push_back(Turn(parts::LOWER_ARM_BACK, Keys({{0, 34}, {T / 2, 12}, {T, 34}})));
  clip->tracks.push_back(Turn(parts::HEAD, Keys({{0, 0}, {T / 4, -3}, {T / 2, 0}, {3 * T / 4, -3}, {T, 0}})));
  clip->tracks.push_back(Turn(parts::TORSO, Keys({{0, -4}, {T / 4, -6}, {T / 2, -4}, {3 * T / 4, -6}, {T, -4}})));
  return clip;
}

std::shared_ptr<AnimationClip> JumpClip(const CharacterDef& def) {
  const float ti = def.impulseTime, tr = def.ragdollTime;
  auto clip = std::make_shared<AnimationClip>();
  clip->name = JUMP_STATE;
  clip->length = tr + 0.2f;
  clip->loop = false;
  // Wind up (arms back, body leaning into the jump), push off, then unfold into the flight pose:
  // the ragdoll takes over exactly where the springs rest, so the switch does not jolt.
  const float wind = ti * 0.8f;
  // The wind-up pose, in the order of parts::BODY.
  constexpr std::array<float, parts::BODY.size()> windUp = {-12, 8, -35, 20, -30, 20, 18, -28, 10, -20};
  const auto flight = FlightPose(def);
  for (std::size_t i = 0; i < parts::BODY.size(); ++i)
    clip->tracks.push_back(Turn(parts::BODY[i], Keys({{0, 0}, {wind, windUp[i]}, {tr, flight[i]}})));
  // The root's pin to the torso holds from the switch on, so the walking body goes along with the
  // ragdoll instead of falling away under it. Set just before the switch's event in the same frame.
  const float hold = std::numeric_limits<float>::infinity();
  clip->tracks.push_back({Curve({{0, 0, 0, hold}, {tr, 1, hold, 0}}), [](engine::GameObject& root, float on) {
                            if (auto* pin = root.GetComponent<engine::HingeJoint>()) pin->SetEnabled(on > 0.5f);
                          }});
  clip->events.push_back({ti, game::PlayerController::JUMP_IMPULSE_OPERATION});
  clip->events.push_back({tr, game::RagdollAnimationController::ENABLE_RAGDOLL_OPERATION});
  return clip;
}

}  // namespace

std::array<float, parts::BODY.size()> FlightPose(const CharacterDef& def) {
  // The far leg sits a little apart from the near one, so both read.
  return {0,
          def.flightNeck,
          def.flightShoulder,
          def.flightElbow,
          def.flightShoulderBack,
          def.flightElbow,
          def.flightHip,
          def.flightKnee,
          def.flightHip - 8,
          def.flightKnee - 10};
}

std::shared_ptr<const engine::AnimatorController> MakeCharacterAnimator(const CharacterDef& def) {
  auto c = std::make_shared<engine::AnimatorController>();
  constexpr const char* SPEED = game::PlayerController::SPEED_PARAMETER;
  constexpr const char* JUMP = game::PlayerController::JUMP_PARAMETER;
  c->parameters = {{SPEED, engine::AnimatorParameterType::Float}, {JUMP, engine::AnimatorParameterType::Bool}};
  const engine::AnimatorTransition toJump{JUMP_STATE, {{JUMP, ConditionMode::If}}};
  const engine::AnimatorTransition walkRight{WALK_STATE, {{SPEED, ConditionMode::Greater, WALK_THRESHOLD}}};
  const engine::AnimatorTransition walkLeft{WALK_STATE, {{SPEED, ConditionMode::Less, -WALK_THRESHOLD}}};
  const engine::AnimatorTransition stand{
      IDLE_STATE, {{SPEED, ConditionMode::Less, WALK_THRESHOLD}, {SPEED, ConditionMode::Greater, -WALK_THRESHOLD}}};
  c->states.push_back({IDLE_STATE, IdleClip(), 1, {toJump, walkRight, walkLeft}});
  c->states.push_back({WALK_STATE, WalkClip(), 1, {toJump, stand}});
  c->states.push_back({JUMP_STATE, JumpClip(def), 1, {}});
  c->entryState = IDLE_STATE;
  return c;
}

}  // namespace content
