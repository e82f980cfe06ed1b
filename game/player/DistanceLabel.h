#pragma once
// DistanceLabel: shows how far an object has come along x since it started, in tenths of a metre
// ("12.3 m", "-0.4 m").
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/TextLabel.h"

namespace game {

class DistanceLabel : public engine::Component {
 public:
  /// The object measured (content-set).
  engine::Ref<engine::GameObject> target;
  /// Where the text goes (content-set).
  engine::Ref<engine::TextLabel> label;

  /// The text for `metres` (world units): rounded to a tenth, halves away from zero, with its sign.
  static std::string Text(float metres);

  /// Takes the target's x as the start.
  void OnStart() override;
  void OnFrame() override;

 private:
  float startX_ = 0;
};

}  // namespace game
