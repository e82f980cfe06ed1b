#pragma once
// DataAsset: shared data that lives for the whole process (variables, events, levels, shops...).
#include <string>

#include "engine/core/Object.h"

namespace engine {

/// Base of the data assets that content creates once and hands to every field that shares them.
/// They survive scene loads and start with the values content gives them.
class DataAsset : public Object {
 public:
  explicit DataAsset(std::string name = {}) : Object(std::move(name)) {}
  /// Called once when content has created the asset and set its values ("when loaded").
  virtual void OnCreate() {}
};

}  // namespace engine
