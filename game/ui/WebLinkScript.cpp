/*
 * Hands the address on and drops the result, so unlike RatePopup nothing is remembered.
 */
#include "game/ui/WebLinkScript.h"

#include "engine/core/Application.h"

namespace game {

void WebLinkScript::OpenUrl(const std::string& url) { engine::Application::OpenURL(url); }

}  // namespace game
