#pragma once
// Ref<T>: a non-owning reference that reads as null once its target is destroyed.
#include <cassert>
#include <memory>
#include <type_traits>

#include "engine/core/Object.h"

namespace engine {

/// A weak reference to an Object (object, component or asset). Never dangles: after the target is
/// destroyed, get() returns nullptr and the Ref converts to false.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  /// Refers to `target` (may be null).
  Ref(T* target) : ptr_(target) {
    if (target) life_ = static_cast<const Object*>(target)->LifeTokenOf();
  }
  Ref(T& target) : Ref(&target) {}
  /// Converts from a Ref to a derived type.
  template <class U>
    requires std::is_convertible_v<U*, T*>
  Ref(const Ref<U>& other) : ptr_(other.get()) {
    if (ptr_) life_ = static_cast<const Object*>(ptr_)->LifeTokenOf();
  }

  /// The target, or nullptr when unset or destroyed.
  T* get() const { return (life_ && life_->object) ? ptr_ : nullptr; }
  T* operator->() const {
    T* p = get();
    assert(p && "dereferencing a null or destroyed Ref");
    return p;
  }
  T& operator*() const { return *operator->(); }
  explicit operator bool() const { return get() != nullptr; }

  /// True when the Ref was set to something, even if that target has since been destroyed.
  bool WasSet() const { return life_ != nullptr; }
  void Reset() { life_.reset(); ptr_ = nullptr; }

  friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
  friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }
  friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }

 private:
  std::shared_ptr<detail::LifeToken> life_;
  T* ptr_ = nullptr;
};

}  // namespace engine
