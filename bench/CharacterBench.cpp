// Cost of the flying character per physics step (ten body parts, two wings and the walking body
// pinned to the torso, nine springs, twelve hinges, every game component at work: wings,
// controller, body parts, sounds) against the same bodies, shapes, joints and wing forces copied
// into a world of their own and stepped by Box2D alone. Both runs start from the same state and
// must end in the same poses, or the benchmark fails: they did the same work.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <unordered_map>
#include <vector>

#include "bench/BenchFolder.h"
#include "bench/BenchGoals.h"
#include "content/audio/AudioCatalogue.h"
#include "content/character/Character.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SpringJoint.h"
#include "engine/physics/detail/PhysicsInternals.h"
#include "engine/runtime/Runtime.h"
#include "game/player/ControlsManager.h"
#include "game/player/WingPhysics.h"

namespace {

constexpr int STEPS = 200;  // four seconds of flight, well clear of any ground
constexpr float H = 0.02f;
// After four seconds of flight no body may be further than this from its copy, world units. The
// copy does the engine's float arithmetic in the same order, and the two end on the same bits. The
// glide is touchy: one rounding of difference in a wing's angle grows to some 13 cm by the end, so
// a copy that misses a force or works one out in other floats ends centimetres apart and fails;
// the centimetre only lets pass a compiler that fuses multiply-adds in one file and not the other.
constexpr double POSE_TOLERANCE = 0.01;
constexpr double GOAL = 1.1;

using engine::detail::PhysicsInternals;

// The character in the air: it stood on a small ledge, jumped, and is now gliding into the void.
struct FlyingCharacter {
  engine::Runtime runtime;
  engine::Engine& engine = runtime.engine();
  engine::PhysicsWorld& physics = runtime.physics();
  content::Character character;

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
  }
  /// Makes every joint again. Box2D cannot hand a joint's remembered impulses (its warm start) to a
  /// copy, so both worlds start without them.
  void FreshJoints() {
    for (auto* j : character.root->GetComponentsInChildren<engine::Joint>())
      if (j->Enabled()) {
        j->SetEnabled(false);
        j->SetEnabled(true);
      }
  }
  void Run(int steps) {
    for (int i = 0; i < steps; ++i) engine.Frame(H);  // one frame, one step
  }
  b2World& World() { return PhysicsInternals::WorldOf(physics); }
};

// One wing's lift and drag as the game's wing works them out, on a bare body. The wing reads its
// chord from its transform, whose world rotation is the sum of the local rotations up its parents,
// each written after the step as the body's angle less its parent's world rotation. That sum parts
// from the body's own angle by rounding, and the glide carries such a difference into centimetres
// within seconds: the copy adds up the same floats in the same order.
struct BareWing {
  struct Link {
    const b2Body* body;   // the copy of this transform's body, or null for a transform without one
    float localRotation;  // a transform without a body keeps its local rotation, degrees
  };
  b2Body* body;
  std::vector<Link> chain;  // from the top of the hierarchy down to the wing
  float dragCoef, liftScale, area;

  /// The wing's world rotation as its transform would hold it now, degrees.
  float Rotation() const {
    float world = 0;
    bool top = true;
    for (const Link& l : chain) {
      const float local = l.body ? l.body->GetAngle() * engine::RAD2DEG - (top ? 0 : world) : l.localRotation;
      world = top ? local : world + local;
      top = false;
    }
    return world;
  }
  void Push() const {
    const b2Vec2 bv = body->GetLinearVelocity();
    const engine::Vec2 velocity{bv.x, bv.y};
    const float r = Rotation() * engine::DEG2RAD;
    const engine::Vec2 right{std::cos(r), std::sin(r)}, up{-std::sin(r), std::cos(r)};
    const float attack = engine::Vec2::SignedAngle(velocity, right) * engine::DEG2RAD;
    const float v = velocity.Length();
    const engine::Vec2 drag = velocity.Normalized() * (v * v) * -0.5f * dragCoef;
    const float c = liftScale * std::sin(attack) * std::fabs(std::cos(attack));
    const engine::Vec2 lift = up * v * v * c * area * 0.5f;
    body->ApplyForceToCenter({lift.x, lift.y}, true);
    body->ApplyForceToCenter({drag.x, drag.y}, true);
  }
};

// The character's moving bodies, fixtures and joints copied into a bare Box2D world, with the
// wings' forces: the same solver work without the game (no hooks, no transforms, no sound).
struct BareCharacter {
  b2World world{b2Vec2(0, -9.81f)};
  std::unordered_map<const b2Body*, b2Body*> copy;
  std::vector<BareWing> wings;
  int joints = 0;

  explicit BareCharacter(FlyingCharacter& from) {
    b2World& source = from.World();
    world.SetGravity(source.GetGravity());
    world.SetAllowSleeping(source.GetAllowSleeping());
    // Box2D puts what is made first at the end of its lists, and solves in list order: the copy
    // is made from the back so that both worlds solve in the same order.
    std::vector<b2Body*> bodies;
    for (b2Body* b = source.GetBodyList(); b; b = b->GetNext()) bodies.insert(bodies.begin(), b);
    for (b2Body* b : bodies) {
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
      d.bullet = b->IsBullet();
      d.awake = b->IsAwake();
      d.allowSleep = b->IsSleepingAllowed();
      b2Body* c = world.CreateBody(&d);
      for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
        b2FixtureDef fd;
        fd.shape = f->GetShape();
        fd.density = f->GetDensity();
        fd.friction = f->GetFriction();
        fd.restitution = f->GetRestitution();
        fd.isSensor = f->IsSensor();
        fd.filter = f->GetFilterData();  // the character's own collision group
        c->CreateFixture(&fd);
      }
      b2MassData md;
      b->GetMassData(&md);
      c->SetMassData(&md);
      // Moving the centre of mass turned the spinning body's velocity with it: set it again.
      c->SetLinearVelocity(b->GetLinearVelocity());
      c->SetAngularVelocity(b->GetAngularVelocity());
      copy[b] = c;
    }
    std::vector<b2Joint*> sourceJoints;
    for (b2Joint* j = source.GetJointList(); j; j = j->GetNext()) sourceJoints.insert(sourceJoints.begin(), j);
    for (b2Joint* j : sourceJoints) {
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
        // A spring made again takes its stiffness at the next step: work it out as it will.
        const auto* spring = reinterpret_cast<const engine::SpringJoint*>(j->GetUserData().pointer);
        if (spring && spring->Frequency() > 0)
          b2LinearStiffness(d.stiffness, d.damping, spring->Frequency(), spring->DampingRatio(), d.bodyA, d.bodyB);
        d.collideConnected = j->GetCollideConnected();
        world.CreateJoint(&d);
        ++joints;
      }
    }
    for (auto* w : from.character.root->GetComponentsInChildren<game::WingPhysics>()) {
      BareWing bare{copy.at(PhysicsInternals::BodyOf(*w->rb2d)), {}, w->dragCoef, w->liftScale, w->wingArea};
      for (const engine::Transform* t = &w->transform(); t; t = t->Parent()) {
        const auto* rb = t->gameObject().GetComponent<engine::RigidBody>();
        const b2Body* source = rb ? PhysicsInternals::BodyOf(*rb) : nullptr;
        const auto found = source ? copy.find(source) : copy.end();
        bare.chain.insert(bare.chain.begin(), {found != copy.end() ? found->second : nullptr, t->LocalRotation()});
      }
      wings.push_back(std::move(bare));
    }
  }
  void Run(int steps) {
    for (int i = 0; i < steps; ++i) {
      for (const BareWing& w : wings) w.Push();
      world.Step(H, 8, 3);
    }
  }
  /// The largest distance between a body of the character and its copy, world units.
  double MaxPoseDifference() const {
    double most = 0;
    for (const auto& [engineBody, bareBody] : copy)
      most = std::max(most, static_cast<double>(b2Distance(engineBody->GetPosition(), bareBody->GetPosition())));
    return most;
  }
};

double Seconds(std::chrono::steady_clock::time_point from) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - from).count();
}

// Both from the same flying state, in turns (which goes first alternates), best of several
// rounds: the ratio is what the game's components and the engine cost on top of Box2D.
void BM_FlyingCharacterEngineToBox2DRatio(benchmark::State& state) {
  benchfolder::DataFolder data;  // the sounds are kept there
  content::AudioAssets();        // the sounds, made once, outside the timing
  engine::AudioClip::WaitUntilMade();
  double engineBest = 1e9, bareBest = 1e9, worst = 0, fallSpeed = 0;
  int bodies = 0, joints = 0, wings = 0, round = 0;
  for (auto _ : state) {
    FlyingCharacter w;
    w.FreshJoints();
    BareCharacter bare(w);
    bodies = static_cast<int>(bare.copy.size());
    joints = bare.joints;
    wings = static_cast<int>(bare.wings.size());
    const bool engineFirst = round++ % 2 == 0;
    for (int turn = 0; turn < 2; ++turn) {
      const auto t0 = std::chrono::steady_clock::now();
      if ((turn == 0) == engineFirst) {
        w.Run(STEPS);
        engineBest = std::min(engineBest, Seconds(t0));
      } else {
        bare.Run(STEPS);
        bareBest = std::min(bareBest, Seconds(t0));
      }
    }
    worst = std::max(worst, bare.MaxPoseDifference());
    fallSpeed = -PhysicsInternals::BodyOf(*w.character.torso->GetComponent<engine::RigidBody>())->GetLinearVelocity().y;
  }
  if (worst > POSE_TOLERANCE) {
    state.SkipWithError("the engine and the bare copy ended apart: they did not do the same work");
    return;
  }
  state.counters["engine_us_per_step"] = engineBest * 1e6 / STEPS;
  state.counters["box2d_us_per_step"] = bareBest * 1e6 / STEPS;
  state.counters["max_pose_diff"] = worst;
  state.counters["fall_speed"] = fallSpeed;
  state.counters["bodies"] = bodies;
  state.counters["joints"] = joints;
  state.counters["wings"] = wings;
  benchgoals::Ratio(state, engineBest / bareBest, GOAL);
}
// Rounds of the measure: 16, or RAGWING_BENCH_ROUNDS (ctest runs two, for the check and both turn orders).
int Rounds() {
  const char* set = std::getenv("RAGWING_BENCH_ROUNDS");
  const int n = set ? std::atoi(set) : 0;
  return n > 0 ? n : 16;
}
BENCHMARK(BM_FlyingCharacterEngineToBox2DRatio)->Iterations(Rounds())->Unit(benchmark::kMillisecond);

}  // namespace
