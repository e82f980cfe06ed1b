#pragma once
// Base of everything that can be referred to by Ref<T>: objects, components and data assets.
#include <memory>
#include <string>

namespace engine {

class Object;

template <class T>
class Ref;

namespace detail {
/// Shared by an object and every Ref to it; `object` turns null when the object is destroyed.
struct LifeToken {
  Object* object = nullptr;
};
template <class Derived, class T>
struct TaskPromise;
}  // namespace detail

/// A named engine object. Not copyable; its address is its identity.
class Object {
 public:
  explicit Object(std::string name = {});
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  /// The object's name (asset name, object name; components report their object's name).
  virtual const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }

  /// True until the object is destroyed (references read as null from then on).
  bool IsAlive() const { return life_->object != nullptr; }

 protected:
  /// Makes every Ref to this object read as null. Called when the engine destroys it.
  void Invalidate() { life_->object = nullptr; }

 private:
  template <class T>
  friend class Ref;
  template <class Derived, class T>
  friend struct detail::TaskPromise;

  /// The token that Ref<T> shares.
  const std::shared_ptr<detail::LifeToken>& LifeTokenOf() const { return life_; }

  std::string name_;
  std::shared_ptr<detail::LifeToken> life_;
};

}  // namespace engine
