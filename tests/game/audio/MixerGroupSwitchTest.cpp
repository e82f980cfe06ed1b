// The settings' music and sound switches: a whole mixer group on or off, kept in the preferences.
#include <gtest/gtest.h>

#include "engine/audio/AudioMixer.h"
#include "engine/core/Prefs.h"
#include "engine/ui/Toggle.h"
#include "game/audio/MixerGroupSwitch.h"
#include "tests/engine/audio/AudioFixture.h"

namespace {

using engine::Prefs;
using game::MixerGroupSwitch;

class MixerGroupSwitchTest : public audiotest::AudioTest {
 protected:
  engine::AudioMixer mixer{"Mixer"};
  engine::AudioMixerGroup& group = mixer.CreateGroup({.name = "MusicSwitch"});

  // A toggle with its switch, as the settings screen builds it.
  engine::Toggle& Switch() {
    auto& o = scene.CreateObject("Music");
    auto& toggle = o.AddComponent<engine::Toggle>();
    auto& sw = o.AddComponent<MixerGroupSwitch>();
    sw.group = group;
    sw.preferenceKey = "musicOff";
    toggle.onValueChanged.Wire(engine::Ref<MixerGroupSwitch>(sw), &MixerGroupSwitch::SetOn);
    return toggle;
  }
};

TEST_F(MixerGroupSwitchTest, TheSavedStateShowsOnTheToggleAndEveryChangeIsKept) {
  // A fresh installation: on.
  MixerGroupSwitch::ApplySaved(group, "musicOff");
  EXPECT_EQ(group.Volume(), 1.0f);

  // Switched off in an earlier run: the group is silent from start-up, the toggle shows off.
  Prefs::SetInt("musicOff", 1);
  MixerGroupSwitch::ApplySaved(group, "musicOff");
  EXPECT_EQ(group.Volume(), 0.0f);
  group.SetVolume(1);
  engine::Toggle& toggle = Switch();
  Frames(1);
  EXPECT_FALSE(toggle.IsOn());
  EXPECT_EQ(group.Volume(), 0.0f);

  toggle.OnSubmit();
  EXPECT_TRUE(toggle.IsOn());
  EXPECT_EQ(Prefs::GetInt("musicOff", -1), 0);
  EXPECT_EQ(group.Volume(), 1.0f);
  toggle.OnSubmit();
  EXPECT_EQ(Prefs::GetInt("musicOff"), 1);
  EXPECT_EQ(group.Volume(), 0.0f);
}

}  // namespace
