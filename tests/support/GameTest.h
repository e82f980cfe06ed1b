#pragma once
// Test fixture for game and content code: the headless runtime of EngineTest with every system
// the game runs on (physics, animators, input, silent audio), as the app builds it, and the online
// services as a fresh process has them: the local service in the test's data folder, the simulated
// advert network, nobody signed in.
#include "engine/anim/AnimatorSystem.h"
#include "engine/audio/AudioSystem.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "tests/support/EngineTest.h"

namespace testsupport {

/// Puts the online statics back as a fresh process has them: nobody signed in, no name.
void ResetOnlineState();

class GameTest : public EngineTest {
 protected:
  GameTest();
  ~GameTest() override;

  /// The systems stay those of the first runtime, so the runtime is not restarted.
  void RestartEngine(engine::EngineSettings settings) = delete;

  engine::PhysicsWorld& physics;
  engine::AnimatorSystem& animators;
  engine::InputSystem& input;
  engine::AudioSystem& audio;
};

}  // namespace testsupport
