#pragma once
// PlayAudioEvent: a scene's front end to the sound controller and the mixer's snapshots. On
// start it finds the controller and raises onStart, to which the scene binds its music.
#include <string>
#include <vector>

#include "engine/audio/MixerSnapshot.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/WiredEvent.h"
#include "game/audio/SoundController.h"

namespace game {

class PlayAudioEvent : public engine::Component {
 public:
  /// The snapshots ToSnapshot picks from (content-set).
  std::vector<engine::Ref<engine::MixerSnapshot>> snapshots;
  /// Raised on start, once the controller is known (content-wired).
  engine::WiredEvent<> onStart;
  /// The live controller, taken on start.
  engine::Ref<SoundController> soundController;

  /// Plays the named sound unless it is playing already (music that runs on from the last scene
  /// is left alone).
  void StartMusic(const std::string& soundName);
  /// Plays the named sound from its beginning.
  void Play(const std::string& soundName);
  /// Moves the mixer to snapshots[snapshotIndex] over `time` seconds. An index outside the list
  /// or an unset snapshot is logged as a warning and changes nothing.
  void ToSnapshot(int snapshotIndex, float time);
  void ToSnapshot0(float time) { ToSnapshot(0, time); }
  void ToSnapshot1(float time) { ToSnapshot(1, time); }
  void ToSnapshot2(float time) { ToSnapshot(2, time); }

  void OnStart() override;
};

}  // namespace game
