#pragma once
// VersionTextScript: shows "v." and the application's version on the label of its object.
#include "engine/core/Component.h"

namespace game {

class VersionTextScript : public engine::Component {
 public:
  /// Sets the label on this object to "v.<version>", e.g. "v.1.2.0".
  void OnStart() override;
};

}  // namespace game
