#include "game/ui/MenuNavigation.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/input/InputNames.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"

namespace game {
namespace {

// An axis counts as pushed past this and as let go again below the second (no flicker at the edge).
constexpr float PUSH = 0.5f;
constexpr float RELEASE = 0.3f;

// What the menus share across screens and scenes: a stick held while one screen replaces another
// must not count again as a fresh push on the new one.
struct MenuState {
  std::vector<MenuNavigation*> shown;  // enabled screens, in the order they were enabled
  std::uint64_t readFrame = ~0ull;     // the frame whose input has been read
  std::uint64_t backFrame = ~0ull;     // the frame in which a screen went back
  engine::Vec2 held{};                 // each axis: -1, 0 or 1 while pushed and not let go
  bool jumpHeld = false;
  bool byKeys = false;
  // This frame's edges.
  engine::Vec2 push{};
  bool jump = false;
};

MenuState& S() {
  static MenuState s;
  return s;
}

// -1, 0 or 1: where the axis is held now, given where it was.
float Held(float value, float before) {
  if (std::abs(value) >= PUSH) return value > 0 ? 1.0f : -1.0f;
  if (std::abs(value) > RELEASE && before != 0 && (value > 0) == (before > 0)) return before;
  return 0;
}

bool ArrowOrTabDown() {
  using engine::Input;
  using engine::Key;
  for (Key k : {Key::Up, Key::Down, Key::Left, Key::Right, Key::Tab})
    if (Input::GetKeyDown(k)) return true;
  for (const char* b : {"NavigateUp", "NavigateDown", "NavigateLeft", "NavigateRight"})
    if (Input::GetButtonDown(b)) return true;
  return false;
}

// Reads the frame's input once, whichever screen asks first.
void ReadInput() {
  using engine::Input;
  MenuState& s = S();
  const std::uint64_t frame = engine::Time::FrameCount();
  if (s.readFrame == frame) return;
  s.readFrame = frame;

  const engine::Vec2 before = s.held;
  s.held = {Held(Input::GetAxis(engine::axis::HORIZONTAL), before.x), Held(Input::GetAxis(engine::axis::VERTICAL), before.y)};
  // A push is a change to a held direction; the arrow keys move the axes too, but the event
  // system has moved the selection for them already.
  const bool keysMoved = ArrowOrTabDown();
  s.push = {};
  if (!keysMoved) {
    if (s.held.y != 0 && s.held.y != before.y)
      s.push = {0, s.held.y};
    else if (s.held.x != 0 && s.held.x != before.x)
      s.push = {s.held.x, 0};
  }
  const bool jumpNow = Input::GetAxis(engine::axis::JUMP) >= PUSH;
  // Enter and the south button arrive as "Submit" too, which the event system has acted on.
  s.jump = jumpNow && !s.jumpHeld && !Input::GetButtonDown(engine::button::SUBMIT);
  s.jumpHeld = jumpNow;

  bool pointerDown = false;
  for (const engine::PointerEvent& e : Input::PointerEvents())
    if (e.phase == engine::PointerPhase::Down) pointerDown = true;
  if (pointerDown)
    s.byKeys = false;
  else if (keysMoved || s.push != engine::Vec2{} || s.jump || Input::GetButtonDown(engine::button::SUBMIT))
    s.byKeys = true;
}

// A control the screen can go on from: one that works, on the screen (not one left selected
// beneath a popup that has just opened).
bool Usable(const engine::Selectable* s, const engine::GameObject& screen) {
  if (!s || !s->IsInteractable()) return false;
  for (const engine::Transform* t = &s->transform(); t; t = t->Parent())
    if (&t->gameObject() == &screen) return true;
  return false;
}

// A controller cannot type: its d-pad or its back button ends the typing (Escape is the field's
// own) and leaves the field selected, so the player goes on choosing from there.
void EndTypingByController() {
  using engine::Input;
  engine::InputField* field = engine::EventSystem::Focused();
  if (!field) return;
  bool pressed = Input::GetButtonDown(engine::button::CANCEL) && !Input::GetKeyDown(engine::Key::Escape);
  for (const char* b : {engine::button::NAVIGATE_UP, engine::button::NAVIGATE_DOWN, engine::button::NAVIGATE_LEFT,
                        engine::button::NAVIGATE_RIGHT})
    pressed = pressed || Input::GetButtonDown(b);
  if (!pressed) return;
  field->DeactivateInputField();
  engine::EventSystem::SetSelected(field);
}

// Keys and the controller choose among the controls of the screen in front only: a popup's
// controls, not those of the screen beneath it.
void ScopeToFrontmost() {
  MenuNavigation* front = MenuNavigation::Frontmost();
  engine::EventSystem::SetNavigationScope(front ? &front->gameObject() : nullptr);
}

}  // namespace

MenuNavigation* MenuNavigation::Frontmost() {
  const auto& shown = S().shown;
  return shown.empty() ? nullptr : shown.back();
}

bool MenuNavigation::SteeringByKeys() { return S().byKeys; }

void MenuNavigation::Reset() {
  MenuState& s = S();
  s.readFrame = s.backFrame = ~0ull;
  s.held = s.push = {};
  s.jumpHeld = s.jump = s.byKeys = false;
}

void MenuNavigation::OnEnable() {
  S().shown.push_back(this);
  ScopeToFrontmost();
}

void MenuNavigation::OnDisable() {
  std::erase(S().shown, this);
  ScopeToFrontmost();
}

void MenuNavigation::OnFrame() {
  if (Frontmost() != this) return;
  if (engine::EventSystem::InputBlocked()) return;  // an advert over everything has the input
  engine::EventSystem::Process();  // arrows, Tab, the d-pad and Submit first
  if (Frontmost() != this) return;  // what was submitted showed another screen
  ReadInput();
  // While a text field takes typing, the keys are its own: letters that steer, Space, Escape.
  if (engine::EventSystem::KeysWentToField()) {
    EndTypingByController();
    return;
  }
  MenuState& s = S();
  const std::uint64_t frame = engine::Time::FrameCount();

  if (engine::Input::GetButtonDown(engine::button::CANCEL) && s.backFrame != frame) {
    s.backFrame = frame;  // the screen shown in its place must not go back again this frame
    onBack.Invoke();
    return;
  }
  if (!navigate || !s.byKeys || s.backFrame == frame) return;

  if (!Usable(engine::EventSystem::Selected(), gameObject())) {
    // A screen just shown, or arrows before anything was chosen: start where the player left
    // this screen, else at its first control.
    if (Usable(last_.get(), gameObject()))
      engine::EventSystem::SetSelected(last_.get());
    else if (Usable(firstSelected.get(), gameObject()))
      engine::EventSystem::SetSelected(firstSelected.get());
    else
      engine::EventSystem::MoveSelection({0, -1});
    last_ = engine::EventSystem::Selected();
    return;
  }
  if (s.push != engine::Vec2{}) engine::EventSystem::MoveSelection(s.push);
  last_ = engine::EventSystem::Selected();
  if (s.jump)
    if (engine::Selectable* selected = engine::EventSystem::Selected()) selected->OnSubmit();
}

}  // namespace game
