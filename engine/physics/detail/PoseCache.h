#pragma once
// PoseCache: the world maps of the transforms that bodies write during one step, so a body below
// another finds its parent's pose without walking (and re-rotating) the whole parent chain.
#include <vector>

#include "engine/core/Transform.h"
#include "engine/render/Affine.h"

namespace engine::detail {

class PoseCache {
 public:
  /// A transform's local-to-world map, and its inverse once asked for.
  struct Pose {
    const Transform* transform;
    Affine2 world;
    Affine2 inverse;
    bool inverted = false;
    /// World to the transform's local space.
    const Affine2& Inverse() {
      if (!inverted) {
        inverse = world.Inverse();
        inverted = true;
      }
      return inverse;
    }
  };
  /// Forgets every pose (at the start of a step's write-back).
  void Clear() { poses_.clear(); }
  /// The pose of `t`: as written this step, or worked out from its chain.
  Pose& Of(const Transform& t) {
    for (Pose& p : poses_)
      if (p.transform == &t) return p;
    return poses_.emplace_back(Pose{&t, WorldMatrix(t), {}, false});
  }
  /// Records the map of a transform just written; an earlier entry for it is replaced.
  void Put(const Transform& t, const Affine2& m) {
    for (Pose& p : poses_)
      if (p.transform == &t) {
        p = {&t, m, {}, false};
        return;
      }
    poses_.push_back({&t, m, {}, false});
  }

 private:
  // A handful of bodies per step in this game: a linear scan beats hashing.
  std::vector<Pose> poses_;
};

}  // namespace engine::detail
