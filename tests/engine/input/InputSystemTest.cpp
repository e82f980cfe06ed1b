// The input system: per-frame input is seen by the frame it was pushed before, then cleared.
#include <gtest/gtest.h>

#include <vector>

#include "engine/input/Input.h"
#include "engine/input/InputDevice.h"
#include "engine/input/InputSystem.h"
#include "tests/support/EngineTest.h"

namespace {

using namespace engine;

// Pushes raw input into the static Input class, runs engine frames, and compares what components
// read in OnFrame with what was pushed. Presses, moves and text belong to one frame, while a held
// key lasts until its release. The InputSystem in the fixture ties this to the engine: it polls an
// optional device at each frame and silences old holds when a scene loads. Input is shared by all
// tests, so the fixture resets it on both sides of each one.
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
  int polls = 0, forgets = 0;
  void Poll() override {
    ++polls;
    // One press per poll, so the pointers a component sees in a frame tell how many polls reached
    // it.
    Input::PushPointer({PointerPhase::Down, 1, {3, 4}});
  }
  void ForgetHeld() override { ++forgets; }
};

// What one frame saw of the space key and of the pointers.
struct Frame {
  bool held, down;
  std::vector<PointerPhase> pointers;
};

struct Watcher : Component {
  std::vector<Frame> frames;
  void OnFrame() override {
    // The phases are copied because Input's own list does not outlast the frame.
    Frame f{Input::GetKey(Key::Space), Input::GetKeyDown(Key::Space), {}};
    for (const PointerEvent& e : Input::PointerEvents()) f.pointers.push_back(e.phase);
    frames.push_back(f);
  }
};

class InputSystemTest : public testsupport::EngineTest {
 protected:
  InputSystemTest() { Input::Reset(); }
  ~InputSystemTest() override { Input::Reset(); }
  // The base fixture is constructed first, so E() is usable here; the constructor's Reset runs
  // after this member exists.
  InputSystem input{E()};
};

TEST_F(InputSystemTest, WhatIsPushedBeforeAFrameIsSeenByItAndGoneAfter) {
  auto& seen = EmptyScene().CreateObject("Seen").AddComponent<Seen>();
  Input::PushPointer({PointerPhase::Down, 0, {10, 20}});
  Input::MovePointer(0, {11, 20});
  // Replaces the move before it, so the frame sees two events: the press and one move.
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
  // GetKey tells the state and GetKeyDown the change, so only the second goes quiet without a
  // release.
  EXPECT_TRUE(Input::GetKey(Key::Space));  // still held
  EXPECT_EQ(seen.text, "");
}

TEST_F(InputSystemTest, TheDeviceIsPolledAtTheStartOfEachFrame) {
  auto& seen = EmptyScene().CreateObject("Seen").AddComponent<Seen>();
  FakeDevice device;
  input.SetDevice(&device);
  Frames(3);
  EXPECT_EQ(device.polls, 3);
  // Three polls pushed three presses, but the last frame saw just its own.
  EXPECT_EQ(seen.pointers, 1u);
  // The device is a local and the system outlives it, so it is taken out before it goes away.
  input.SetDevice(nullptr);
}

TEST_F(InputSystemTest, APressAndReleaseBeforeAFrameStillGivesOneFrameDownAndTheReleaseTheNext) {
  using P = PointerPhase;
  auto& seen = EmptyScene().CreateObject("Watcher").AddComponent<Watcher>();
  Input::SetKey(Key::Space, true);
  // This release is put off until the next frame; applied at once, it would hide the press from
  // every component.
  Input::SetKey(Key::Space, false);
  Input::PushPointer({P::Down, 1, {5, 5}});
  Input::MovePointer(1, {6, 5});
  Input::PushPointer({P::Up, 1, {6, 5}});
  Input::MovePointer(1, {7, 5});  // what follows the release goes with it
  Frames(1);
  // A double click inside one frame: each press gets its frame.
  Input::PushPointer({P::Down, 0, {1, 1}});
  Input::PushPointer({P::Up, 0, {1, 1}});
  Input::PushPointer({P::Down, 0, {1, 1}});
  Input::PushPointer({P::Up, 0, {1, 1}});
  // One frame is not enough: the second press waits behind the first release, and its own release
  // needs a further frame. With the frame above, this makes four.
  Frames(3);
  ASSERT_EQ(seen.frames.size(), 4u);
  EXPECT_TRUE(seen.frames[0].held);
  EXPECT_TRUE(seen.frames[0].down);
  EXPECT_FALSE(seen.frames[1].held);
  EXPECT_FALSE(seen.frames[1].down);
  EXPECT_EQ(seen.frames[0].pointers, (std::vector<P>{P::Down, P::Move}));
  // Pointer 1's delayed release and the move after it come first, then pointer 0's first press,
  // whose release is put off in turn.
  EXPECT_EQ(seen.frames[1].pointers, (std::vector<P>{P::Up, P::Move, P::Down}));
  EXPECT_EQ(seen.frames[2].pointers, (std::vector<P>{P::Up, P::Down}));
  EXPECT_EQ(seen.frames[3].pointers, (std::vector<P>{P::Up}));

  // Down, up and down again in one frame is one press that is still held.
  Input::SetKey(Key::Space, true);
  // The press that follows cancels this release, so no gap is seen and the key stays held in the
  // second frame.
  Input::SetKey(Key::Space, false);
  Input::SetKey(Key::Space, true);
  Frames(2);
  EXPECT_TRUE(seen.frames[4].down);
  EXPECT_TRUE(seen.frames[5].held);
  EXPECT_FALSE(seen.frames[5].down);
}

TEST_F(InputSystemTest, WhatIsHeldWhenASceneLoadsStaysSilentInItUntilReleasedAndPressedAgain) {
  using P = PointerPhase;
  FakeDevice device;
  input.SetDevice(&device);
  E().Scenes().Register(1, "Next", [](Scene& s) { s.CreateObject("Watcher").AddComponent<Watcher>(); });
  Input::SetKey(Key::Space, true);
  Frames(1);
  // The load is carried out within the next frame, and the new scene's Watcher already records
  // that frame as frames[0].
  E().Scenes().LoadScene("Next");
  Input::SetKey(Key::Space, true);  // the key's auto-repeat while the load is under way
  Input::PressButton("Submit");
  Frames(1);
  EXPECT_EQ(device.forgets, 1) << "the device forgets its own holds";
  auto& seen = *E().Scenes().Find("Watcher")->GetComponent<Watcher>();
  Input::SetKey(Key::Space, true);
  Frames(1);
  Input::SetKey(Key::Space, false);
  Frames(1);
  Input::SetKey(Key::Space, true);
  Frames(1);
  ASSERT_EQ(seen.frames.size(), 4u);
  // The three silent frames are the loading frame, one with a repeated press, and the one with the
  // release. The repeat must not pass for a new press.
  for (int i = 0; i < 3; ++i) {
    EXPECT_FALSE(seen.frames[i].held) << i;
    EXPECT_FALSE(seen.frames[i].down) << i;
  }
  EXPECT_FALSE(Input::GetButtonDown("Submit"));
  EXPECT_TRUE(seen.frames[3].down) << "a fresh press counts";
  EXPECT_EQ(seen.frames[0].pointers, (std::vector<P>{})) << "the device's pointer of the loading frame is dropped";
  input.SetDevice(nullptr);

  // A finger held through a load: its moves and its release are not the new scene's.
  Input::Reset();
  Input::PushPointer({P::Down, 2, {1, 1}});
  Frames(1);
  // Called directly, without a scene load, to look at Input's part alone.
  Input::ForgetHeld();
  Input::MovePointer(2, {3, 3});
  Input::PushPointer({P::Up, 2, {3, 3}});
  // No frame has run since, so the move and the release were refused when pushed. The refused
  // release still ends the silence, which is why the next press is accepted.
  EXPECT_TRUE(Input::PointerEvents().empty());
  Input::PushPointer({P::Down, 2, {4, 4}});
  EXPECT_EQ(Input::PointerEvents().size(), 1u) << "its next press counts";
}

}  // namespace
