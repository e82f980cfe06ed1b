#pragma once
// AudioEvent: a one-shot effect that varies each time: a random clip of a list at a random
// volume and pitch, played on a source the caller supplies (a balloon's pop).
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/DataAsset.h"
#include "engine/core/Ref.h"
#include "game/audio/RangedFloat.h"

namespace game {

class AudioEvent : public engine::DataAsset {
 public:
  using DataAsset::DataAsset;

  /// The clips to pick from (content-set).
  std::vector<engine::Ref<engine::AudioClip>> clips;
  /// Volume range, 0..1 (content-set).
  RangedFloat volume{1, 1};
  /// Pitch range (content-set).
  RangedFloat pitch{1, 1};

  /// Sets a random clip, volume and pitch on `source` and plays it. Without clips (or without a
  /// source) nothing happens and the source is left as it was.
  void Play(engine::AudioSource* source) const;
};

}  // namespace game
