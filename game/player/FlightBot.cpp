#include "game/player/FlightBot.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/InputNames.h"
#include "engine/physics/Physics.h"
#include "game/data/GameLoaderSO.h"
#include "game/player/BalloonCollider.h"
#include "game/world/EndTriggerScript.h"
#include "game/world/LimitArea.h"

namespace game {
namespace {

constexpr float DEG = 0.01745329f;
constexpr std::uint32_t GROUND = 1u << 12;  // the ground layer: ground and obstacles
constexpr float JUMP_HOLD = 0.15f;          // seconds the jump is held

engine::GameObject* Below(engine::GameObject& root, const std::string& name) {
  if (root.Name() == name) return &root;
  for (engine::Transform* child : root.transform().Children())
    if (engine::GameObject* found = Below(child->gameObject(), name)) return found;
  return nullptr;
}

// Whether a component of type T in a loaded scene has fired.
template <class T>
bool AnyCollided() {
  for (const auto& scene : engine::Engine::Current().Scenes().LoadedScenes())
    for (const auto& o : scene->Objects())
      for (const T* c : o->GetComponents<T>())
        if (c->collided) return true;
  return false;
}

}  // namespace

float FlightBot::Steer(float wanted, float path) const {
  return std::clamp(pathGain * (wanted - path), -1.0f, maxUp);
}

bool FlightBot::Bind() {
  if (player_ && body_) return true;
  engine::GameObject* root = engine::Engine::Current().Scenes().Find(characterName);
  engine::GameObject* body = root ? Below(*root, bodyName) : nullptr;
  if (!root || !body || !root->GetComponent<PlayerController>() || !body->GetComponent<engine::RigidBody>()) return false;
  player_ = root->GetComponent<PlayerController>();
  body_ = body->GetComponent<engine::RigidBody>();
  startX_ = body->transform().Position().x;
  time_ = 0;
  return true;
}

float FlightBot::WantedPath(engine::Vec2 at, engine::Vec2 velocity) const {
  // The next target ahead: the nearest along x of what is left. Endless points come from flying
  // low, not from what there is to reach.
  const engine::GameObject* next = nullptr;
  float nextX = std::numeric_limits<float>::max();
  for (engine::GameObject* t : engine::Engine::Current().Scenes().FindAllWithTag("target")) {
    if (!levelScores) break;
    const engine::Vec3 p = t->transform().Position();
    if (p.x <= at.x + 0.3f || p.x >= nextX) continue;
    if (const auto* balloon = t->GetComponent<BalloonCollider>(); balloon && balloon->collided) continue;
    next = t;
    nextX = p.x;
  }
  const float speed = std::sqrt(velocity.x * velocity.x + velocity.y * velocity.y);
  const auto below = engine::Physics::Raycast(at, {0, -1}, 40, GROUND);
  float wanted;
  if (next) {
    const engine::Vec3 p = next->transform().Position();
    wanted = std::atan2(p.y - at.y, p.x - at.x);
  } else {
    // Nothing to reach: a low glide, where the endless mode pays most.
    const float height = below ? below->distance : 40;
    wanted = std::max(std::atan2(cruiseHeight - height, std::max(speed, 3.0f)), -cruiseDive * DEG);
  }
  wanted = std::clamp(wanted, -steepestDive * DEG, steepestClimb * DEG);
  // Where the body will be in a moment: too close to what is beneath it there, or about to fly
  // into something on the way: up.
  const engine::Vec2 ahead = at + velocity * lookAhead;
  const auto beneath = engine::Physics::Raycast(ahead, {0, -1}, 40, GROUND);
  const bool low = (below && below->distance < minClearance) || (beneath && beneath->distance < minClearance);
  const engine::Vec2 heading = speed > 0.1f ? velocity * (1 / speed) : engine::Vec2{1, 0};
  const auto hit = engine::Physics::Raycast(at, heading, std::max(speed * lookAhead, 1.5f), GROUND);
  // Something in the way: over it, unless the target lies below where the way is blocked (then
  // under it, no shallower than now).
  const bool under = hit && next && next->transform().Position().y < hit->point.y;
  if (hit && !under) wanted = steepestClimb * DEG;
  else if (hit) wanted = std::min(wanted, std::atan2(velocity.y, std::max(velocity.x, 0.01f)));
  else if (low) wanted = std::max(wanted, 5 * DEG);
  return wanted;
}

void FlightBot::Fly() {
  const engine::Vec2 v = body_->Velocity();
  const float path = std::atan2(v.y, std::max(v.x, 0.01f));
  float control = Steer(WantedPath(body_->Position(), v), path);
  if (controls && controls->invertVertical) control = -control;
  engine::Input::SetAxis(engine::axis::VERTICAL, control);
}

void FlightBot::OnFrame() {
  if (finished_ || !Bind()) return;
  const float dt = engine::Time::DeltaTime();
  time_ += dt;

  if (isDead && isDead->Value()) {
    if (endedAt_ < 0) {
      endedAt_ = time_;
      // What the run was settled with: the endless counter's ticks go on after a crash.
      endScore_ = score ? score->Value() : 0;
    }
    engine::Input::SetAxis(engine::axis::VERTICAL, 0);
    if (time_ - endedAt_ >= reportDelay) Finish(AnyCollided<EndTriggerScript>() ? "goal" : AnyCollided<LimitArea>() ? "limit" : "crash");
    return;
  }
  if (time_ >= timeLimit) {
    Finish("time");
    return;
  }
  switch (player_->currentPlayerStatus) {
    case PlayerController::PlayerStatus::Walking:
      engine::Input::SetAxis(engine::axis::JUMP, time_ >= jumpDelay ? 1.0f : 0.0f);
      engine::Input::SetAxis(engine::axis::HORIZONTAL, time_ < jumpDelay && time_ >= jumpDelay - runUp ? 1.0f : 0.0f);
      break;
    case PlayerController::PlayerStatus::Flying:
      Fly();
      break;
    default:
      if (time_ >= jumpDelay + JUMP_HOLD) engine::Input::SetAxis(engine::axis::JUMP, 0);
      break;
  }
}

void FlightBot::Finish(const std::string& cause) {
  finished_ = true;
  engine::Input::SetAxis(engine::axis::VERTICAL, 0);
  engine::Input::SetAxis(engine::axis::JUMP, 0);
  FlightBotResult r;
  r.scene = scene;
  r.score = endedAt_ >= 0 ? endScore_ : score ? score->Value() : 0;
  r.stars = levelScores ? GameLoaderSO::HighscoreToStars(r.score) : -1;
  r.distance = body_ ? body_->Position().x - startX_ : 0;
  r.time = endedAt_ >= 0 ? endedAt_ : time_;
  r.cause = cause;
  if (onFinished) onFinished(r);
}

}  // namespace game
