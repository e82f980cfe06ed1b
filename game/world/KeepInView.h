#pragma once
// KeepInView: a camera that keeps a target in view over flat ground. It follows with a little lag,
// looks ahead of the target along +x and zooms out as the target climbs, keeping the ground in the
// picture while the target is low.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace game {

class KeepInView : public engine::Component {
 public:
  /// The object kept in view (content-set).
  engine::Ref<engine::GameObject> target;
  float lag = 0.1f;        ///< seconds to close most (63 %) of the gap; 0 follows rigidly
  float lookAhead = 2.0f;  ///< world units ahead of the target, along +x
  float groundY = 0;       ///< world y of the ground's top
  float minSize = 3.5f;    ///< closest zoom: half the view's height, world units
  float maxSize = 6.5f;    ///< farthest zoom
  float below = 1.2f;      ///< ground shown below its top while the target is low, world units
  /// Width over height of the screen the sizes and the look-ahead were framed for; 0 fits no
  /// screen (see ViewFit).
  float referenceAspect = 0;

  /// Jumps straight to the target's view.
  void OnStart() override;
  /// Eases towards it; needs a Camera on the own object.
  void OnFrame() override;

 private:
  void Follow(float share);
};

}  // namespace game
