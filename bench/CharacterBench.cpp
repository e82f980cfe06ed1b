// Cost of the flying character per physics step (ten body parts and two wings, nine springs,
// twelve hinges, every game component at work: wings, controller, body parts, sounds) against the
// same bodies and joints, copied into a world of their own and stepped by Box2D alone.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <unordered_map>

#include "content/audio/AudioCatalogue.h"
#include "content/character/Character.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/detail/PhysicsInternals.h"
#include "engine/runtime/Runtime.h"
#include "game/player/ControlsManager.h"

namespace {

constexpr int STEPS = 200;  // four seconds of flight, well clear of any ground
constexpr float H = 0.02f;

// The character in the air: it stood on a small ledge, jumped, and is now gliding into the void.
struct FlyingCharacter {
  engine::Runtime runtime;
  engine::Engine& engine = runtime.engine();
  engine::PhysicsWorld& physics = runtime.physics();
  content::Character character;
  int bodies = 0;

  FlyingCharacter() {
    engine::Log::SetStderr(false);
    engine::Input::Reset();
    engine.Scenes().Register(0, "Bench", [this](engine::Scene& s) {
      auto& ledge = s.CreateObject("Ledge");
      ledge.SetLayer(12);
      ledge.transform().SetPosition({0, -0.5f, 0});
      engine::BoxColliderDef d;
      d.size = {2, 1};
      ledge.AddComponent<engine::BoxCollider>(d);
      // The controls' outputs stay at rest: only the character is measured.
      auto& controls = s.CreateObject("Controls").AddComponent<game::ControlsManager>();
      controls.SetEnabled(false);
      content::CharacterWiring w;
      w.controls = controls;
      character = content::MakeCharacter(s, {0, 0}, w);
    });
    engine.Scenes().LoadSceneNow("Bench", engine::LoadSceneMode::Single);
    for (int i = 0; i < 25; ++i) engine.Frame(H);
    engine::Input::SetAxis("Jump", 1);
    engine.Frame(H);
    engine::Input::SetAxis("Jump", 0);
    while (character.controller->currentPlayerStatus != game::PlayerController::PlayerStatus::Flying) engine.Frame(H);
    engine.Frame(H);  // the wings' first step
    b2World& world = engine::detail::PhysicsInternals::WorldOf(physics);
    for (b2Body* b = world.GetBodyList(); b; b = b->GetNext()) bodies += b->GetType() == b2_dynamicBody;
  }
  void Run(int steps) {
    for (int i = 0; i < steps; ++i) engine.Frame(H);  // one frame, one step
  }
};

// The character's moving bodies, fixtures and joints copied into a bare Box2D world: the same
// solver work without the game (no wing forces, no hooks, no transforms). Its parts never meet
// each other, as the layer matrix has it in the game.
struct RawCopy {
  b2World world{b2Vec2(0, -9.81f)};
  int joints = 0;

  explicit RawCopy(b2World& from) {
    std::unordered_map<const b2Body*, b2Body*> copy;
    for (b2Body* b = from.GetBodyList(); b; b = b->GetNext()) {
      if (b->GetType() != b2_dynamicBody || !b->IsEnabled()) continue;
      b2BodyDef d;
      d.type = b2_dynamicBody;
      d.position = b->GetPosition();
      d.angle = b->GetAngle();
      d.linearVelocity = b->GetLinearVelocity();
      d.angularVelocity = b->GetAngularVelocity();
      d.linearDamping = b->GetLinearDamping();
      d.angularDamping = b->GetAngularDamping();
      d.gravityScale = b->GetGravityScale();
      d.fixedRotation = b->IsFixedRotation();
      d.awake = b->IsAwake();
      b2Body* c = world.CreateBody(&d);
      for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
        b2FixtureDef fd;
        fd.shape = f->GetShape();
        fd.density = f->GetDensity();
        fd.friction = f->GetFriction();
        fd.restitution = f->GetRestitution();
        fd.isSensor = f->IsSensor();
        fd.filter.groupIndex = -1;
        c->CreateFixture(&fd);
      }
      b2MassData md;
      b->GetMassData(&md);
      c->SetMassData(&md);
      copy[b] = c;
    }
    for (b2Joint* j = from.GetJointList(); j; j = j->GetNext()) {
      auto a = copy.find(j->GetBodyA()), b = copy.find(j->GetBodyB());
      if (a == copy.end() || b == copy.end()) continue;
      if (j->GetType() == e_revoluteJoint) {
        auto* r = static_cast<b2RevoluteJoint*>(j);
        b2RevoluteJointDef d;
        d.bodyA = a->second;
        d.bodyB = b->second;
        d.localAnchorA = r->GetLocalAnchorA();
        d.localAnchorB = r->GetLocalAnchorB();
        d.referenceAngle = r->GetReferenceAngle();
        d.enableLimit = r->IsLimitEnabled();
        d.lowerAngle = r->GetLowerLimit();
        d.upperAngle = r->GetUpperLimit();
        d.collideConnected = j->GetCollideConnected();
        world.CreateJoint(&d);
        ++joints;
      } else if (j->GetType() == e_distanceJoint) {
        auto* s = static_cast<b2DistanceJoint*>(j);
        b2DistanceJointDef d;
        d.bodyA = a->second;
        d.bodyB = b->second;
        d.localAnchorA = s->GetLocalAnchorA();
        d.localAnchorB = s->GetLocalAnchorB();
        d.length = s->GetLength();
        d.minLength = s->GetMinLength();
        d.maxLength = s->GetMaxLength();
        d.stiffness = s->GetStiffness();
        d.damping = s->GetDamping();
        d.collideConnected = j->GetCollideConnected();
        world.CreateJoint(&d);
        ++joints;
      }
    }
  }
  void Run(int steps) {
    for (int i = 0; i < steps; ++i) world.Step(H, 8, 3);
  }
};

// Seconds per step, shown with its unit.
void Counters(benchmark::State& state, int iterations) {
  state.counters["per_step"] =
      benchmark::Counter(double(STEPS) * iterations, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_FlyingCharacterEngineStep(benchmark::State& state) {
  content::AudioAssets();  // the synthesized sounds, once, outside the timing
  for (auto _ : state) {
    state.PauseTiming();
    auto w = std::make_unique<FlyingCharacter>();
    state.ResumeTiming();
    w->Run(STEPS);
    state.PauseTiming();
    w.reset();
    state.ResumeTiming();
  }
  Counters(state, static_cast<int>(state.iterations()));
}
BENCHMARK(BM_FlyingCharacterEngineStep)->Unit(benchmark::kMillisecond);

void BM_FlyingCharacterBox2DStep(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    std::unique_ptr<RawCopy> raw;
    {
      FlyingCharacter w;
      raw = std::make_unique<RawCopy>(engine::detail::PhysicsInternals::WorldOf(w.physics));
    }
    state.ResumeTiming();
    raw->Run(STEPS);
  }
  Counters(state, static_cast<int>(state.iterations()));
}
BENCHMARK(BM_FlyingCharacterBox2DStep)->Unit(benchmark::kMillisecond);

// Both from the same flying state, alternately, best of several rounds: the ratio is what the
// game's components and the engine cost on top of Box2D.
void BM_FlyingCharacterEngineToBox2DRatio(benchmark::State& state) {
  double engineBest = 1e9, rawBest = 1e9;
  int bodies = 0, joints = 0;
  for (auto _ : state) {
    FlyingCharacter w;
    RawCopy raw(engine::detail::PhysicsInternals::WorldOf(w.physics));
    bodies = w.bodies;
    joints = raw.joints;
    auto t0 = std::chrono::steady_clock::now();
    w.Run(STEPS);
    auto t1 = std::chrono::steady_clock::now();
    raw.Run(STEPS);
    auto t2 = std::chrono::steady_clock::now();
    engineBest = std::min(engineBest, std::chrono::duration<double>(t1 - t0).count());
    rawBest = std::min(rawBest, std::chrono::duration<double>(t2 - t1).count());
  }
  state.counters["engine_us_per_step"] = engineBest * 1e6 / STEPS;
  state.counters["box2d_us_per_step"] = rawBest * 1e6 / STEPS;
  state.counters["ratio"] = engineBest / rawBest;
  state.counters["bodies"] = bodies;
  state.counters["joints"] = joints;
}
BENCHMARK(BM_FlyingCharacterEngineToBox2DRatio)->Iterations(15)->Unit(benchmark::kMillisecond);

}  // namespace
