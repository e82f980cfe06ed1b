/*
 * Opens the default output and lets SDL's audio thread pull sound from the renderer. Open starts
 * the subsystem, opens the device paused, builds the renderer and only then lets callbacks run.
 * Offline mixing uses the same play heads, so it takes the device lock.
 */
#include "engine/audio/SdlAudioDevice.h"

#include <SDL.h>

#include <cstring>

#include "engine/audio/detail/AudioRenderer.h"

namespace engine {

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::Open(std::string* error) {
  auto fail = [&](const char* what) -> std::unique_ptr<SdlAudioDevice> {
    if (error) *error = std::string(what) + ": " + SDL_GetError();
    return nullptr;
  };
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return fail("Cannot start the audio system");
  std::unique_ptr<SdlAudioDevice> d(new SdlAudioDevice());
  SDL_AudioSpec want{}, have{};
  want.freq = 48000;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = 1024;  // about 21 ms: short enough for effects, long enough not to starve
  want.callback = &SdlAudioDevice::Callback;
  want.userdata = d.get();
  // Opened paused: the callback cannot run before the renderer exists.
  d->device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (d->device_ == 0) {
    // The message is built before the subsystem shuts down, while SDL_GetError still describes the
    // failed open.
    auto r = fail("Cannot open the audio device");
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return r;
  }
  if (const char* name = SDL_GetCurrentAudioDriver()) d->driver_ = name;
  // Only the frequency may differ from the request, so the renderer takes the granted rate.
  d->MakeRenderer(have.freq);
  SDL_PauseAudioDevice(d->device_, 0);
  return d;
}

SdlAudioDevice::~SdlAudioDevice() {
  // Zero means Open failed and has already quit the subsystem, which must not happen twice.
  if (device_ != 0) {
    SDL_CloseAudioDevice(device_);  // waits for a callback under way, then no more come
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
}

void SdlAudioDevice::Callback(void* self, std::uint8_t* stream, int bytes) {
  auto* d = static_cast<SdlAudioDevice*>(self);
  // A stereo float frame takes 8 bytes, so 8192 bytes are 1024 frames.
  const int frames = bytes / static_cast<int>(2 * sizeof(float));
  if (AudioRenderer* r = d->Renderer())
    r->Render(reinterpret_cast<float*>(stream), frames);
  else
    std::memset(stream, 0, static_cast<std::size_t>(bytes));
}

void SdlAudioDevice::SetPaused(bool paused) {
  paused_ = paused;
  SDL_PauseAudioDevice(device_, paused ? 1 : 0);
}

void SdlAudioDevice::MixInto(float* out, int frames) {
  SDL_LockAudioDevice(device_);
  AudioDevice::MixInto(out, frames);
  SDL_UnlockAudioDevice(device_);
}

}  // namespace engine
