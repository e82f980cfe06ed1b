#pragma once
// Starts a scene over a while after the player died; later deaths in the same run change nothing.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"

namespace content {

class RestartAfterDeath : public engine::Component {
 public:
  std::string scene;  ///< the scene to load
  float delay = 2;    ///< seconds

  void PlayerDied() {
    if (scheduled_) return;
    scheduled_ = true;
    Invoke([name = scene] { engine::Engine::Current().Scenes().LoadScene(name); }, delay);
  }

 private:
  bool scheduled_ = false;
};

}  // namespace content
