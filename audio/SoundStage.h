// The game's one owner of sound: the output device and its context, a buffer for each
// sound file and the sources that play them. Each frame it takes the listener, Mirla's
// place and the frame's sound events from the frame value; it reads no game object.
#pragma once

#include <AL/al.h>
#include <AL/alc.h>

#include <array>

#include "audio/DirectFilter.h"
#include "audio/SoundFrame.h"
#include "audio/VoicePlacement.h"

namespace hofwelt::audio {

// Opening the system's output takes tens of milliseconds (a sound server is asked, and
// may not answer), and so does its context (the library builds its mixing tables), so the
// game starts both on a thread of its own before the window opens (where the platform has
// threads); the stage takes them from there.
void startOpeningSoundDevice();

class SoundStage {
 public:
  // Without an output device the game plays on silently and says so once on standard
  // output. Every sound file of the table is read; one that is missing or broken is named
  // once on standard error and stays silent.
  SoundStage();
  // Stops every source, deletes the sources and buffers, closes the context and device.
  ~SoundStage();
  SoundStage(const SoundStage&) = delete;
  SoundStage& operator=(const SoundStage&) = delete;

  // Places the listener and Mirla, and starts or stops what the frame's events ask for.
  void play(const SoundFrame& frame);

  // In the order of the table's list of sounds.
  enum Sound { Hose, Moo, HappyMoo, Step, Meadow, SoundCount };

 private:
  struct Voice {
    ALuint source = 0;
    bool audible = false;  // a buffer with the sound's samples is attached
  };

  void loadBuffers();
  void createVoices();
  Voice voiceFor(Sound sound);
  void start(const Voice& voice);
  void placeListener(const SoundFrame& frame);
  // Her voices at her place, spread and filtered for the listener's ears.
  void placeMirla(const SoundFrame& frame);
  void setHoseRunning(bool running);

  ALCdevice* device = nullptr;
  ALCcontext* context = nullptr;
  std::array<ALuint, SoundCount> buffers{};  // 0 for a sound that stays silent
  Voice meadow;
  Voice hose;
  Voice moo;
  Voice happyMoo;
  std::array<Voice, 2> steps;  // left and right foot, so a step never cuts the last one
  int nextFoot = 0;
  DirectFilter mooFilter;  // dulls her voice behind the farmer and far away
  Panning panning = Panning::AsSheStands;
  float mooHighs = 1.0f;  // her highs set in the last frame
  bool hoseRunning = false;
};

}  // namespace hofwelt::audio
