#include "content/audio/AudioCatalogue.h"

#include <functional>
#include <vector>

#include "content/audio/Clips.h"
#include "content/audio/Synth.h"
#include "engine/audio/AudioSource.h"
#include "game/audio/SoundController.h"

namespace content {

namespace {

// A sound of the game, made the first time and kept in the data folder from then on. The key
// follows the code that makes the sounds (the build works it out), so changed sounds are made
// again.
std::unique_ptr<engine::AudioClip> Sound(const char* name, int channels, std::function<std::vector<float>()> make) {
  return engine::AudioClip::Cached({.name = name,
                                    .channels = channels,
                                    .sampleRate = synth::RATE,
                                    .version = RAGWING_SOUNDS_KEY,
                                    .make = std::move(make)});
}

}  // namespace

AudioCatalogue::AudioCatalogue() {
  // Short effects first, then the music: until a sound is made it plays as silence.
  hit = Sound("hit", 1, MakeHit);
  click = Sound("click", 1, MakeClick);
  pops = {Sound("pop1", 1, [] { return MakePop(0); }), Sound("pop2", 1, [] { return MakePop(1); }),
          Sound("pop3", 1, [] { return MakePop(2); })};
  star = Sound("star", 1, MakeStar);
  wind = Sound("wind", 1, MakeWind);
  menu = Sound("menu", 2, MakeMenuMusic);
  gameplay1 = Sound("gameplay1", 2, MakeGameplayMusic);

  using engine::MixerProperty;
  musicSwitch =
      &mixer.CreateGroup({.name = "MusicSwitch", .parent = nullptr, .volume = 1, .lowpassCutoff = engine::MAX_CUTOFF});
  soundSwitch =
      &mixer.CreateGroup({.name = "SoundSwitch", .parent = nullptr, .volume = 1, .lowpassCutoff = engine::MAX_CUTOFF});
  music =
      &mixer.CreateGroup({.name = "Music", .parent = musicSwitch, .volume = 1, .lowpassCutoff = engine::MAX_CUTOFF});
  effects =
      &mixer.CreateGroup({.name = "Effects", .parent = soundSwitch, .volume = 1, .lowpassCutoff = engine::MAX_CUTOFF});
  mixer.Expose("LowpassFreq", *music, MixerProperty::LowpassCutoff);

  normal = &mixer.CreateSnapshot("Normal");
  normal->Set(mixer.Master(), MixerProperty::Volume, 1);
  normal->Set(*music, MixerProperty::Volume, 1);
  normal->Set(*music, MixerProperty::LowpassCutoff, engine::MAX_CUTOFF);
  normal->Set(*effects, MixerProperty::Volume, 1);
  // Muffled: the music as if heard through a wall, behind a pause menu or an end screen.
  muffled = &mixer.CreateSnapshot("Muffled");
  muffled->Set(mixer.Master(), MixerProperty::Volume, 1);
  muffled->Set(*music, MixerProperty::Volume, 0.8f);
  muffled->Set(*music, MixerProperty::LowpassCutoff, 500);
  muffled->Set(*effects, MixerProperty::Volume, 1);
  silent = &mixer.CreateSnapshot("Silent");
  silent->Set(mixer.Master(), MixerProperty::Volume, 0);

  balloonPop.clips = {pops[0].get(), pops[1].get(), pops[2].get()};
  balloonPop.volume = {0.75f, 0.95f};
  balloonPop.pitch = {0.9f, 1.15f};
  all.CreateAll();
}

AudioCatalogue& AudioAssets() {
  // Never freed: sources on persistent objects may refer to these until the very end.
  static AudioCatalogue* catalogue = new AudioCatalogue();
  return *catalogue;
}

engine::GameObject& SoundControllerPrefab(engine::Scene& scene) {
  AudioCatalogue& a = AudioAssets();
  auto entry = [](const char* name, engine::AudioClip& clip, engine::AudioMixerGroup& group, float volume, bool loop) {
    game::SoundController::Sound s;
    s.name = name;
    s.clip = clip;
    s.audioMixerGroup = group;
    s.volume = volume;
    s.loop = loop;
    return s;
  };
  engine::GameObject& object = scene.CreateObject("SoundController");
  auto& controller = object.AddComponent<game::SoundController>();
  controller.sounds = {
      entry(MENU_MUSIC, *a.menu, *a.music, 0.7f, true),
      entry("", *a.gameplay1, *a.music, 0.6f, true),  // goes by its clip's name, "gameplay1"
      entry(HIT_SOUND, *a.hit, *a.effects, 1.0f, false),
      entry(CLICK_SOUND, *a.click, *a.effects, 0.6f, false),
      entry(STAR_SOUND, *a.star, *a.effects, 0.9f, false),
  };
  return object;
}

game::pitchOnVelocity& AddWindSound(engine::GameObject& object) {
  AudioCatalogue& a = AudioAssets();
  engine::AudioSourceDef def;
  def.clip = a.wind.get();
  def.volume = 0;  // silent until the body moves
  def.loop = true;
  def.output = a.effects;
  def.playOnStart = true;
  object.AddComponent<engine::AudioSource>(def);
  return object.AddComponent<game::pitchOnVelocity>();
}

}  // namespace content
