/*
 * Builds the axis list by scanning key, then button, then stick bindings, so an axis bound in all
 * three takes its place from the keys.
 */
#include "engine/input/InputBindings.h"

#include <algorithm>

namespace engine {

std::vector<std::string> InputBindings::Axes() const {
  std::vector<std::string> out;
  auto add = [&out](const std::string& name) {
    if (std::find(out.begin(), out.end(), name) == out.end()) out.push_back(name);
  };
  for (const auto& b : keyAxes) add(b.axis);
  for (const auto& b : buttonAxes) add(b.axis);
  for (const auto& b : stickAxes) add(b.axis);
  return out;
}

}  // namespace engine
