#pragma once
// WebLinkScript: a menu link that opens a web address (the address is the wiring's argument).
#include <string>

#include "engine/core/Component.h"

namespace game {

class WebLinkScript : public engine::Component {
 public:
  /// Asks the platform to open `url` (http and https only; others are refused with a warning).
  static void OpenUrl(const std::string& url);
};

}  // namespace game
