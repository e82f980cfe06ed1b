#pragma once
// IndicatorsScript: screen-space arrows around an anchor (the character) pointing to every
// off-screen object tagged "target" within range.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Image.h"

namespace game {

class IndicatorsScript : public engine::Component {
 public:
  /// One arrow image, instantiated per target under this object (content-set).
  engine::Prefab pointerPrefab;
  /// The point the arrows surround (content-set).
  engine::Ref<engine::GameObject> anchor;
  /// Arrow distance from the anchor, in tenths of the screen height.
  float offset = 0;
  /// Targets farther than this from the anchor (world units) get no arrow.
  float maxDistance = 30;
  /// The active objects tagged "target" at start.
  std::vector<engine::Ref<engine::GameObject>> targets;
  /// One arrow per target, same order.
  std::vector<engine::Ref<engine::GameObject>> pointers;
  /// The image of each arrow.
  std::vector<engine::Ref<engine::Image>> images;

  /// Finds the targets and makes their arrows; targets made later get none.
  void OnStart() override;
  void OnFrame() override;
};

}  // namespace game
