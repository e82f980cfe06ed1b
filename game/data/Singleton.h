#pragma once
// Singleton<T>: the one live instance of a component kind, received by one of the game's rules.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

/// How a singleton component takes a new instance of its kind.
enum class SingletonRule {
  /// The first instance stays and is kept across scene loads; a later one destroys its own object.
  KeepFirst,
  /// As KeepFirst, but a later one removes only itself: the rest of its object stays.
  KeepFirstComponent,
  /// The newest instance takes over; no instance is kept across scene loads.
  TakeLast,
};

namespace detail {
/// Claims `slot` for `self` by `rule`; false when `self` is a duplicate on its way out.
bool ClaimSingleton(engine::Ref<engine::Component>& slot, engine::Component& self, SingletonRule rule);
}  // namespace detail

/// Holds the instance of the component type T. It reads as null once that instance is destroyed,
/// so every engine (and every test) starts without one.
template <class T>
class Singleton {
 public:
  /// The instance, or nullptr.
  static T* Get() { return static_cast<T*>(slot_.get()); }
  /// Receives `self` by `rule`; call it on creation. False when `self` is a duplicate that is being
  /// removed: the caller stops there.
  static bool Claim(T& self, SingletonRule rule) { return detail::ClaimSingleton(slot_, self, rule); }

 private:
  inline static engine::Ref<engine::Component> slot_;
};

}  // namespace game
