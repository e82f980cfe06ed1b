#pragma once
// The error popup prefab: one line of error text in a popup over the scene, closed with OK or by
// going back. The adverts show their failures in it (ErrorPopup::ShowError).
#include "engine/core/Scene.h"
#include "game/online/ErrorPopup.h"

namespace content {

/// The scene's error popup, hidden until an error opens it.
game::ErrorPopup& MakeErrorPopup(engine::Scene& scene);

}  // namespace content
