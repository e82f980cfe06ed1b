/*
 * Turns a frame's raw pointer events and key presses into calls on UI components. Process lays out
 * the canvases, sends each pointer event through HandlePointer, then lets Navigate deal with the
 * keys. HandlePointer raycasts to the object in front and climbs its parents for handlers; those
 * found at the down stay in that pointer's PointerState until the release. Navigate gives the keys
 * to the focused input field, or else moves and submits the selection. These steps share the one
 * State behind S(), while the input-block count is kept apart.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/InputNames.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace engine {
namespace {

// One pointer's memory between events. The entry is made by the pointer's first event and stays
// until Reset, so the mouse's hover can outlast a press.
struct PointerState {
  Ref<GameObject> press;   ///< took the down (down handler, else click handler)
  Ref<GameObject> click;   ///< click handler found at the down
  Ref<GameObject> drag;
  Ref<GameObject> hover;
  Vec2 position, pressPosition;
  bool down = false;
};

struct State {
  // Starts at the largest value rather than 0, so that a first Process in frame 0 is not taken for
  // a repeat.
  std::uint64_t lastFrame = ~0ull;
  std::map<int, PointerState> pointers;
  Ref<Selectable> selected;
  Ref<InputField> focused;
  Ref<GameObject> scope;  // navigation stays under it (when set)
  bool keysToField = false;  // this frame's keys went to the focused field
};

State& S() {
  static State s;
  return s;
}

// Live input blocks; apart from State, which Reset clears while a block may still live.
int& Blocks() {
  static int blocks = 0;
  return blocks;
}

// First component of type T on `o` or a parent that is enabled on an active object.
template <class T>
T* Find(GameObject* o, GameObject** owner = nullptr) {
  for (; o; o = o->transform().Parent() ? &o->transform().Parent()->gameObject() : nullptr) {
    if (!o->ActiveInHierarchy()) continue;
    for (auto& c : o->Components()) {
      if (!c->IsActiveAndEnabled() || c->IsDestroyPending()) continue;
      if (auto* t = dynamic_cast<T*>(c.get())) {
        if (owner) *owner = o;
        return t;
      }
    }
  }
  return nullptr;
}

// Looks on `o` alone, without climbing. Objects stored at the down are checked again through it at
// delivery, as their handler may have been disabled in between.
template <class T>
T* On(GameObject* o) {
  if (!o || !o->ActiveInHierarchy()) return nullptr;
  for (auto& c : o->Components())
    if (c->IsActiveAndEnabled() && !c->IsDestroyPending())
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
  return nullptr;
}

template <class T>
GameObject* OwnerOf(GameObject* hit) {
  GameObject* owner = nullptr;
  Find<T>(hit, &owner);
  return owner;
}

PointerEventData Data(int id, const PointerState& p, Vec2 delta) {
  return {id, p.position, p.pressPosition, delta, p.press.get()};
}

// Exits are told before enters. Nothing happens while the hovered object stays the same, so moves
// within one control raise no events; a null `now` just ends the hover.
void SetHover(int id, PointerState& p, GameObject* now, Vec2 delta) {
  if (p.hover.get() == now) return;
  // A control may have several enter/exit handlers on its object; each is told.
  if (GameObject* old = p.hover.get())
    for (auto& c : old->Components())
      if (auto* h = dynamic_cast<PointerExitHandler*>(c.get()); h && c->IsActiveAndEnabled()) h->OnPointerExit(Data(id, p, delta));
  p.hover = now;
  if (now)
    for (auto& c : now->Components())
      if (auto* h = dynamic_cast<PointerEnterHandler*>(c.get()); h && c->IsActiveAndEnabled()) h->OnPointerEnter(Data(id, p, delta));
}

void HandlePointer(const PointerEvent& e) {
  auto& s = S();
  PointerState& p = s.pointers[e.pointerId];
  Vec2 delta = e.position - p.position;
  p.position = e.position;
  GameObject* hit = EventSystem::Raycast(e.position);
  switch (e.phase) {
    case PointerPhase::Down: {
      p.down = true;
      p.pressPosition = e.position;
      SetHover(e.pointerId, p, OwnerOf<PointerEnterHandler>(hit), delta);
      GameObject* downObj = OwnerOf<PointerDownHandler>(hit);
      p.click = OwnerOf<PointerClickHandler>(hit);
      p.press = downObj ? downObj : p.click.get();
      p.drag = OwnerOf<DragHandler>(hit);
      // Pointer use ends keyboard selection, and a press outside the focused field ends editing.
      s.selected = nullptr;
      if (InputField* f = s.focused.get(); f && p.press.get() != &f->gameObject()) f->DeactivateInputField();
      if (auto* h = On<PointerDownHandler>(p.press.get())) h->OnPointerDown(Data(e.pointerId, p, delta));
      break;
    }
    case PointerPhase::Move:
      SetHover(e.pointerId, p, OwnerOf<PointerEnterHandler>(hit), delta);
      if (p.down)
        if (auto* h = On<DragHandler>(p.drag.get())) h->OnDrag(Data(e.pointerId, p, delta));
      break;
    case PointerPhase::Up:
    case PointerPhase::Cancel: {
      // A release with no recorded down, such as one after Reset in mid-press, tells nobody.
      if (!p.down) break;
      p.down = false;
      GameObject* press = p.press.get();
      if (auto* h = On<PointerUpHandler>(press)) h->OnPointerUp(Data(e.pointerId, p, delta));
      // A click needs the release to resolve to the same handler as the press. Going down on a
      // button's label and up on its icon still counts, because both climb to the button.
      if (e.phase == PointerPhase::Up && p.click && OwnerOf<PointerClickHandler>(hit) == p.click.get())
        if (auto* h = On<PointerClickHandler>(p.click.get())) h->OnPointerClick(Data(e.pointerId, p, delta));
      p.press = nullptr;
      p.click = nullptr;
      p.drag = nullptr;
      if (e.pointerId != 0 || e.phase == PointerPhase::Cancel) SetHover(e.pointerId, p, nullptr, delta);  // a lifted finger hovers nothing
      break;
    }
  }
}

Vec2 CentreOf(const Selectable& s) {
  const RectTransform* rt = RectTransform::Of(s.gameObject());
  if (!rt) return s.transform().Position().xy();
  return rt->LocalToScreen().Apply(rt->Rect().Center());
}

bool InScope(const Selectable& s) {
  const GameObject* scope = S().scope.get();
  if (!scope) return true;
  for (const Transform* t = &s.transform(); t; t = t->Parent())
    if (&t->gameObject() == scope) return true;
  return false;
}

std::vector<Selectable*> Navigable() {
  std::vector<Selectable*> out;
  for (Selectable* s : Selectable::All())
    if (s->IsInteractable() && InScope(*s)) out.push_back(s);
  // Reading order: top to bottom, then left to right.
  std::stable_sort(out.begin(), out.end(), [](Selectable* a, Selectable* b) {
    Vec2 ca = CentreOf(*a), cb = CentreOf(*b);
    // Rounding puts the controls of one row on the same line: centres at 99.8 and 100.2 both
    // become 100 and are then ordered by x.
    float ya = std::round(ca.y), yb = std::round(cb.y);
    return ya != yb ? ya > yb : ca.x < cb.x;
  });
  return out;
}

// Picks the control with the highest along / distance², which favours near and straight ahead.
// Moving right, one at offset (100, 0) scores 100/10000 = 0.01 and one at (40, 40) scores 40/3200
// = 0.0125, so the nearer diagonal one wins. A selection that is no longer navigable counts as
// none.
void Move(Vec2 dir) {
  auto& s = S();
  auto all = Navigable();
  if (all.empty()) return;
  Selectable* cur = s.selected.get();
  if (!cur || std::find(all.begin(), all.end(), cur) == all.end()) {
    EventSystem::SetSelected(all.front());
    return;
  }
  Vec2 c = CentreOf(*cur);
  Selectable* best = nullptr;
  float bestScore = 0;
  for (Selectable* o : all) {
    if (o == cur) continue;
    Vec2 d = CentreOf(*o) - c;
    float along = Vec2::Dot(d, dir);
    // Drops controls behind or exactly beside, and with them a zero distance that would be divided
    // by below.
    if (along <= 0) continue;
    float score = along / d.SqrLength();
    if (score > bestScore) {
      bestScore = score;
      best = o;
    }
  }
  if (best) EventSystem::SetSelected(best);
}

void Cycle(bool backwards) {
  auto all = Navigable();
  if (all.empty()) return;
  auto it = std::find(all.begin(), all.end(), S().selected.get());
  // With no current control, the start index makes the step land on an end: forwards -1 + 1 = 0,
  // the first; backwards 0 - 1 = -1, which wraps to n - 1, the last. Adding n is needed because %
  // keeps the sign of a negative value.
  std::ptrdiff_t i = it == all.end() ? (backwards ? 0 : -1) : it - all.begin();
  std::ptrdiff_t n = static_cast<std::ptrdiff_t>(all.size());
  EventSystem::SetSelected(all[static_cast<std::size_t>(((i + (backwards ? -1 : 1)) % n + n) % n)]);
}

void Navigate() {
  auto& s = S();
  // Returning here keeps one key press from acting twice: the Enter that ends editing would
  // otherwise go on to submit a selected field and focus it again.
  if (InputField* f = s.focused.get()) {
    f->HandleKeyboard();
    return;
  }
  const bool moves = !EventSystem::InputBlocked();
  if (moves && Input::GetKeyDown(Key::Tab)) Cycle(Input::GetKey(Key::Shift));
  bool active = s.selected.get() != nullptr;
  struct Dir {
    Key key;
    const char* button;
    Vec2 v;
  } dirs[] = {{Key::Up, button::NAVIGATE_UP, {0, 1}},
              {Key::Down, button::NAVIGATE_DOWN, {0, -1}},
              {Key::Left, button::NAVIGATE_LEFT, {-1, 0}},
              {Key::Right, button::NAVIGATE_RIGHT, {1, 0}}};
  for (const Dir& d : dirs)
    if (moves && (Input::GetButtonDown(d.button) || (active && Input::GetKeyDown(d.key)))) Move(d.v);
  // A control left selected beneath a popup is not the popup's to press; the overlay that blocks
  // the input selects its own control.
  if (Selectable* sel = s.selected.get(); sel && (InScope(*sel) || !moves))
    if (Input::GetKeyDown(Key::Enter) || Input::GetButtonDown(button::SUBMIT)) sel->OnSubmit();
}

}  // namespace

void EventSystem::Process() {
  auto& s = S();
  std::uint64_t frame = Time::FrameCount();
  if (frame == s.lastFrame) return;
  // Recorded before the work, so a Process call made from a handler returns at once.
  s.lastFrame = frame;
  // Layout comes first so that the raycasts test this frame's rectangles.
  for (Canvas* c : Canvas::All()) c->Layout();
  auto events = Input::PointerEvents();  // a handler may push more; they wait for the next frame
  for (const PointerEvent& e : events) HandlePointer(e);
  // Taken between the two steps: a click just handled may have given a field the focus, and
  // Navigate may take it away.
  s.keysToField = s.focused.get() != nullptr;
  Navigate();
}

GameObject* EventSystem::Raycast(Vec2 screenPoint) {
  GameObject* hit = nullptr;
  for (Canvas* c : Canvas::All()) {
    c->Walk([&](GameObject& o, const UiContext& ctx) {
      if (!ctx.blocksRaycasts) return;
      for (auto& comp : o.Components()) {
        if (!comp->IsActiveAndEnabled()) continue;
        if (auto* g = dynamic_cast<Graphic*>(comp.get()); g && g->Raycast(screenPoint)) {
          hit = &o;  // later in drawing order is in front
          // Ends only this object's visit; the walk goes on, and a later hit replaces this one.
          return;
        }
      }
    });
  }
  return hit;
}

Selectable* EventSystem::Selected() { return S().selected.get(); }
void EventSystem::SetSelected(Selectable* s) { S().selected = s; }
void EventSystem::MoveSelection(Vec2 direction) { Move(direction); }
void EventSystem::SetNavigationScope(GameObject* root) { S().scope = root; }
InputField* EventSystem::Focused() { return S().focused.get(); }
bool EventSystem::KeysWentToField() { return S().keysToField; }
void EventSystem::SetFocused(InputField* f) { S().focused = f; }

void EventSystem::Forget(Selectable& sel) {
  auto& s = S();
  if (s.selected.get() == &sel) s.selected = nullptr;
}

bool EventSystem::InputBlocked() { return Blocks() > 0; }
// Blocks are counted, so with two overlays open the input stays blocked until both are gone.
// Copying is disabled because a copy would be subtracted without having been added.
EventSystem::InputBlock::InputBlock() { ++Blocks(); }
EventSystem::InputBlock::~InputBlock() { --Blocks(); }

// Clears the state silently: no exit, up or end-edit events are raised. Resetting lastFrame lets
// Process run again within the same frame.
void EventSystem::Reset() {
  auto& s = S();
  s.pointers.clear();
  s.selected = nullptr;
  s.focused = nullptr;
  s.scope = nullptr;
  s.keysToField = false;
  s.lastFrame = ~0ull;
}

}  // namespace engine
