/*
 * Keeps pressed and hovered flags from pointer events and combines them with the interactable
 * state and the event system's selection into one tint. Handlers update the tint at once; OnFrame
 * repeats it so that changes arriving without an event, such as interactable set by code, show
 * too. Enabling lists the control in the registry, and disabling removes it and clears both flags.
 */
#include "engine/ui/Selectable.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/detail/Registry.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace engine {

const std::vector<Selectable*>& Selectable::All() { return detail::Registry::Listed<Selectable>(); }

bool Selectable::IsInteractable() const {
  return interactable && IsActiveAndEnabled() && CanvasGroup::ContextOf(gameObject()).interactable;
}

void Selectable::OnCreate() {
  RectTransform::Require(gameObject());
  if (!targetGraphic.WasSet()) targetGraphic = gameObject().GetComponent<Graphic>();
}

void Selectable::OnEnable() {
  detail::Registry::Enlist(*this);
  UpdateTint();
}

void Selectable::OnDisable() {
  detail::Registry::Delist(*this);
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
  // The first match wins: a control that is pressed, selected and hovered shows pressed, and one
  // that is not interactable shows disabled even while held.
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
