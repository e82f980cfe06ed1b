#pragma once
// Ref<T>: a non-owning reference that reads as null once its target is destroyed.
//
// Missing references, one rule everywhere. A component checks the references it needs when it is
// created or started; for each one that is missing it logs one warning that names the field, with
// the component as context (WarnIfMissing), and from then on it skips what needs that reference.
// Nothing else checks. Dereferencing an empty or dead Ref never reads through a null pointer, in
// release builds too: it throws MissingReference naming the type, and the guard around every hook
// logs it, so a forgotten check costs that one hook, not the process.
#include <memory>
#include <stdexcept>
#include <string_view>
#include <type_traits>
#include <typeinfo>

#include "engine/core/Object.h"

namespace engine {

/// Thrown by dereferencing a Ref that is empty or whose target is gone. The hook guards log it.
class MissingReference : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

namespace detail {
/// Throws MissingReference for a Ref<type>, saying whether it was never set or its target went.
[[noreturn]] void ThrowMissingReference(const std::type_info& type, bool wasSet);
/// Logs `warning` at warning level with `context`.
void WarnMissing(std::string_view warning, const Object* context);
}  // namespace detail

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
  /// The target; throws MissingReference when there is none (never a null dereference).
  T* operator->() const {
    T* p = get();
    if (!p) [[unlikely]]
      detail::ThrowMissingReference(typeid(T), WasSet());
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

/// The rule's check for a reference a component needs: true when `ref` has a target; otherwise
/// logs `warning` (the game's own text, naming the field) with `owner` as context and returns
/// false. Call it once, on creation or start, and skip what needs the reference when false.
template <class T>
bool WarnIfMissing(const Ref<T>& ref, std::string_view warning, const Object& owner) {
  if (ref) return true;
  detail::WarnMissing(warning, &owner);
  return false;
}

}  // namespace engine
