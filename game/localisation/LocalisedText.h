#pragma once
// LocalisedText: a static label that shows the text of its key in the current language, once, on
// start.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/TextLabel.h"

namespace game {

class LocalisedText : public engine::Component {
 public:
  /// The localisation key to show (content-set).
  std::string key;
  /// The label on this object, found on start.
  engine::Ref<engine::TextLabel> textField;

  /// Shows the current language's text of `key` in the label.
  void SetText(const std::string& key);

  /// Finds the label, then shows the text of `key`.
  void OnStart() override;
};

}  // namespace game
