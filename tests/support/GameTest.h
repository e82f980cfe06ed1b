#pragma once
// Test fixture for game and content code: the headless engine of EngineTest plus every engine
// system the game runs on (physics, animators, input, silent audio), as the app sets them up.
#include <memory>

#include "engine/anim/AnimatorSystem.h"
#include "engine/audio/AudioSystem.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "tests/support/EngineTest.h"

namespace testsupport {

class GameTest : public EngineTest {
 protected:
  GameTest();
  ~GameTest() override;

  engine::PhysicsWorld physics;
  engine::AnimatorSystem animators;
  engine::InputSystem input;
  engine::AudioSystem audio;
};

}  // namespace testsupport
