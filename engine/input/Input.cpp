#include "engine/input/Input.h"

#include <algorithm>
#include <map>
#include <set>

namespace engine {
namespace {

struct State {
  std::map<std::string, float> axes;
  std::set<std::string> buttonsDown;
  std::set<Key> held, down;
  std::vector<PointerEvent> pointers;
  std::string text;
  bool textActive = false;
  Notification<AppEvent> appEvents;
};

State& S() {
  static State s;
  return s;
}

}  // namespace

float Input::GetAxis(const std::string& name) {
  auto it = S().axes.find(name);
  return it == S().axes.end() ? 0.0f : it->second;
}

void Input::SetAxis(const std::string& name, float value) { S().axes[name] = std::clamp(value, -1.0f, 1.0f); }

bool Input::GetButtonDown(const std::string& name) { return S().buttonsDown.count(name) > 0; }
void Input::PressButton(const std::string& name) { S().buttonsDown.insert(name); }

bool Input::GetKey(Key key) { return S().held.count(key) > 0; }
bool Input::GetKeyDown(Key key) { return S().down.count(key) > 0; }
void Input::SetKey(Key key, bool down) {
  if (down) {
    if (!S().held.count(key)) S().down.insert(key);
    S().held.insert(key);
  } else {
    S().held.erase(key);
  }
}

const std::vector<PointerEvent>& Input::PointerEvents() { return S().pointers; }
void Input::PushPointer(PointerEvent e) { S().pointers.push_back(e); }
void Input::MovePointer(int pointerId, Vec2 position) {
  auto& p = S().pointers;
  if (!p.empty() && p.back().phase == PointerPhase::Move && p.back().pointerId == pointerId) {
    p.back().position = position;
    return;
  }
  p.push_back({PointerPhase::Move, pointerId, position});
}

const std::string& Input::TypedText() { return S().text; }
void Input::PushText(const std::string& utf8) { S().text += utf8; }
void Input::SetTextInputActive(bool active) { S().textActive = active; }
bool Input::TextInputActive() { return S().textActive; }

Notification<AppEvent>& Input::AppEvents() { return S().appEvents; }

void Input::NewFrame() {
  auto& s = S();
  s.buttonsDown.clear();
  s.down.clear();
  s.pointers.clear();
  s.text.clear();
}

void Input::Reset() {
  NewFrame();
  S().axes.clear();
  S().held.clear();
  S().textActive = false;
}

}  // namespace engine
