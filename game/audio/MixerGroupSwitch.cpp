/*
 * Keeps an on/off choice as an integer preference and sets a mixer group's volume to 1 or 0 from
 * it. OnStart brings the toggle and group in line with the saved value; SetOn saves first, then
 * applies what it reads back.
 */
#include "game/audio/MixerGroupSwitch.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"

namespace game {

// The stored value is inverted: 0 is on.
bool MixerGroupSwitch::IsOn(const std::string& key) { return engine::Prefs::GetInt(key) == 0; }

void MixerGroupSwitch::ApplySaved(engine::AudioMixerGroup& group, const std::string& key) {
  group.SetVolume(IsOn(key) ? 1.0f : 0.0f);
}

void MixerGroupSwitch::SetOn(bool on) {
  if (preferenceKey.empty()) {
    engine::Log::Warning("preferenceKey not assigned", this);
    return;
  }
  engine::Prefs::SetInt(preferenceKey, on ? 0 : 1);
  if (engine::AudioMixerGroup* g = group.get()) ApplySaved(*g, preferenceKey);
}

void MixerGroupSwitch::OnStart() {
  toggle = GetComponent<engine::Toggle>();
  if (!group) engine::Log::Warning("group not assigned", this);
  if (preferenceKey.empty()) {
    engine::Log::Warning("preferenceKey not assigned", this);
    return;
  }
  // Showing the saved state must not reach listeners as a change.
  if (engine::Toggle* t = toggle.get()) t->SetIsOnWithoutNotify(IsOn(preferenceKey));
  if (engine::AudioMixerGroup* g = group.get()) ApplySaved(*g, preferenceKey);
}

}  // namespace game
