#include "engine/render/detail/DrawList.h"

namespace engine {

void DrawList::Flush() {
  if (!indices_.empty()) device_.DrawTriangles(texture_, vertices_, indices_);
  vertices_.clear();
  indices_.clear();
  held_.reset();
}

}  // namespace engine
