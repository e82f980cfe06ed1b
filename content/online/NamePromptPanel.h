#pragma once
// The name prompt prefab: the popup in which the player chooses the name the leaderboard shows. A
// text field that takes the physical keyboard once chosen (a click, or Enter while it is selected;
// Enter then sends the name), an on-screen keyboard of letters, digits and the underscore for touch
// and for a controller, and OK and Cancel. OK works only for a valid name (3 to 10 letters, digits
// or _, no forbidden word); Cancel and going back close it without a change.
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace content {

/// The prompt, hidden, on a canvas of its own in `scene`. The sign-in manager shows it; it must
/// live as long as the manager, so the boot objects make it in the persistent scene.
engine::GameObject& MakeNamePrompt(engine::Scene& scene);

}  // namespace content
