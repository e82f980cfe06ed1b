#include "engine/input/SdlInputDevice.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

#include "engine/core/Log.h"
#include "engine/input/Input.h"

namespace engine {
namespace {

Key KeyOf(SDL_Keycode k) {
  switch (k) {
    case SDLK_LEFT: return Key::Left;
    case SDLK_RIGHT: return Key::Right;
    case SDLK_UP: return Key::Up;
    case SDLK_DOWN: return Key::Down;
    case SDLK_a: return Key::A;
    case SDLK_d: return Key::D;
    case SDLK_w: return Key::W;
    case SDLK_s: return Key::S;
    case SDLK_SPACE: return Key::Space;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return Key::Enter;
    case SDLK_ESCAPE:
    case SDLK_AC_BACK: return Key::Escape;  // a phone's back key
    case SDLK_TAB: return Key::Tab;
    case SDLK_BACKSPACE: return Key::Backspace;
    case SDLK_DELETE: return Key::Delete;
    case SDLK_HOME: return Key::Home;
    case SDLK_END: return Key::End;
    case SDLK_F11: return Key::F11;
    case SDLK_F12: return Key::F12;
    case SDLK_LSHIFT:
    case SDLK_RSHIFT: return Key::Shift;
    default: return Key::Unknown;
  }
}

float StickValue(Sint16 raw) {
  float v = std::clamp(raw / 32767.0f, -1.0f, 1.0f);
  return std::abs(v) < SdlInputDevice::STICK_DEAD_ZONE ? 0.0f : v;
}

}  // namespace

struct SdlInputDevice::State {
  struct Pad {
    SDL_GameController* controller = nullptr;  // null for a pad we only hear events of
    float stickX = 0, stickY = 0;
    bool left = false, right = false, up = false, down = false, south = false;
  };
  std::map<SDL_JoystickID, Pad> pads;
  std::map<SDL_FingerID, int> fingers;  // SDL's finger ids -> ours, from 1
  bool textActive = false;
  float axes[3] = {0, 0, 0};  // what we last wrote: Horizontal, Vertical, Jump
  bool started = false;

  void Pointer(PointerPhase phase, int id, Uint32 windowId, float x, float y, bool normalised) {
    SDL_Window* w = windowId ? SDL_GetWindowFromID(windowId) : nullptr;
    if (!w) w = SDL_GetMouseFocus();
    if (!w) w = SDL_GetKeyboardFocus();
    int ww = 0, wh = 0, ow = 0, oh = 0;
    if (w) SDL_GetWindowSize(w, &ww, &wh);
    SDL_Renderer* r = w ? SDL_GetRenderer(w) : nullptr;
    if (!r || SDL_GetRendererOutputSize(r, &ow, &oh) != 0) ow = ww, oh = wh;
    // Screen pixels of the drawing surface, origin at the bottom left.
    float px = normalised ? x * ow : (ww > 0 ? x * ow / ww : x);
    float py = normalised ? (1 - y) * oh : (wh > 0 ? oh - y * oh / wh : -y);
    if (phase == PointerPhase::Move)
      Input::MovePointer(id, {px, py});
    else
      Input::PushPointer({phase, id, {px, py}});
  }

  int Finger(SDL_FingerID f, bool down) {
    auto it = fingers.find(f);
    if (it != fingers.end()) return it->second;
    if (!down) return -1;
    int id = 1;  // the lowest number no finger holds
    while (std::any_of(fingers.begin(), fingers.end(), [id](const auto& kv) { return kv.second == id; })) ++id;
    fingers[f] = id;
    return id;
  }

  void Key(const SDL_KeyboardEvent& k, bool down) {
    engine::Key key = KeyOf(k.keysym.sym);
    if (key == engine::Key::Unknown) return;
    if (down && !k.repeat) {
      if (key == engine::Key::Escape) Input::PressButton("Cancel");
      if (key == engine::Key::Enter) Input::PressButton("Submit");
      if (key == engine::Key::Space) Input::PressButton("Jump");
    }
    Input::SetKey(key, down);
  }

  void Button(SDL_JoystickID which, Uint8 button, bool down) {
    Pad& p = pads[which];
    switch (button) {
      case SDL_CONTROLLER_BUTTON_A:
        if (down && !p.south) {
          Input::PressButton("Jump");
          Input::PressButton("Submit");  // the UI's confirm; it acts only on a selected control
        }
        p.south = down;
        break;
      case SDL_CONTROLLER_BUTTON_BACK:
        if (down) Input::PressButton("Cancel");
        break;
      case SDL_CONTROLLER_BUTTON_START:
        if (down) Input::PressButton("Submit");
        break;
      // The d-pad steers like the stick and also moves the UI's selection.
      case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
        if (down && !p.left) Input::PressButton("NavigateLeft");
        p.left = down;
        break;
      case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
        if (down && !p.right) Input::PressButton("NavigateRight");
        p.right = down;
        break;
      case SDL_CONTROLLER_BUTTON_DPAD_UP:
        if (down && !p.up) Input::PressButton("NavigateUp");
        p.up = down;
        break;
      case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
        if (down && !p.down) Input::PressButton("NavigateDown");
        p.down = down;
        break;
      default: break;
    }
  }

  // Writes the axes only when a device changed them, so values set by a script or by code stay.
  void UpdateAxes() {
    auto held = [](engine::Key a, engine::Key b) { return Input::GetKey(a) || Input::GetKey(b); };
    float kh = (held(engine::Key::Right, engine::Key::D) ? 1.0f : 0.0f) - (held(engine::Key::Left, engine::Key::A) ? 1.0f : 0.0f);
    float kv = (held(engine::Key::Up, engine::Key::W) ? 1.0f : 0.0f) - (held(engine::Key::Down, engine::Key::S) ? 1.0f : 0.0f);
    float kj = Input::GetKey(engine::Key::Space) ? 1.0f : 0.0f;
    float ph = 0, pv = 0, pj = 0;
    for (auto& [id, p] : pads) {
      float h = p.right ? 1.0f : p.left ? -1.0f : p.stickX;
      float v = p.up ? 1.0f : p.down ? -1.0f : p.stickY;
      if (std::abs(h) > std::abs(ph)) ph = h;
      if (std::abs(v) > std::abs(pv)) pv = v;
      if (p.south) pj = 1;
    }
    const float now[3] = {kh != 0 ? kh : ph, kv != 0 ? kv : pv, std::max(kj, pj)};
    static const char* const names[3] = {"Horizontal", "Vertical", "Jump"};
    for (int i = 0; i < 3; ++i)
      if (now[i] != axes[i]) {
        axes[i] = now[i];
        Input::SetAxis(names[i], now[i]);
      }
  }

  void Handle(const SDL_Event& ev) {
    switch (ev.type) {
      case SDL_QUIT:
      case SDL_APP_TERMINATING: Input::AppEvents().Raise(AppEvent::QuitRequested); break;
      case SDL_APP_DIDENTERBACKGROUND: Input::AppEvents().Raise(AppEvent::EnteredBackground); break;
      case SDL_APP_DIDENTERFOREGROUND: Input::AppEvents().Raise(AppEvent::EnteredForeground); break;
      case SDL_WINDOWEVENT:
        if (ev.window.event == SDL_WINDOWEVENT_MINIMIZED) Input::AppEvents().Raise(AppEvent::Minimised);
        if (ev.window.event == SDL_WINDOWEVENT_RESTORED) Input::AppEvents().Raise(AppEvent::Restored);
        if (ev.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) Input::AppEvents().Raise(AppEvent::Resized);
        break;
      case SDL_KEYDOWN: Key(ev.key, true); break;
      case SDL_KEYUP: Key(ev.key, false); break;
      case SDL_TEXTINPUT: Input::PushText(ev.text.text); break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        if (ev.button.which == SDL_TOUCH_MOUSEID || ev.button.button != SDL_BUTTON_LEFT) break;  // touch comes as fingers
        Pointer(ev.type == SDL_MOUSEBUTTONDOWN ? PointerPhase::Down : PointerPhase::Up, 0, ev.button.windowID,
                static_cast<float>(ev.button.x), static_cast<float>(ev.button.y), false);
        break;
      case SDL_MOUSEMOTION:
        if (ev.motion.which == SDL_TOUCH_MOUSEID) break;
        Pointer(PointerPhase::Move, 0, ev.motion.windowID, static_cast<float>(ev.motion.x),
                static_cast<float>(ev.motion.y), false);
        break;
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP: {
        int id = Finger(ev.tfinger.fingerId, ev.type == SDL_FINGERDOWN);
        if (id < 0) break;
        PointerPhase phase = ev.type == SDL_FINGERDOWN ? PointerPhase::Down
                             : ev.type == SDL_FINGERUP ? PointerPhase::Up
                                                       : PointerPhase::Move;
        Pointer(phase, id, ev.tfinger.windowID, ev.tfinger.x, ev.tfinger.y, true);
        if (ev.type == SDL_FINGERUP) fingers.erase(ev.tfinger.fingerId);
        break;
      }
      case SDL_CONTROLLERDEVICEADDED: {
        SDL_GameController* gc = SDL_GameControllerOpen(ev.cdevice.which);
        if (!gc) {
          Log::Warning(std::string("A game controller could not be opened: ") + SDL_GetError());
          break;
        }
        pads[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(gc))].controller = gc;
        break;
      }
      case SDL_CONTROLLERDEVICEREMOVED: {
        auto it = pads.find(ev.cdevice.which);
        if (it == pads.end()) break;
        if (it->second.controller) SDL_GameControllerClose(it->second.controller);
        pads.erase(it);
        break;
      }
      case SDL_CONTROLLERAXISMOTION: {
        Pad& p = pads[ev.caxis.which];
        if (ev.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) p.stickX = StickValue(ev.caxis.value);
        if (ev.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) p.stickY = -StickValue(ev.caxis.value);  // SDL's y points down
        break;
      }
      case SDL_CONTROLLERBUTTONDOWN:
      case SDL_CONTROLLERBUTTONUP:
        Button(ev.cbutton.which, ev.cbutton.button, ev.type == SDL_CONTROLLERBUTTONDOWN);
        break;
      default: break;
    }
  }
};

SdlInputDevice::SdlInputDevice() : s_(std::make_unique<State>()) {
  if (SDL_InitSubSystem(SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER) != 0)
    Log::Warning(std::string("Game controllers are not available: ") + SDL_GetError());
  else
    s_->started = true;
  // Text arrives only while a text field asks for it (an on-screen keyboard on phones).
  SDL_StopTextInput();
}

SdlInputDevice::~SdlInputDevice() {
  for (auto& [id, p] : s_->pads)
    if (p.controller) SDL_GameControllerClose(p.controller);
  if (s_->started) SDL_QuitSubSystem(SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER);
}

void SdlInputDevice::Poll() {
  if (Input::TextInputActive() != s_->textActive) {
    s_->textActive = Input::TextInputActive();
    if (s_->textActive)
      SDL_StartTextInput();
    else
      SDL_StopTextInput();
  }
  SDL_Event ev;
  while (SDL_PollEvent(&ev)) s_->Handle(ev);
  s_->UpdateAxes();
}

}  // namespace engine
