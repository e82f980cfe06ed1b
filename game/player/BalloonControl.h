#pragma once
// BalloonControl: removes a balloon once its pop is over.
#include "engine/core/Component.h"

namespace game {

class BalloonControl : public engine::Component {
 public:
  /// Operation the end of the pop animation calls.
  static constexpr const char* DESTROY_OPERATION = "Destroy";

  /// Destroys the balloon's object at the end of the frame. Also answers the operation "Destroy",
  /// so the end of the pop animation can call it.
  void Destroy();

  void OnCreate() override;
};

}  // namespace game
