#include "tests/support/GameTest.h"

#include "engine/audio/SilentAudioDevice.h"
#include "engine/input/Input.h"

namespace testsupport {

GameTest::GameTest()
    : physics(E()), animators(E()), input(E()), audio(E(), std::make_unique<engine::SilentAudioDevice>()) {
  engine::Input::Reset();
}

GameTest::~GameTest() {
  // Scenes go before the systems their components live in.
  E().Scenes().UnloadAll();
  engine::Input::Reset();
}

}  // namespace testsupport
