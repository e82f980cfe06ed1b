#pragma once
// ModeRun: the steps the level and endless controllers share: reporting missing references,
// starting a run and deciding whether its score is a new best.
#include <string_view>

#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "game/data/BoolVariable.h"
#include "game/data/FloatVariable.h"

namespace game {

class ModeRun {
 public:
  /// Logs `text` as a warning with `context` when `ref` is not set.
  template <class T>
  static void WarnIfMissing(const engine::Ref<T>& ref, std::string_view text, const engine::Object* context) {
    if (!ref) engine::Log::Warning(text, context);
  }
  /// A run starts with the stored best in `best` (left alone when there is none), a score of 0
  /// and the character alive; a missing variable is skipped.
  static void Start(const float* storedBest, const engine::Ref<FloatVariable>& best,
                    const engine::Ref<FloatVariable>& score, const engine::Ref<BoolVariable>& isDead) {
    if (best && storedBest) best->SetValue(*storedBest);
    if (score) score->SetValue(0);
    if (isDead) isDead->SetValue(false);
  }
  /// Both variables are set and the score is strictly above the best.
  static bool IsNewBest(const engine::Ref<FloatVariable>& best, const engine::Ref<FloatVariable>& score) {
    return best && score && best->Value() < score->Value();
  }
  /// score += value, when the score is set.
  static void Add(const engine::Ref<FloatVariable>& score, float value) {
    if (score) score->SetValue(score->Value() + value);
  }
};

}  // namespace game
