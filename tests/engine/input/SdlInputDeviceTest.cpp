// SDL events into Input, through SDL's own queue (dummy video driver, no display needed).
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <vector>

#include "engine/input/Input.h"
#include "engine/input/SdlInputDevice.h"

namespace {

using namespace engine;

class SdlInputDeviceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) GTEST_SKIP() << "no SDL video: " << SDL_GetError();
    window = SDL_CreateWindow("t", 0, 0, 200, 100, SDL_WINDOW_HIDDEN);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    device = std::make_unique<SdlInputDevice>();
    device->Poll();  // the window's own events
    Input::Reset();
  }
  void TearDown() override {
    device.reset();
    if (window) SDL_DestroyWindow(window);
    SDL_Quit();
    Input::Reset();
  }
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
  Key(SDLK_a, true);  // left and right together cancel out
  Key(SDLK_SPACE, false);
  Frame();
  EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0);
  EXPECT_FLOAT_EQ(Input::GetAxis("Jump"), 0);
  EXPECT_FALSE(Input::GetButtonDown("Cancel"));
  Key(SDLK_RIGHT, false);
  Key(SDLK_AC_BACK, true);  // a phone's back key
  Frame();
  EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), -1);
  EXPECT_TRUE(Input::GetButtonDown("Cancel"));

  Input::SetAxis("Vertical", 0.5f);  // set by a script or a test: kept while no key changes it
  Frame();
  EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 0.5f);
}

TEST_F(SdlInputDeviceTest, ControllersGiveTheLeftStickTheSouthButtonAndBackAsCancel) {
  Pad(SDL_CONTROLLERAXISMOTION, 7, SDL_CONTROLLER_AXIS_LEFTX, 16384);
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
    t.tfinger.x = x;
    t.tfinger.y = y;
    Push(t);
  };
  finger(SDL_FINGERDOWN, 555, 0.5f, 0.25f);
  finger(SDL_FINGERDOWN, 777, 0.1f, 0.9f);
  Frame();
  const auto& p = Input::PointerEvents();
  ASSERT_EQ(p.size(), 4u);
  EXPECT_EQ(p[0].phase, PointerPhase::Down);
  EXPECT_EQ(p[0].pointerId, 0);
  EXPECT_EQ(p[0].position, (Vec2{20, 70}));
  EXPECT_EQ(p[1].phase, PointerPhase::Move);  // three moves, the last kept
  EXPECT_EQ(p[1].position, (Vec2{25, 70}));
  EXPECT_EQ(p[2].pointerId, 1);
  EXPECT_EQ(p[2].position, (Vec2{100, 75}));
  EXPECT_EQ(p[3].pointerId, 2);
  EXPECT_NEAR(p[3].position.x, 20, 1e-4);
  EXPECT_NEAR(p[3].position.y, 10, 1e-4);

  finger(SDL_FINGERUP, 555, 0.5f, 0.25f);
  finger(SDL_FINGERDOWN, 888, 0.5f, 0.5f);  // takes the freed number
  Frame();
  ASSERT_EQ(Input::PointerEvents().size(), 2u);
  EXPECT_EQ(Input::PointerEvents()[0].phase, PointerPhase::Up);
  EXPECT_EQ(Input::PointerEvents()[0].pointerId, 1);
  EXPECT_EQ(Input::PointerEvents()[1].pointerId, 1);
}

TEST_F(SdlInputDeviceTest, TextAndApplicationEvents) {
  std::vector<AppEvent> seen;
  auto h = Input::AppEvents().Add([&](AppEvent a) { seen.push_back(a); });
  Input::SetTextInputActive(true);
  Frame();
  EXPECT_TRUE(SDL_IsTextInputActive());
  SDL_Event t{};
  t.type = SDL_TEXTINPUT;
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
  EXPECT_EQ(seen, (std::vector<AppEvent>{AppEvent::QuitRequested, AppEvent::EnteredBackground}));
  Input::SetTextInputActive(false);
  Frame();
  EXPECT_FALSE(SDL_IsTextInputActive());
  Input::AppEvents().Remove(h);
}

}  // namespace
