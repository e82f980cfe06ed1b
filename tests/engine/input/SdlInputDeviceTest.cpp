// SDL events into Input, through SDL's own queue (dummy video driver, no display needed).
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

#include "engine/input/Input.h"
#include "engine/input/InputNames.h"
#include "engine/input/SdlInputDevice.h"

namespace {

using namespace engine;

// A table like the game's: arrows or WASD and the left stick or d-pad steer, Space or the south
// button jump, Escape or back cancel, Enter, south or start submit, the d-pad navigates.
InputBindings Steering() {
  InputBindings b;
  b.keyAxes = {
      {Key::Right, axis::HORIZONTAL, 1}, {Key::D, axis::HORIZONTAL, 1}, {Key::Left, axis::HORIZONTAL, -1},
      {Key::A, axis::HORIZONTAL, -1},    {Key::Up, axis::VERTICAL, 1},  {Key::W, axis::VERTICAL, 1},
      {Key::Down, axis::VERTICAL, -1},   {Key::S, axis::VERTICAL, -1},  {Key::Space, axis::JUMP, 1},
  };
  // The d-pad is listed here and in buttonPresses: holding it steers an axis, and going down also
  // gives a one-frame navigation press.
  b.buttonAxes = {{PadButton::DpadRight, axis::HORIZONTAL, 1},
                  {PadButton::DpadLeft, axis::HORIZONTAL, -1},
                  {PadButton::DpadUp, axis::VERTICAL, 1},
                  {PadButton::DpadDown, axis::VERTICAL, -1},
                  {PadButton::South, axis::JUMP, 1}};
  // No sign is given for sticks. SDL's vertical stick axis grows downwards, and the device turns
  // it so that up is positive.
  b.stickAxes = {{PadAxis::LeftX, axis::HORIZONTAL}, {PadAxis::LeftY, axis::VERTICAL}};
  b.keyPresses = {{Key::Escape, button::CANCEL}, {Key::Enter, button::SUBMIT}, {Key::Space, button::JUMP}};
  // South appears twice, since one physical button may trigger several named ones.
  b.buttonPresses = {{PadButton::South, button::JUMP},
                     {PadButton::South, button::SUBMIT},
                     {PadButton::Back, button::CANCEL},
                     {PadButton::Start, button::SUBMIT},
                     {PadButton::DpadLeft, button::NAVIGATE_LEFT},
                     {PadButton::DpadRight, button::NAVIGATE_RIGHT},
                     {PadButton::DpadUp, button::NAVIGATE_UP},
                     {PadButton::DpadDown, button::NAVIGATE_DOWN}};
  return b;
}

// Tests queue hand-made SDL events with Key, Pad or Push, call Frame to have the device read them,
// and then look at Input. No engine or InputSystem takes part, so Frame stands in for the engine's
// own frame.
class SdlInputDeviceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The last argument keeps a driver already chosen in the environment. This has to come before
    // SDL_Init, which reads the variable.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    // Skipping returns from SetUp with window and device still null. TearDown runs all the same,
    // hence its check on window.
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) GTEST_SKIP() << "no SDL video: " << SDL_GetError();
    // The pointer test relies on this 200 by 100 size to turn finger fractions into pixels and to
    // flip y.
    window = SDL_CreateWindow("t", 0, 0, 200, 100, SDL_WINDOW_HIDDEN);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    Use(Steering());
  }
  /// A device with this table, past the window's own events.
  void Use(InputBindings bindings) {
    // Destroys the old device first; the assignment alone would construct the new one while the
    // old one still exists.
    device.reset();
    device = std::make_unique<SdlInputDevice>(std::move(bindings));
    // Creating the window queues events of its own. Polling takes them off the queue and Reset
    // drops whatever they left in Input.
    device->Poll();
    Input::Reset();
  }
  void TearDown() override {
    // The device goes before the window and before SDL shuts down, so it never outlives the
    // library it reads from.
    device.reset();
    if (window) SDL_DestroyWindow(window);
    SDL_Quit();
    Input::Reset();
  }
  // SDL copies the event, so a local is fine. It returns 1 when queued, 0 when filtered out and a
  // negative number on error, so a filtered event fails the test too.
  void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
  void Key(SDL_Keycode k, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = k;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    Push(e);
  }
  void Pad(Uint32 type, SDL_JoystickID which, Uint8 what, Sint16 value = 0) {
    SDL_Event e{};
    e.type = type;
    // SDL_Event is a union in which caxis and cbutton share memory, so only the member that
    // matches the type is filled in. The value counts for axis motion alone.
    if (type == SDL_CONTROLLERAXISMOTION) {
      e.caxis.which = which;
      e.caxis.axis = what;
      e.caxis.value = value;
    } else {
      e.cbutton.which = which;
      e.cbutton.button = what;
    }
    Push(e);
  }
  void Frame() {
    // Comes before Poll because it clears the last frame's input; the other way round, what Poll
    // had just pushed would be lost before the test reads it.
    Input::NewFrame();
    device->Poll();
  }

  SDL_Window* window = nullptr;
  std::unique_ptr<SdlInputDevice> device;
};

TEST_F(SdlInputDeviceTest, KeysDriveTheAxesAndButtons) {
  Key(SDLK_RIGHT, true);
  Key(SDLK_w, true);
  Key(SDLK_SPACE, true);
  Key(SDLK_ESCAPE, true);
  Frame();
  EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 1);
  EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 1);
  EXPECT_FLOAT_EQ(Input::GetAxis("Jump"), 1);
  EXPECT_TRUE(Input::GetButtonDown("Cancel"));
  EXPECT_TRUE(Input::GetButtonDown("Jump"));
  EXPECT_TRUE(Input::GetKeyDown(Key::Space));
  // Right is still held from the first frame, so the axis is 1 - 1 = 0.
  Key(SDLK_a, true);  // left and right together cancel out
  Key(SDLK_SPACE, false);
  Frame();
  EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0);
  EXPECT_FLOAT_EQ(Input::GetAxis("Jump"), 0);
  EXPECT_FALSE(Input::GetButtonDown("Cancel"));
  Key(SDLK_RIGHT, false);
  // No table entry names this key, and Escape is still down from the first frame, yet it gives a
  // fresh Cancel press.
  Key(SDLK_AC_BACK, true);  // a phone's back key
  Frame();
  EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), -1);
  EXPECT_TRUE(Input::GetButtonDown("Cancel"));

  Input::SetAxis("Vertical", 0.5f);  // set by a script or a test: kept while no key changes it
  // W is still down, but no event changes it, so the device leaves the axis alone instead of
  // writing 1 again.
  Frame();
  EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 0.5f);
}

TEST_F(SdlInputDeviceTest, ControllersGiveTheLeftStickTheSouthButtonAndBackAsCancel) {
  // About half of the 32767 maximum, and reported as about 0.5: a value beyond the dead zone is
  // passed on without being rescaled.
  Pad(SDL_CONTROLLERAXISMOTION, 7, SDL_CONTROLLER_AXIS_LEFTX, 16384);
  // The negative end reaches one step further than the positive one. Dividing by 32767 alone would
  // give 1.00003, so the expected exact 1 also checks the range.
  Pad(SDL_CONTROLLERAXISMOTION, 7, SDL_CONTROLLER_AXIS_LEFTY, -32768);  // pushed up
  Pad(SDL_CONTROLLERBUTTONDOWN, 7, SDL_CONTROLLER_BUTTON_A);
  Pad(SDL_CONTROLLERBUTTONDOWN, 7, SDL_CONTROLLER_BUTTON_BACK);
  Frame();
  EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.5f, 1e-3);
  EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 1);
  EXPECT_FLOAT_EQ(Input::GetAxis("Jump"), 1);
  EXPECT_TRUE(Input::GetButtonDown("Cancel"));
  Pad(SDL_CONTROLLERAXISMOTION, 7, SDL_CONTROLLER_AXIS_LEFTX, 3000);  // inside the dead zone
  Pad(SDL_CONTROLLERBUTTONUP, 7, SDL_CONTROLLER_BUTTON_A);
  Frame();
  EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0);
  EXPECT_FLOAT_EQ(Input::GetAxis("Jump"), 0);
  Key(SDLK_LEFT, true);  // the keyboard wins while held
  Frame();
  EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), -1);
  Key(SDLK_LEFT, false);
  Pad(SDL_CONTROLLERBUTTONDOWN, 7, SDL_CONTROLLER_BUTTON_DPAD_RIGHT);  // a held d-pad wins over the stick
  // The stick asks for -1 and the d-pad for 1. The result has to be 1, not their sum of 0.
  Pad(SDL_CONTROLLERAXISMOTION, 7, SDL_CONTROLLER_AXIS_LEFTX, -32768);
  Frame();
  EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 1);
  EXPECT_TRUE(Input::GetButtonDown("NavigateRight"));
  Frame();
  EXPECT_FALSE(Input::GetButtonDown("NavigateRight")) << "a held button presses once";
}

TEST_F(SdlInputDeviceTest, AKeyOrButtonTappedWithinOneFrameHoldsItsAxisForThatFrame) {
  struct Case {
    const char* name;
    std::function<void(bool)> press;
  };
  const Case cases[] = {
      {"space", [this](bool down) { Key(SDLK_SPACE, down); }},
      {"south button",
       [this](bool down) { Pad(down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP, 4, SDL_CONTROLLER_BUTTON_A); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Both events are queued before one poll. A device that looked only at the final state would
    // miss the tap altogether.
    c.press(true);
    c.press(false);
    Frame();
    EXPECT_FLOAT_EQ(Input::GetAxis("Jump"), 1);
    EXPECT_TRUE(Input::GetButtonDown("Jump"));
    // Nothing is queued for this frame, so the device must let go of the axis by itself, one poll
    // after the tap.
    Frame();
    EXPECT_FLOAT_EQ(Input::GetAxis("Jump"), 0);
    EXPECT_FALSE(Input::GetButtonDown("Jump"));
  }
}

TEST_F(SdlInputDeviceTest, HoldsFromBeforeASceneLoadLetGoOfTheirAxesAtOnceUntilPressedAgain) {
  Key(SDLK_RIGHT, true);
  Pad(SDL_CONTROLLERBUTTONDOWN, 4, SDL_CONTROLLER_BUTTON_A);
  Pad(SDL_CONTROLLERAXISMOTION, 4, SDL_CONTROLLER_AXIS_LEFTY, 32767);  // the stick held down
  Frame();
  ASSERT_FLOAT_EQ(Input::GetAxis("Jump"), 1);
  // Input and the device each remember holds of their own, so both are told. The axes are read
  // before another Frame because they have to drop at once.
  Input::ForgetHeld();
  device->ForgetHeld();
  EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0);
  EXPECT_FLOAT_EQ(Input::GetAxis("Jump"), 0);
  EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), -1) << "a stick's deflection is no press: it goes on";
  Frame();
  EXPECT_FLOAT_EQ(Input::GetAxis("Jump"), 0) << "still held, still silent";
  // The release gets a frame of its own; only after it do the same key and button count again.
  Key(SDLK_RIGHT, false);
  Pad(SDL_CONTROLLERBUTTONUP, 4, SDL_CONTROLLER_BUTTON_A);
  Frame();
  Key(SDLK_RIGHT, true);
  Pad(SDL_CONTROLLERBUTTONDOWN, 4, SDL_CONTROLLER_BUTTON_A);
  Frame();
  EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 1);
  EXPECT_FLOAT_EQ(Input::GetAxis("Jump"), 1);
  EXPECT_TRUE(Input::GetButtonDown("Jump"));
}

TEST_F(SdlInputDeviceTest, TheTableDecidesWhichAxesAndButtonsKeysAndControllersDrive) {
  InputBindings b;
  // The third value is what the axis takes while the key is held, so S gives -0.5 and not a full
  // -1.
  b.keyAxes = {{Key::W, "Throttle", 1}, {Key::S, "Throttle", -0.5f}};
  b.keyPresses = {{Key::Tab, "Pause"}};
  b.buttonPresses = {{PadButton::North, "Pause"}};
  b.stickAxes = {{PadAxis::LeftY, "Throttle"}};
  b.stickDeadZone = 0.6f;
  // Replaces the device that SetUp made with the steering table.
  Use(b);
  Key(SDLK_s, true);
  Key(SDLK_TAB, true);
  // This table has no entry for Space, so neither the Jump axis nor the Jump button may react.
  Key(SDLK_SPACE, true);
  Frame();
  EXPECT_FLOAT_EQ(Input::GetAxis("Throttle"), -0.5f);
  EXPECT_TRUE(Input::GetButtonDown("Pause"));
  EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 0) << "axes the table does not name are left alone";
  EXPECT_FLOAT_EQ(Input::GetAxis("Jump"), 0);
  EXPECT_FALSE(Input::GetButtonDown("Jump"));
  Key(SDLK_s, false);
  // 16384 / 32768 = 0.5 is below the 0.6 set above, so once S is released the axis falls to 0.
  Pad(SDL_CONTROLLERAXISMOTION, 3, SDL_CONTROLLER_AXIS_LEFTY, -16384);  // half up: inside this dead zone
  // Tab is still held from the frame before, but a second input bound to the same name gives a
  // press of its own.
  Pad(SDL_CONTROLLERBUTTONDOWN, 3, SDL_CONTROLLER_BUTTON_Y);
  Frame();
  EXPECT_FLOAT_EQ(Input::GetAxis("Throttle"), 0);
  EXPECT_TRUE(Input::GetButtonDown("Pause"));
  // Full deflection is beyond the dead zone and arrives as a whole 1.
  Pad(SDL_CONTROLLERAXISMOTION, 3, SDL_CONTROLLER_AXIS_LEFTY, -32768);
  Frame();
  EXPECT_FLOAT_EQ(Input::GetAxis("Throttle"), 1);
}

TEST_F(SdlInputDeviceTest, MouseAndFingersBecomePointersInScreenPixelsFromTheBottomLeft) {
  const Uint32 id = SDL_GetWindowID(window);
  SDL_Event e{};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.windowID = id;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = 20;
  e.button.y = 30;
  Push(e);
  for (int x : {21, 22, 25}) {
    SDL_Event m{};
    m.type = SDL_MOUSEMOTION;
    m.motion.windowID = id;
    m.motion.x = x;
    m.motion.y = 30;
    Push(m);
  }
  auto finger = [&](Uint32 type, SDL_FingerID f, float x, float y) {
    SDL_Event t{};
    t.type = type;
    t.tfinger.fingerId = f;
    t.tfinger.windowID = id;
    // SDL gives finger positions as fractions of the window from its top left, unlike the mouse,
    // which is in pixels.
    t.tfinger.x = x;
    t.tfinger.y = y;
    Push(t);
  };
  finger(SDL_FINGERDOWN, 555, 0.5f, 0.25f);
  finger(SDL_FINGERDOWN, 777, 0.1f, 0.9f);
  Frame();
  const auto& p = Input::PointerEvents();
  // One mouse press, one move left of three, and two finger presses.
  ASSERT_EQ(p.size(), 4u);
  EXPECT_EQ(p[0].phase, PointerPhase::Down);
  EXPECT_EQ(p[0].pointerId, 0);
  // y is flipped against the window height: 100 - 30 = 70.
  EXPECT_EQ(p[0].position, (Vec2{20, 70}));
  EXPECT_EQ(p[1].phase, PointerPhase::Move);  // three moves, the last kept
  EXPECT_EQ(p[1].position, (Vec2{25, 70}));
  EXPECT_EQ(p[2].pointerId, 1);
  // 0.5 * 200 = 100 across, and (1 - 0.25) * 100 = 75 up.
  EXPECT_EQ(p[2].position, (Vec2{100, 75}));
  // The mouse is pointer 0 and fingers are numbered from 1 as they land, so SDL's own ids 555 and
  // 777 become 1 and 2.
  EXPECT_EQ(p[3].pointerId, 2);
  // 0.1 and 0.9 have no exact float value, so a small tolerance is needed here.
  EXPECT_NEAR(p[3].position.x, 20, 1e-4);
  EXPECT_NEAR(p[3].position.y, 10, 1e-4);

  finger(SDL_FINGERUP, 555, 0.5f, 0.25f);
  // The release is ahead of it in the queue, so number 1 is free within the same poll, while
  // finger 777 keeps 2.
  finger(SDL_FINGERDOWN, 888, 0.5f, 0.5f);  // takes the freed number
  Frame();
  ASSERT_EQ(Input::PointerEvents().size(), 2u);
  EXPECT_EQ(Input::PointerEvents()[0].phase, PointerPhase::Up);
  EXPECT_EQ(Input::PointerEvents()[0].pointerId, 1);
  EXPECT_EQ(Input::PointerEvents()[1].pointerId, 1);
}

TEST_F(SdlInputDeviceTest, TextAndApplicationEvents) {
  std::vector<AppEvent> seen;
  // The handler refers to a local vector and Input's list is static, so it is removed at the end,
  // before the vector is gone.
  auto h = Input::AppEvents().Add([&](AppEvent a) { seen.push_back(a); });
  Input::SetTextInputActive(true);
  // The switch is only a request in Input; the device passes it to SDL when polled, so SDL is
  // asked after a frame.
  Frame();
  EXPECT_TRUE(SDL_IsTextInputActive());
  SDL_Event t{};
  t.type = SDL_TEXTINPUT;
  // The event holds its text in a fixed array, so sizeof is the array's size and the copy is cut
  // to fit and terminated.
  SDL_strlcpy(t.text.text, "\xC3\xB1o", sizeof t.text.text);
  Push(t);
  SDL_Event q{};
  q.type = SDL_QUIT;
  Push(q);
  SDL_Event b{};
  b.type = SDL_APP_DIDENTERBACKGROUND;
  Push(b);
  Frame();
  EXPECT_EQ(Input::TypedText(), "\xC3\xB1o");
  // Application events reach the handler in queue order, and the typed text is not among them.
  EXPECT_EQ(seen, (std::vector<AppEvent>{AppEvent::QuitRequested, AppEvent::EnteredBackground}));
  Input::SetTextInputActive(false);
  Frame();
  EXPECT_FALSE(SDL_IsTextInputActive());
  Input::AppEvents().Remove(h);
}

}  // namespace
