/*
 * Drains SDL's event queue once per poll and turns it into calls on Input. Keys, pointers, text
 * and application events go to Input as they are handled, while controller buttons and sticks are
 * first kept per pad. Once the queue is empty, the bound axes are worked out from Input's keys and
 * that pad state. A poll therefore runs in a fixed order: releases held over from the last poll,
 * then new events, then axes. A scene load clears the held buttons in the same pad state.
 */
#include "engine/input/SdlInputDevice.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/input/Input.h"

namespace engine {
namespace {

// Keycodes follow the keyboard layout, so Key::W is the key that types w, wherever it sits. Keys
// not listed become Key::Unknown, which State::Key drops.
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
    case SDLK_p: return Key::P;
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
    case SDLK_F3: return Key::F3;
    case SDLK_F11: return Key::F11;
    case SDLK_F12: return Key::F12;
    case SDLK_LSHIFT:
    case SDLK_RSHIFT: return Key::Shift;
    default: return Key::Unknown;
  }
}

std::optional<PadButton> PadButtonOf(Uint8 b) {
  switch (b) {
    case SDL_CONTROLLER_BUTTON_A: return PadButton::South;
    case SDL_CONTROLLER_BUTTON_B: return PadButton::East;
    case SDL_CONTROLLER_BUTTON_X: return PadButton::West;
    case SDL_CONTROLLER_BUTTON_Y: return PadButton::North;
    case SDL_CONTROLLER_BUTTON_BACK: return PadButton::Back;
    case SDL_CONTROLLER_BUTTON_START: return PadButton::Start;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return PadButton::DpadUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return PadButton::DpadDown;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return PadButton::DpadLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return PadButton::DpadRight;
    default: return std::nullopt;
  }
}

// Sizes the per-button arrays in Pad, which are indexed by the PadButton value; a button valued
// above DpadRight would index past their end.
constexpr int PAD_BUTTONS = static_cast<int>(PadButton::DpadRight) + 1;

// The strongest push each way: two keys for the same direction do not add up to more than one.
struct Push {
  // Both start at 0, so pushes of 1 and 1 give 1, 1 and -1 give 0, and 1 and -0.5 give 0.5.
  float up = 0, down = 0;
  // Tells opposite pushes that cancel to 0 from no push at all; AxisValue needs the difference for
  // controller buttons.
  bool any = false;
  void Add(float v) {
    any = true;
    up = std::max(up, v);
    down = std::min(down, v);
  }
  float Value() const { return std::clamp(up + down, -1.0f, 1.0f); }
};

}  // namespace

struct SdlInputDevice::State {
  struct Pad {
    SDL_GameController* controller = nullptr;  // null for a pad we only hear events of
    float stick[2] = {0, 0};                   // left x, left y (up positive), dead zone applied
    bool held[PAD_BUTTONS] = {};
    bool downThisPoll[PAD_BUTTONS] = {};  // went down in this poll
    bool releaseNext[PAD_BUTTONS] = {};   // went down and up in this poll: up at the next
    bool silenced[PAD_BUTTONS] = {};      // held through a scene load: ignored until released
  };
  InputBindings bindings;
  std::vector<std::string> axisNames;  // every axis the bindings name
  std::vector<float> written;          // what we last wrote to each
  std::map<SDL_JoystickID, Pad> pads;
  std::map<SDL_FingerID, int> fingers;  // SDL's finger ids -> ours, from 1
  // Starts false to match the SDL_StopTextInput call in the constructor; Poll calls SDL only when
  // Input's wish differs from it.
  bool textActive = false;
  bool started = false;

  explicit State(InputBindings b)
      : bindings(std::move(b)), axisNames(bindings.Axes()), written(axisNames.size(), 0.0f) {}

  // The clamp matters at the low end, where -32768 / 32767 falls just below -1. Values past the
  // dead zone are not rescaled: with a dead zone of 0.2, raw 6000 (0.18) gives 0 and raw 7000
  // gives about 0.21.
  float StickValue(Sint16 raw) const {
    float v = std::clamp(raw / 32767.0f, -1.0f, 1.0f);
    return std::abs(v) < bindings.stickDeadZone ? 0.0f : v;
  }

  // Mouse positions come in window units and touches as fractions from 0 to 1, both from the top
  // left. With an 800x600 window drawn at 1600x1200, a mouse at (200, 150) and a touch at (0.25,
  // 0.25) both become (400, 900).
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

  // Finger ids start at 1 because the mouse is pointer 0. With 1 and 2 down, lifting 1 lets the
  // next finger take 1 again. A move or up from a finger not known to be down gives -1, which
  // Handle drops.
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
    if (down && !k.repeat)
      for (const auto& b : bindings.keyPresses)
        if (b.key == key) Input::PressButton(b.button);
    Input::SetKey(key, down);
  }

  // SDL may deliver a down and its up in one poll. The up is then only noted in releaseNext, so
  // held stays true for UpdateAxes, and NextPoll drops it at the start of the next poll.
  void Button(SDL_JoystickID which, Uint8 sdlButton, bool down) {
    auto button = PadButtonOf(sdlButton);
    if (!button) return;
    Pad& p = pads[which];
    const int i = static_cast<int>(*button);
    bool& held = p.held[i];
    if (std::exchange(p.silenced[i], false) && !down) return;  // the end of a hold from before a scene load
    if (down) {
      if (std::exchange(p.releaseNext[i], false)) return;  // down, up and down again in one poll
      if (!held) {
        for (const auto& b : bindings.buttonPresses)
          if (b.button == *button) Input::PressButton(b.name);
        p.downThisPoll[i] = true;
      }
      held = true;
    } else if (p.downThisPoll[i]) {
      p.releaseNext[i] = true;  // no press is shorter than a frame
    } else {
      held = false;
    }
  }

  // The start of a poll: the ups handed on from the last one.
  void NextPoll() {
    for (auto& [id, p] : pads)
      for (int i = 0; i < PAD_BUTTONS; ++i) {
        if (p.releaseNext[i]) p.held[i] = false;
        p.releaseNext[i] = p.downThisPoll[i] = false;
      }
  }

  void ForgetHeld() {
    for (auto& [id, p] : pads)
      for (int i = 0; i < PAD_BUTTONS; ++i) {
        // A button whose up already came in this poll has no up left to wait for, so it is not
        // silenced.
        p.silenced[i] = p.held[i] && !p.releaseNext[i];
        p.held[i] = p.releaseNext[i] = p.downThisPoll[i] = false;
      }
    UpdateAxes();
  }

  // The value of one axis: the keyboard while its keys push it, else the strongest controller.
  float AxisValue(const std::string& axis) const {
    Push keys;
    for (const auto& b : bindings.keyAxes)
      if (b.axis == axis && Input::GetKey(b.key)) keys.Add(b.value);
    // Opposite keys cancel to 0 and let the controllers decide.
    if (keys.Value() != 0) return keys.Value();
    float best = 0;
    for (const auto& [id, p] : pads) {
      Push buttons;
      for (const auto& b : bindings.buttonAxes)
        if (b.axis == axis && p.held[static_cast<int>(b.button)]) buttons.Add(b.value);
      float v = 0;
      // Held buttons hide the stick even when they cancel: bound to -1 and 1, d-pad left and right
      // together give 0, not the stick's value.
      if (buttons.any) {
        v = buttons.Value();
      } else {
        for (const auto& s : bindings.stickAxes)
          if (s.axis == axis) v = p.stick[static_cast<int>(s.stick)];
      }
      // Size decides, not sign, so -0.8 beats 0.5; on a tie the pad with the lower id stays.
      if (std::abs(v) > std::abs(best)) best = v;
    }
    return best;
  }

  // Writes the axes only when a device changed them, so values set by a script or by code stay.
  void UpdateAxes() {
    for (std::size_t i = 0; i < axisNames.size(); ++i) {
      float now = AxisValue(axisNames[i]);
      // Compares with this device's own last write, not with Input. If a script sets Jump to 1
      // while the device stays at 0, nothing is written here and the 1 remains.
      if (now != written[i]) {
        written[i] = now;
        Input::SetAxis(axisNames[i], now);
      }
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
        // SDL also turns touches into mouse events; taking them would report a finger's move
        // twice, the second time as pointer 0.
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
        // The added event carries a device index while later events carry an instance id, so the
        // pad is stored under the latter.
        pads[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(gc))].controller = gc;
        break;
      }
      case SDL_CONTROLLERDEVICEREMOVED: {
        auto it = pads.find(ev.cdevice.which);
        if (it == pads.end()) break;
        if (it->second.controller) SDL_GameControllerClose(it->second.controller);
        // The pad's held buttons and stick go with it, so UpdateAxes, run after the queue, lets go
        // of the axes it was pushing.
        pads.erase(it);
        break;
      }
      case SDL_CONTROLLERAXISMOTION: {
        Pad& p = pads[ev.caxis.which];
        if (ev.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) p.stick[0] = StickValue(ev.caxis.value);
        if (ev.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY)
          p.stick[1] = -StickValue(ev.caxis.value);  // SDL's y points down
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

SdlInputDevice::SdlInputDevice(InputBindings bindings) : s_(std::make_unique<State>(std::move(bindings))) {
  // SDL counts the starts of a subsystem, so the destructor may quit only what was started here.
  // On failure the device goes on without controllers.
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
  // Has to come before the events: run after them, it would end a tap in the same poll that
  // brought it.
  s_->NextPoll();
  SDL_Event ev;
  while (SDL_PollEvent(&ev)) s_->Handle(ev);
  s_->UpdateAxes();
}

void SdlInputDevice::ForgetHeld() { s_->ForgetHeld(); }

}  // namespace engine
