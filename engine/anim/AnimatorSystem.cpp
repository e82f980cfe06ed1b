/*
 * Keeps a list of registered Animator pointers and advances them once per LateFrame, with scaled
 * or unscaled time as each asks. Add and Remove may be called from within that loop, so a removal
 * there only empties the slot, and the list is compacted once the loop ends.
 */
#include "engine/anim/AnimatorSystem.h"

#include <algorithm>
#include <cassert>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"

namespace engine {
namespace {
AnimatorSystem* current = nullptr;
}

AnimatorSystem::AnimatorSystem(Engine& engine) : engine_(engine) {
  assert(!current && "one animator system at a time");
  current = this;
  engine_.AddSystem(*this);
}

AnimatorSystem::~AnimatorSystem() {
  engine_.RemoveSystem(*this);
  if (current == this) current = nullptr;
}

AnimatorSystem* AnimatorSystem::Current() { return current; }

void AnimatorSystem::Add(Animator& animator) {
  if (std::find(animators_.begin(), animators_.end(), &animator) == animators_.end()) animators_.push_back(&animator);
}

void AnimatorSystem::Remove(Animator& animator) {
  auto it = std::find(animators_.begin(), animators_.end(), &animator);
  if (it == animators_.end()) return;
  // Erasing now would shift later entries under the running index, and the loop would skip one.
  if (iterating_) {
    *it = nullptr;
    holes_ = true;
  } else {
    animators_.erase(it);
  }
}

void AnimatorSystem::LateFrame(float dt) {
  iterating_ = true;
  const float unscaled = engine_.UnscaledDeltaTime();
  // Animators added by an event this frame start next frame.
  const std::size_t n = animators_.size();
  // An index survives the reallocation an Add may cause.
  for (std::size_t i = 0; i < n; ++i)
    if (Animator* a = animators_[i]) a->Advance(a->unscaledTime ? unscaled : dt);
  iterating_ = false;
  if (holes_) {
    std::erase(animators_, nullptr);
    holes_ = false;
  }
}

}  // namespace engine
