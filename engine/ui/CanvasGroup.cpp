/*
 * Works out the opacity and input flags an element gets from its own groups and those above it.
 */
#include "engine/ui/CanvasGroup.h"

#include <vector>

#include "engine/core/GameObject.h"

namespace engine {

float CanvasGroup::Alpha() const { return Mathf::Clamp01(alpha); }

UiContext UiContext::With(const CanvasGroup& g) const {
  if (!g.Enabled()) return *this;
  if (g.ignoreParentGroups) return {g.Alpha(), g.interactable, g.blocksRaycasts};
  return {alpha * g.Alpha(), interactable && g.interactable, blocksRaycasts && g.blocksRaycasts};
}

UiContext CanvasGroup::ContextOf(const GameObject& object) {
  std::vector<const CanvasGroup*> chain;
  for (const Transform* t = &object.transform(); t; t = t->Parent())
    for (auto* g : t->gameObject().GetComponents<CanvasGroup>()) chain.push_back(g);
  // Applied from the root down, because a group that ignores its parents replaces what was
  // gathered before it.
  UiContext ctx;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) ctx = ctx.With(**it);
  return ctx;
}

}  // namespace engine
