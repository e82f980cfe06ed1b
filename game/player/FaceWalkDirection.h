#pragma once
// FaceWalkDirection: the character faces the way it walks. While it walks, its body is mirrored
// when it goes left and turned back when it goes right (standing keeps the last way); the jump
// always leaves to the right, so from the jump on it faces right.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/player/PlayerController.h"

namespace game {

class FaceWalkDirection : public engine::Component {
 public:
  engine::Ref<PlayerController> player;  ///< whose walk is followed (content-set)
  /// The object mirrored: the top of the drawn body, whose parts are carried while walking
  /// (content-set).
  engine::Ref<engine::GameObject> body;
  /// Walking speed below which it keeps the way it faces, world units per second.
  float threshold = 0.1f;

  /// Whether it faces left now.
  bool FacesLeft() const { return left_; }

  void OnFrame() override;

 private:
  void Face(bool left);
  bool left_ = false;
};

}  // namespace game
