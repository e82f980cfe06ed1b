#include "engine/ui/Selectable.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {
std::vector<Selectable*>& List() {
  static std::vector<Selectable*> list;
  return list;
}
}  // namespace

const std::vector<Selectable*>& Selectable::All() { return List(); }

bool Selectable::IsInteractable() const {
  return interactable && IsActiveAndEnabled() && CanvasGroup::ContextOf(gameObject()).interactable;
}

void Selectable::OnCreate() {
  RectTransform::Require(gameObject());
  if (!targetGraphic.WasSet()) targetGraphic = gameObject().GetComponent<Graphic>();
}

void Selectable::OnEnable() {
  List().push_back(this);
  UpdateTint();
}

void Selectable::OnDisable() {
  std::erase(List(), this);
  pressed_ = hovered_ = false;
  EventSystem::Forget(*this);
  UpdateTint();
}

void Selectable::OnFrame() { UpdateTint(); }

void Selectable::OnPointerDown(const PointerEventData&) {
  if (IsInteractable()) pressed_ = true;
  UpdateTint();
}
void Selectable::OnPointerUp(const PointerEventData&) {
  pressed_ = false;
  UpdateTint();
}
void Selectable::OnPointerEnter(const PointerEventData&) {
  hovered_ = true;
  UpdateTint();
}
void Selectable::OnPointerExit(const PointerEventData&) {
  hovered_ = false;
  UpdateTint();
}

void Selectable::UpdateTint() {
  Graphic* g = targetGraphic.get();
  if (!g) return;
  if (!IsInteractable())
    g->tint = colors.disabled;
  else if (pressed_)
    g->tint = colors.pressed;
  else if (EventSystem::Selected() == this)
    g->tint = colors.selected;
  else if (hovered_)
    g->tint = colors.highlighted;
  else
    g->tint = colors.normal;
}

}  // namespace engine
