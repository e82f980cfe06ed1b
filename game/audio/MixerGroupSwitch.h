#pragma once
// MixerGroupSwitch: an on/off switch for a whole mixer group (the music, the sound effects), kept
// in the preferences so it holds from one run to the next. The toggle on its object shows it.
#include <string>

#include "engine/audio/AudioMixerGroup.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Toggle.h"

namespace game {

class MixerGroupSwitch : public engine::Component {
 public:
  /// The group switched; nothing else should drive its volume, since off is a volume of 0
  /// (content-set).
  engine::Ref<engine::AudioMixerGroup> group;
  /// The preference that remembers it: 1 while off, 0 or absent while on (content-set).
  std::string preferenceKey;
  /// The toggle on this object, found on start.
  engine::Ref<engine::Toggle> toggle;

  /// Whether the saved switch under `key` is on.
  static bool IsOn(const std::string& key);
  /// Gives `group` the volume the saved switch asks for: at start-up, before any menu shows.
  static void ApplySaved(engine::AudioMixerGroup& group, const std::string& key);

  /// Switches the group on or off and saves it (content-wired to the toggle's change).
  void SetOn(bool on);

  /// Shows the saved state on the toggle (without raising its change) and applies it.
  void OnStart() override;
};

}  // namespace game
