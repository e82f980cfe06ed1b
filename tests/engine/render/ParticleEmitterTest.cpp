// Particle emission over time and distance, lifetimes, and what happens when the emitter goes off.
#include <gtest/gtest.h>

#include "engine/render/ParticleEmitter.h"
#include "tests/support/EngineTest.h"

namespace {

class ParticleEmitterTest : public testsupport::EngineTest {
 protected:
  engine::ParticleEmitter& Emitter(float rate, float perUnit, float lifetime) {
    auto& o = EmptyScene().CreateObject("Smoke");
    auto& e = o.AddComponent<engine::ParticleEmitter>();
    e.rateOverTime = rate;
    e.rateOverDistance = perUnit;
    e.settings.lifetime = lifetime;
    e.settings.startSpeed = 0;
    return e;
  }
};

TEST_F(ParticleEmitterTest, EmitsPerSecondAndPerUnitTravelledAndParticlesDieOnTime) {
  auto& e = Emitter(10, 0, 1);
  Frames(1, 0);  // start
  Frames(5, 0.1f);
  EXPECT_EQ(e.ParticleCount(), 5);
  Frames(20, 0.1f);
  EXPECT_EQ(e.ParticleCount(), 10);  // steady state: 10 per second living 1 second
  e.Stop();
  Frames(10, 0.1f);
  EXPECT_EQ(e.ParticleCount(), 0);

  e.rateOverTime = 0;
  e.rateOverDistance = 4;
  e.Play();
  for (int i = 0; i < 5; ++i) {
    e.transform().SetPosition({0.5f * (i + 1), 0, 0});
    Frames(1, 0.01f);
  }
  EXPECT_EQ(e.ParticleCount(), 10);  // 2.5 units at 4 per unit
  // They stay where they were emitted (world space), spread along the path.
  float minX = 1e9f, maxX = -1e9f;
  for (auto& p : e.Particles()) {
    minX = std::min(minX, p.position.x);
    maxX = std::max(maxX, p.position.x);
  }
  EXPECT_NEAR(minX, 0.25f, 1e-4f);
  EXPECT_NEAR(maxX, 2.5f, 1e-4f);
}

TEST_F(ParticleEmitterTest, SwitchedOffEmitterStopsAndItsParticlesFinish) {
  auto& e = Emitter(20, 0, 1);
  e.settings.startSpeed = 2;
  e.settings.direction = {1, 0};
  e.settings.spreadAngle = 0;
  Frames(1, 0);
  Frames(10, 0.05f);  // 10 particles, the oldest 0.45 s old
  ASSERT_EQ(e.ParticleCount(), 10);
  auto& scene = *E().Scenes().ActiveScene();
  e.gameObject().SetActive(false);
  EXPECT_FALSE(e.IsEmitting());
  EXPECT_EQ(e.ParticleCount(), 0);
  auto* rest = scene.Find("Smoke (particles)");
  ASSERT_NE(rest, nullptr);
  auto* remnant = rest->GetComponent<engine::ParticleRemnant>();
  ASSERT_NE(remnant, nullptr);
  EXPECT_EQ(remnant->ParticleCount(), 10);
  Frames(11, 0.05f);  // the oldest ones die first; none is added
  EXPECT_LT(remnant->ParticleCount(), 10);
  EXPECT_GT(remnant->ParticleCount(), 0);
  Frames(12, 0.05f);
  EXPECT_EQ(scene.Find("Smoke (particles)"), nullptr);  // the remnant removed itself

  // Destroying an emitter takes its particles with it: nothing is left behind.
  e.gameObject().SetActive(true);
  Frames(5, 0.05f);
  engine::Destroy(e.gameObject());
  Frames(1, 0.05f);
  EXPECT_EQ(scene.Find("Smoke (particles)"), nullptr);
}

TEST(LifetimeCurve, InterpolatesBetweenKeysAndHoldsTheEnds) {
  engine::LifetimeCurve c{{{0.0f, 1.0f}, {0.5f, 2.0f}, {1.0f, 0.0f}}};
  EXPECT_FLOAT_EQ(c.Evaluate(-1), 1);
  EXPECT_FLOAT_EQ(c.Evaluate(0.25f), 1.5f);
  EXPECT_FLOAT_EQ(c.Evaluate(0.75f), 1.0f);
  EXPECT_FLOAT_EQ(c.Evaluate(2), 0);
  EXPECT_FLOAT_EQ(engine::LifetimeCurve{}.Evaluate(0.3f), 1);
}

}  // namespace
