/*
 * Moves the renderer's voices on by frame time without producing sound.
 */
#include "engine/audio/SilentAudioDevice.h"

#include "engine/audio/detail/AudioRenderer.h"

namespace engine {

void SilentAudioDevice::Advance(double seconds) {
  if (!paused_) Renderer()->Skip(seconds);
}

}  // namespace engine
