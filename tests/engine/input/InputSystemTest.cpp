// The input system: per-frame input is seen by the frame it was pushed before, then cleared.
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/input/InputDevice.h"
#include "engine/input/InputSystem.h"
#include "tests/support/EngineTest.h"

namespace {

using namespace engine;

struct Seen : Component {
  std::size_t pointers = 0;
  bool cancel = false, space = false;
  std::string text;
  void OnFrame() override {
    pointers = Input::PointerEvents().size();
    cancel = Input::GetButtonDown("Cancel");
    space = Input::GetKeyDown(Key::Space);
    text = Input::TypedText();
  }
};

struct FakeDevice : InputDevice {
  int polls = 0;
  void Poll() override {
    ++polls;
    Input::PushPointer({PointerPhase::Down, 1, {3, 4}});
  }
};

class InputSystemTest : public testsupport::EngineTest {
 protected:
  InputSystemTest() { Input::Reset(); }
  ~InputSystemTest() override { Input::Reset(); }
  InputSystem input{E()};
};

TEST_F(InputSystemTest, WhatIsPushedBeforeAFrameIsSeenByItAndGoneAfter) {
  auto& seen = EmptyScene().CreateObject("Seen").AddComponent<Seen>();
  Input::PushPointer({PointerPhase::Down, 0, {10, 20}});
  Input::MovePointer(0, {11, 20});
  Input::MovePointer(0, {12, 21});  // one move kept per frame
  Input::PressButton("Cancel");
  Input::SetKey(Key::Space, true);
  Input::PushText("h\xC3\xA9");
  Frames(1);
  EXPECT_EQ(seen.pointers, 2u);
  EXPECT_TRUE(seen.cancel);
  EXPECT_TRUE(seen.space);
  EXPECT_EQ(seen.text, "h\xC3\xA9");
  Frames(1);
  EXPECT_EQ(seen.pointers, 0u);
  EXPECT_FALSE(seen.cancel);
  EXPECT_FALSE(seen.space);
  EXPECT_TRUE(Input::GetKey(Key::Space));  // still held
  EXPECT_EQ(seen.text, "");
}

TEST_F(InputSystemTest, TheDeviceIsPolledAtTheStartOfEachFrame) {
  auto& seen = EmptyScene().CreateObject("Seen").AddComponent<Seen>();
  FakeDevice device;
  input.SetDevice(&device);
  Frames(3);
  EXPECT_EQ(device.polls, 3);
  EXPECT_EQ(seen.pointers, 1u);
  input.SetDevice(nullptr);
}

}  // namespace
