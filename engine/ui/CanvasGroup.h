#pragma once
// CanvasGroup: alpha and input flags for a whole branch of the user interface.
#include "engine/core/Component.h"

namespace engine {

/// What the groups above an element allow: the product of their alphas and the AND of their flags.
struct UiContext {
  float alpha = 1;             ///< product of the groups' alphas
  bool interactable = true;    ///< every group allows interaction
  bool blocksRaycasts = true;  ///< every group catches pointers

  /// This context with a group applied.
  UiContext With(const class CanvasGroup& group) const;
};

/// Applies to its object and everything below it. Nested groups multiply alpha and AND their
/// flags, unless a group ignores its parents.
class CanvasGroup : public Component {
 public:
  /// Opacity of the branch, 0..1 (clamped when read).
  float alpha = 1;
  /// Whether buttons, toggles and fields below react.
  bool interactable = true;
  /// Whether the branch catches pointers; when false, pointers pass through to what is behind.
  bool blocksRaycasts = true;
  /// Start afresh here instead of combining with the groups above.
  bool ignoreParentGroups = false;

  float Alpha() const;  ///< alpha clamped to 0..1
  /// The combined context at an object (its own group included), walking up its parents.
  static UiContext ContextOf(const GameObject& object);
};

}  // namespace engine
