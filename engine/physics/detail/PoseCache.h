#pragma once
// PoseCache: the world maps of the transforms that bodies write during one step, so a body below
// another finds its parent's pose without walking (and re-rotating) the whole parent chain.
#include <vector>

#include "engine/core/Transform.h"
#include "engine/render/Affine.h"

namespace engine::detail {

class PoseCache {
 public:
  /// Forgets every pose (at the start of a step's write-back).
  void Clear() { poses_.clear(); }
  /// A transform's local-to-world map and its inverse.
  struct Pose {
    const Transform* transform;
    Affine2 world, inverse;
  };
  /// The pose of `t`: as written this step, or worked out from its chain.
  const Pose& Of(const Transform& t) {
    for (const Pose& p : poses_)
      if (p.transform == &t) return p;
    const Affine2 m = WorldMatrix(t);
    return poses_.emplace_back(Pose{&t, m, m.Inverse()});
  }
  /// Records the map of a transform just written; an earlier entry for it is replaced.
  void Put(const Transform& t, const Affine2& m) {
    for (Pose& p : poses_)
      if (p.transform == &t) {
        p = {&t, m, m.Inverse()};
        return;
      }
    poses_.push_back({&t, m, m.Inverse()});
  }

 private:
  // A handful of bodies per step in this game: a linear scan beats hashing.
  std::vector<Pose> poses_;
};

}  // namespace engine::detail
