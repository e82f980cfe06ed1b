#include "tests/support/GameTest.h"

namespace testsupport {

GameTest::GameTest()
    : EngineTest(engine::RuntimeDef{}),
      physics(Runtime().physics()),
      animators(Runtime().animators()),
      input(Runtime().input()),
      audio(Runtime().audio()) {}

}  // namespace testsupport
