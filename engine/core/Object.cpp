/*
 * Ties each object to a shared token whose pointer its destructor clears.
 */
#include "engine/core/Object.h"

namespace engine {

Object::Object(std::string name)
    : name_(std::move(name)), life_(std::make_shared<detail::LifeToken>()) {
  life_->object = this;
}

Object::~Object() { life_->object = nullptr; }

}  // namespace engine
