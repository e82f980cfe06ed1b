#pragma once
// The game's sounds, synthesized at start-up. Music is stereo and loops seamlessly; effects are
// mono.
#include <memory>

#include "engine/audio/AudioClip.h"

namespace content {

/// "menu": a calm 20 s loop for the menus (96 BPM, C major, pad, piano arpeggio, bass).
std::unique_ptr<engine::AudioClip> MakeMenuMusic();
/// "gameplay1": a 24 s loop for flying (120 BPM, A minor, melody over pad, bass and drums).
std::unique_ptr<engine::AudioClip> MakeGameplayMusic();
/// "wind": an 8 s loop of gusting air, for the sound that follows the body's speed.
std::unique_ptr<engine::AudioClip> MakeWind();
/// "hit": a body thumping into the ground.
std::unique_ptr<engine::AudioClip> MakeHit();
/// "pop1".."pop3" (variant 0..2): balloon pops, each a little different.
std::unique_ptr<engine::AudioClip> MakePop(int variant);
/// "click": a short soft UI click.
std::unique_ptr<engine::AudioClip> MakeClick();
/// "star": a rising bell jingle for a star or a new best.
std::unique_ptr<engine::AudioClip> MakeStar();

}  // namespace content
