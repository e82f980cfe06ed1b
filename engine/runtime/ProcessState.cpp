/*
 * Hands starting values to one subsystem after another through their own functions; it holds no
 * state itself, so a further process-wide setting is put back only if a call is added here.
 */
#include "engine/runtime/ProcessState.h"

#include "engine/core/Application.h"
#include "engine/core/Resources.h"
#include "engine/input/Input.h"
#include "engine/render/DebugDraw.h"
#include "engine/render/FontCache.h"
#include "engine/render/Screen.h"
#include "engine/ui/EventSystem.h"

namespace engine {

void ResetProcessState() {
  Input::Reset();
  EventSystem::Reset();
  DebugDraw::SetEnabled(false);
  Screen::SetSize(Screen::DEFAULT_WIDTH, Screen::DEFAULT_HEIGHT);
  Application::SetLanguageOverride("");
  Application::SetUrlOpener(nullptr);
  FontCache::SetFontPath({});
  Resources::SetAssetsFolder({});
}

}  // namespace engine
