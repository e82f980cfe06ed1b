#pragma once
// ScriptVariable<T>: a shared value asset that raises its change event on every assignment.
#include "engine/core/DataAsset.h"
#include "engine/core/Ref.h"
#include "game/data/GameEvent.h"

namespace game {

template <class T>
class ScriptVariable : public engine::DataAsset {
 public:
  using DataAsset::DataAsset;
  ScriptVariable(std::string name, T start) : DataAsset(std::move(name)), _value(start) {}

  /// The current value.
  T Value() const { return _value; }
  /// Stores the value, then raises onChange if set; equal values raise it too.
  void SetValue(T value) {
    _value = value;
    if (GameEvent* e = onChange.get()) e->Raise();
  }

  /// Optional event raised on every assignment (content-set).
  engine::Ref<GameEvent> onChange;

 protected:
  T _value{};
};

}  // namespace game
