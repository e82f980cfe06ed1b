// Cost of the engine's physics step against Box2D's own b2World::Step on an identical world:
// two ragdolls of 12 bodies (11 hinges, 10 springs each) falling onto a chain ground, 1,000 steps.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "bench/BenchGoals.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/EdgeCollider.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SpringJoint.h"
#include "engine/runtime/Runtime.h"

namespace {

constexpr int STEPS = 1000;
constexpr float H = 0.02f;
constexpr int RAGDOLLS = 2;
constexpr double POSE_TOLERANCE = 1e-4;  // world units, after 1,000 steps

struct Part {
  float x, y, w, h;  // centre and size, relative to the ragdoll's origin
  int parent;        // hinged to this part (-1: none)
  float jx, jy;      // the hinge's world point, relative to the origin
};
// pelvis, torso, neck, head, arms (upper, lower, hand) on both sides, thighs, shins.
const Part PARTS[12] = {
    {0, 0, 0.5f, 0.3f, -1, 0, 0},          {0, 0.5f, 0.5f, 0.7f, 0, 0, 0.15f},
    {0, 0.95f, 0.15f, 0.2f, 1, 0, 0.85f},  {0, 1.25f, 0.4f, 0.4f, 2, 0, 1.05f},
    {-0.45f, 0.7f, 0.4f, 0.15f, 1, -0.25f, 0.7f}, {-0.85f, 0.7f, 0.4f, 0.12f, 4, -0.65f, 0.7f},
    {0.45f, 0.7f, 0.4f, 0.15f, 1, 0.25f, 0.7f},   {0.85f, 0.7f, 0.4f, 0.12f, 6, 0.65f, 0.7f},
    {-0.15f, -0.4f, 0.18f, 0.5f, 0, -0.15f, -0.15f}, {-0.15f, -0.9f, 0.15f, 0.5f, 8, -0.15f, -0.65f},
    {0.15f, -0.4f, 0.18f, 0.5f, 0, 0.15f, -0.15f},   {0.15f, -0.9f, 0.15f, 0.5f, 10, 0.15f, -0.65f},
};
// Springs between parts that are not hinged together (on the later part, to the earlier one).
const int SPRINGS[10][2] = {{3, 1}, {5, 1}, {7, 1}, {9, 0}, {11, 0}, {5, 3}, {7, 3}, {11, 9}, {7, 5}, {4, 0}};
constexpr float SPRING_HZ = 4, SPRING_DAMPING = 0.3f, HINGE_LIMIT = 45;

engine::Vec2 Origin(int ragdoll) { return {ragdoll * 4.0f - 2, 3.0f + ragdoll}; }

std::vector<engine::Vec2> GroundPoints() {
  std::vector<engine::Vec2> p;
  for (int i = -20; i <= 20; ++i) p.push_back({float(i), 0.3f * std::sin(i * 0.7f)});
  return p;
}

// --- the engine's world ---
engine::RuntimeDef PhysicsOnly() {
  engine::RuntimeDef def = engine::RuntimeDef::EngineOnly();
  def.physics = true;
  return def;
}

struct EngineWorld {
  engine::Runtime runtime{PhysicsOnly()};
  engine::Engine& engine = runtime.engine();
  engine::PhysicsWorld& physics = runtime.physics();
  std::vector<engine::RigidBody*> bodies;

  EngineWorld() {
    engine::Log::SetStderr(false);
    engine.Scenes().Register(0, "Bench", [this](engine::Scene& s) { Build(s); });
    engine.Scenes().LoadSceneNow("Bench", engine::LoadSceneMode::Single);
  }
  void Build(engine::Scene& s) {
    engine::EdgeColliderDef ground;
    ground.points = GroundPoints();
    s.CreateObject("Ground").AddComponent<engine::EdgeCollider>(ground);
    for (int r = 0; r < RAGDOLLS; ++r) {
      std::vector<engine::RigidBody*> parts;
      for (int i = 0; i < 12; ++i) {
        const Part& p = PARTS[i];
        auto& o = s.CreateObject("Part");
        o.transform().SetPosition({Origin(r) + engine::Vec2{p.x, p.y}, 0});
        auto& rb = o.AddComponent<engine::RigidBody>();
        engine::BoxColliderDef bd;
        bd.size = {p.w, p.h};
        o.AddComponent<engine::BoxCollider>(bd);
        if (p.parent >= 0) {
          engine::HingeJointDef hd;
          hd.connectedBody = parts[p.parent];
          hd.anchor = {p.jx - p.x, p.jy - p.y};
          hd.useLimits = true;
          hd.lowerAngle = -HINGE_LIMIT;
          hd.upperAngle = HINGE_LIMIT;
          o.AddComponent<engine::HingeJoint>(hd);
        }
        for (auto& sp : SPRINGS)
          if (sp[0] == i) {
            engine::SpringJointDef sd;
            sd.connectedBody = parts[sp[1]];
            sd.frequency = SPRING_HZ;
            sd.dampingRatio = SPRING_DAMPING;
            o.AddComponent<engine::SpringJoint>(sd);
          }
        parts.push_back(&rb);
        bodies.push_back(&rb);
      }
    }
  }
  void Run(int steps) {
    for (int i = 0; i < steps; ++i) engine.Frame(H);  // one frame, one step
  }
};

// --- the same world made directly with Box2D ---
struct RawWorld {
  b2World world{b2Vec2(0, -9.81f)};
  std::vector<b2Body*> bodies;

  RawWorld() {
    b2BodyDef groundDef;
    world.CreateBody(&groundDef);  // the engine keeps an empty static body first
    b2Body* ground = world.CreateBody(&groundDef);
    std::vector<b2Vec2> v;
    for (auto p : GroundPoints()) v.push_back({p.x, p.y});
    for (int pass = 0; pass < 2; ++pass) {  // two-sided: one chain each way
      if (pass == 1) std::reverse(v.begin(), v.end());
      b2ChainShape chain;
      chain.CreateChain(v.data(), int32(v.size()), v[0] + (v[0] - v[1]), v.back() + (v.back() - v[v.size() - 2]));
      b2FixtureDef fd;
      fd.shape = &chain;
      fd.friction = 0.4f;
      fd.density = 1;
      ground->CreateFixture(&fd);
    }
    for (int r = 0; r < RAGDOLLS; ++r) {
      std::vector<b2Body*> parts;
      for (int i = 0; i < 12; ++i) {
        const Part& p = PARTS[i];
        engine::Vec2 at = Origin(r) + engine::Vec2{p.x, p.y};
        b2BodyDef bd;
        bd.type = b2_dynamicBody;
        bd.position.Set(at.x, at.y);
        bd.angularDamping = 0.05f;
        b2Body* b = world.CreateBody(&bd);
        b2PolygonShape box;
        box.SetAsBox(p.w / 2, p.h / 2);
        b2FixtureDef fd;
        fd.shape = &box;
        fd.friction = 0.4f;
        fd.density = 1;
        b->CreateFixture(&fd);
        b2MassData md;  // 1 kg spread over the box
        b->GetMassData(&md);
        float centred = md.I - md.mass * b2Dot(md.center, md.center);
        float inertia = centred * (1 / md.mass);
        md.mass = 1;
        md.I = inertia + b2Dot(md.center, md.center);
        b->SetMassData(&md);
        // Anchors worked out as the engine does, to the last bit: the run is chaotic.
        if (p.parent >= 0) {
          engine::Vec2 worldAnchor = engine::Vec2{p.jx - p.x, p.jy - p.y} + at;
          b2Body* parent = parts[p.parent];
          b2RevoluteJointDef jd;
          jd.bodyA = parent;
          jd.bodyB = b;
          jd.localAnchorA = b2Vec2(worldAnchor.x, worldAnchor.y) - parent->GetPosition();
          jd.localAnchorB.Set(p.jx - p.x, p.jy - p.y);
          jd.enableLimit = true;
          jd.lowerAngle = -HINGE_LIMIT * engine::DEG2RAD;
          jd.upperAngle = HINGE_LIMIT * engine::DEG2RAD;
          world.CreateJoint(&jd);
        }
        for (auto& sp : SPRINGS)
          if (sp[0] == i) {
            b2Body* other = parts[sp[1]];
            b2DistanceJointDef jd;
            jd.bodyA = b;
            jd.bodyB = other;
            jd.length = engine::Vec2::Distance({at.x, at.y}, {other->GetPosition().x, other->GetPosition().y});
            jd.minLength = 0;
            jd.maxLength = 100000;
            b2LinearStiffness(jd.stiffness, jd.damping, SPRING_HZ, SPRING_DAMPING, b, other);
            world.CreateJoint(&jd);
          }
        parts.push_back(b);
        bodies.push_back(b);
      }
    }
  }
  void Run(int steps) {
    for (int i = 0; i < steps; ++i) world.Step(H, 8, 3);
  }
};

template <class World>
double SecondsFor1000Steps() {
  World w;
  auto t0 = std::chrono::steady_clock::now();
  w.Run(STEPS);
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

template <class World>
void RunSteps(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto w = std::make_unique<World>();
    state.ResumeTiming();
    w->Run(STEPS);
    state.PauseTiming();
    w.reset();
    state.ResumeTiming();
  }
  state.counters["us_per_step"] =
      benchmark::Counter(1e6 / STEPS * state.iterations(), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_RagdollsEngineStep(benchmark::State& state) { RunSteps<EngineWorld>(state); }
BENCHMARK(BM_RagdollsEngineStep)->Unit(benchmark::kMillisecond);

void BM_RagdollsBox2DStep(benchmark::State& state) { RunSteps<RawWorld>(state); }
BENCHMARK(BM_RagdollsBox2DStep)->Unit(benchmark::kMillisecond);

// Both, alternately, best of several rounds; the ratio's goal is at most 1.15. The two worlds must
// really be the same: after the run every body is where its copy is (the run is chaotic, so
// anything but the same work parts them at once), or the benchmark fails.
void BM_RagdollsEngineToBox2DRatio(benchmark::State& state) {
  double engineBest = 1e9, rawBest = 1e9;
  for (auto _ : state) {
    engineBest = std::min(engineBest, SecondsFor1000Steps<EngineWorld>());
    rawBest = std::min(rawBest, SecondsFor1000Steps<RawWorld>());
  }
  EngineWorld e;
  RawWorld r;
  e.Run(STEPS);
  r.Run(STEPS);
  double diff = 0;
  for (std::size_t i = 0; i < r.bodies.size(); ++i) {
    engine::Vec2 a = e.bodies[i]->Position();
    b2Vec2 b = r.bodies[i]->GetPosition();
    diff = std::max(diff, double(std::hypot(a.x - b.x, a.y - b.y)));
  }
  if (diff > POSE_TOLERANCE) {
    state.SkipWithError("the engine's world and the bare one ended apart: they did not do the same work");
    return;
  }
  state.counters["engine_ms"] = engineBest * 1e3;
  state.counters["box2d_ms"] = rawBest * 1e3;
  state.counters["max_pose_diff"] = diff;
  benchgoals::Ratio(state, engineBest / rawBest, 1.15);
}
BENCHMARK(BM_RagdollsEngineToBox2DRatio)->Iterations(10)->Unit(benchmark::kMillisecond);

}  // namespace
