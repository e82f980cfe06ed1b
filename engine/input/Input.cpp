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
  std::set<Key> releaseNext;  // went down and up in this frame: up in the next
  std::set<Key> silenced;     // held through a scene load: ignored until released
  std::vector<PointerEvent> pointers;
  std::vector<PointerEvent> deferred;  // for the next frame, in order
  std::set<int> downThisFrame;         // pointers that went down in this frame
  std::set<int> deferring;             // pointers whose events this frame go to the next
  std::set<int> pressed;               // pointers down now (their up not yet seen)
  std::set<int> silencedPointers;      // held through a scene load: dropped up to their release
  std::string text;
  bool textActive = false;
  Notification<AppEvent> appEvents;
};

State& S() {
  static State s;
  return s;
}

bool IsRelease(PointerPhase p) { return p == PointerPhase::Up || p == PointerPhase::Cancel; }

// Adds a move to `list`, or replaces its last event when that is a move of the same pointer.
void AddMove(std::vector<PointerEvent>& list, int pointerId, Vec2 position) {
  if (!list.empty() && list.back().phase == PointerPhase::Move && list.back().pointerId == pointerId) {
    list.back().position = position;
    return;
  }
  list.push_back({PointerPhase::Move, pointerId, position});
}

// Whether a pointer's event is dropped because it was held through a scene load.
bool Silenced(const PointerEvent& e) {
  auto& s = S();
  if (!s.silencedPointers.count(e.pointerId)) return false;
  if (e.phase == PointerPhase::Move) return true;
  s.silencedPointers.erase(e.pointerId);
  return IsRelease(e.phase);  // a fresh down (its release was lost) counts again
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
  auto& s = S();
  if (s.silenced.count(key)) {
    if (!down) s.silenced.erase(key);  // released at last; repeats of the old hold change nothing
    return;
  }
  if (down) {
    if (s.releaseNext.erase(key)) return;  // down, up and down again in one frame: still held
    if (!s.held.count(key)) s.down.insert(key);
    s.held.insert(key);
  } else if (s.down.count(key)) {
    s.releaseNext.insert(key);  // this frame still sees it held
  } else {
    s.held.erase(key);
  }
}

const std::vector<PointerEvent>& Input::PointerEvents() { return S().pointers; }

void Input::PushPointer(PointerEvent e) {
  auto& s = S();
  if (Silenced(e)) return;
  if (s.deferring.count(e.pointerId) || (IsRelease(e.phase) && s.downThisFrame.count(e.pointerId))) {
    s.deferring.insert(e.pointerId);
    s.deferred.push_back(e);
    return;
  }
  s.pointers.push_back(e);
  if (e.phase == PointerPhase::Down) {
    s.downThisFrame.insert(e.pointerId);
    s.pressed.insert(e.pointerId);
  } else if (IsRelease(e.phase)) {
    s.pressed.erase(e.pointerId);
  }
}

void Input::MovePointer(int pointerId, Vec2 position) {
  auto& s = S();
  if (s.silencedPointers.count(pointerId)) return;
  AddMove(s.deferring.count(pointerId) ? s.deferred : s.pointers, pointerId, position);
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
  s.text.clear();
  for (Key k : s.releaseNext) s.held.erase(k);
  s.releaseNext.clear();
  s.pointers.clear();
  s.downThisFrame.clear();
  s.deferring.clear();
  auto deferred = std::move(s.deferred);
  s.deferred.clear();
  for (const PointerEvent& e : deferred) {
    if (e.phase == PointerPhase::Move)
      MovePointer(e.pointerId, e.position);
    else
      PushPointer(e);
  }
}

void Input::ForgetHeld() {
  auto& s = S();
  for (Key k : s.held)
    if (!s.releaseNext.count(k)) s.silenced.insert(k);
  s.held.clear();
  s.down.clear();
  s.releaseNext.clear();
  s.buttonsDown.clear();
  s.text.clear();
  // What the handed-on events would leave a pointer at: released, or still down.
  for (const PointerEvent& e : s.deferred) {
    if (e.phase == PointerPhase::Down) s.pressed.insert(e.pointerId);
    if (IsRelease(e.phase)) s.pressed.erase(e.pointerId);
  }
  s.silencedPointers.insert(s.pressed.begin(), s.pressed.end());
  s.pressed.clear();
  s.pointers.clear();
  s.deferred.clear();
  s.downThisFrame.clear();
  s.deferring.clear();
}

void Input::Reset() {
  auto& s = S();
  s.deferred.clear();
  s.releaseNext.clear();
  NewFrame();
  s.axes.clear();
  s.held.clear();
  s.silenced.clear();
  s.pressed.clear();
  s.silencedPointers.clear();
  s.textActive = false;
}

}  // namespace engine
