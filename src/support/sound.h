// Sound effects and background music.
//
// One effect buffer serves every effect and voice (a new effect stops and releases the one before
// it) and one background buffer the looping track. The callers test SoundOn and MusicOn before
// they call in here; every error inside the device procedures is caught and turns SoundOn off,
// so a failing background track silences the effects too. Nothing is reported to the player.
#pragma once

#include <array>
#include <cstdint>
#include <string>

// The wav files, indices 0..6: ball on ball, ball on cushion (also the continue clock's tick),
// ball into a pocket, cue on ball, and the background track choices 1, 2, 3 (one file for all
// three). Each is AppPath + "/../common/music/zk8sound/" + the file name.
extern std::array<std::string, 7> SoundPaths;

// 16-bit booleans owned by the window: effects wanted and the device working; the background
// track wanted. 0 until the start-up sets them (-1); the settings panel changes them.
extern std::int16_t SoundOn;
extern std::int16_t MusicOn;

// Fills SoundPaths from AppPath.
void InitSoundPaths();

// Opens the sound device (DSound); on failure SoundOn := 0.
void InitDirectSound();

// Stops and releases the effect buffer, then, when a file exists at path, makes a new effect
// buffer from it and plays it, looping when loop is non-zero. A missing file plays nothing and
// leaves no effect buffer.
void PlayEffectSound(const std::string& path, std::int16_t loop = 0);
// The same on the background buffer.
void PlayBackSound(const std::string& path, std::int16_t loop = 0);

// When the buffer exists: stops it and rewinds it; the buffer stays.
void StopEffectSound();
void StopBackSound();

// The volume the callers pass: full.
inline constexpr std::int32_t FullSoundVolume = 3000;
// Does nothing: the volume it would set belongs to a buffer the client never makes. Callers
// pass FullSoundVolume.
void SetSoundVolume(std::int32_t v);
// Do nothing: they would stop and release a music player the client never makes. Called by the
// window's unload and by the game's shutdown.
void StopMusic();
void ReleaseMusic();

// The continue clock's tick, after each step of its countdown: while five or fewer seconds
// remain (countdown 5 down to 0) and SoundOn, plays SoundPaths(1) once.
void PlayContinueClockTick(std::int16_t countdown);

// Releases both buffers and the device; for tests, which start each case from nothing. The
// program itself releases nothing at shutdown.
void ResetSoundForTests();
