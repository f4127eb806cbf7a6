// The program's sounds, synthesised: four table effects and the background track.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace resgen {

inline constexpr int SoundSampleRate = 44100;

struct SoundSource {
  std::string fileName;  // the name under which the client looks for it
  std::function<std::vector<float>()> make;  // mono samples -1..1 at SoundSampleRate
};

// Every sound file of the client's sound folder.
std::vector<SoundSource> AllSounds();

// Phenolic ball on ball: a bright click of a few milliseconds.
std::vector<float> BallClick();
// Ball on the rubber cushion: a dull, low thump.
std::vector<float> CushionThud();
// Ball into a pocket: a knock on the jaw, a few bounces in the pocket and a short roll.
std::vector<float> PocketDrop();
// Leather tip on the cue ball: a short wooden knock.
std::vector<float> CueStrike();
// A 32-second lounge-jazz loop (piano chords, walking bass, ride cymbal, vibraphone tune) whose
// last sample runs on into its first: every note and the reverb are computed around the loop.
std::vector<float> BackgroundLoop();

}  // namespace resgen
