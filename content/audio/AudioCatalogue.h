#pragma once
// The audio content: the synthesized clips, the mixer with its groups and snapshots, the
// balloon-pop event, the sound table and the wind that follows a body.
#include <array>
#include <memory>

#include "content/AssetList.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/audio/AudioEvent.h"
#include "game/audio/pitchOnVelocity.h"

namespace content {

/// Sound names of the table that scenes play.
inline constexpr const char* MENU_MUSIC = "menu";
inline constexpr const char* GAMEPLAY_MUSIC = "gameplay1";
inline constexpr const char* HIT_SOUND = "hit";
inline constexpr const char* CLICK_SOUND = "click";
inline constexpr const char* STAR_SOUND = "star";

/// Preferences of the settings' two switches: 1 while the music (or every other sound) is off.
inline constexpr const char* MUSIC_OFF_KEY = "musicOff";
inline constexpr const char* SOUND_OFF_KEY = "soundOff";

struct AudioCatalogue {
  AudioCatalogue();

  /// The data assets below (the mixer, the balloon pop), listed as they are made.
  AssetList all;

  std::unique_ptr<engine::AudioClip> menu, gameplay1, wind, hit, click, star;
  std::array<std::unique_ptr<engine::AudioClip>, 3> pops;

  /// Master, with "Music" (exposing its low-pass as "LowpassFreq") and "Effects" below it, each
  /// under its on/off switch ("MusicSwitch", "SoundSwitch": volume 1 or 0, which no snapshot
  /// touches).
  Listed<engine::AudioMixer> mixer{all, "Mixer"};
  engine::AudioMixerGroup* musicSwitch = nullptr;
  engine::AudioMixerGroup* soundSwitch = nullptr;
  engine::AudioMixerGroup* music = nullptr;
  engine::AudioMixerGroup* effects = nullptr;
  /// "Normal" (all open), "Muffled" (music low-passed and a little quieter), "Silent".
  engine::MixerSnapshot* normal = nullptr;
  engine::MixerSnapshot* muffled = nullptr;
  engine::MixerSnapshot* silent = nullptr;

  /// The balloon pop: one of three pops at a varied volume and pitch.
  Listed<game::AudioEvent> balloonPop{all, "BalloonPop"};
};

/// The audio content, made on first use (its sounds from the data folder's cache, or made in the
/// background the first time); lives for the whole process.
AudioCatalogue& AudioAssets();

/// The sound controller with the game's sound table, on an object named "SoundController".
/// Every scene that may be the first one holds one; copies after the first remove themselves.
engine::GameObject& SoundControllerPrefab(engine::Scene& scene);

/// Gives `object` the looping wind on the effects group and a pitchOnVelocity to drive it; the
/// caller sets the returned component's target to the body to follow.
game::pitchOnVelocity& AddWindSound(engine::GameObject& object);

}  // namespace content
