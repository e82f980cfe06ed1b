#pragma once
// The game's sounds as samples, made in code (the audio catalogue makes each once and keeps it in
// the data folder). Music is interleaved stereo and loops seamlessly; effects are mono. All at
// synth::RATE frames per second.
#include <vector>

namespace content {

/// "menu": a calm 20 s loop for the menus (96 BPM, C major, pad, piano arpeggio, bass).
std::vector<float> MakeMenuMusic();
/// "gameplay1": a 24 s loop for flying (120 BPM, A minor, melody over pad, bass and drums).
std::vector<float> MakeGameplayMusic();
/// "wind": an 8 s loop of gusting air, for the sound that follows the body's speed.
std::vector<float> MakeWind();
/// "hit": a body thumping into the ground.
std::vector<float> MakeHit();
/// "pop1".."pop3" (variant 0..2): balloon pops, each a little different.
std::vector<float> MakePop(int variant);
/// "click": a short soft UI click.
std::vector<float> MakeClick();
/// "star": a rising bell jingle for a star or a new best.
std::vector<float> MakeStar();

}  // namespace content
