// The sound stage: the device and its context, a buffer per sound file, and the voices
// that play them, placed and started from each frame value.
#include "audio/SoundStage.h"

#include <AL/alext.h>

#include <chrono>
#include <future>
#include <iostream>
#include <string>

#include "audio/ListenerPose.h"
#include "audio/SoundFile.h"
#include "audio/SoundLoader.h"
#include "audio/VoicePlacement.h"
#include "base/GameFiles.h"
#include "base/Platform.h"

namespace hofwelt::audio {
namespace {

// Each sound plays at the level of its file: the files are levelled against each other,
// so that even Mirla mooing beside the farmer while he sprays and walks stays below full
// scale. The hose is silenced while Space is up, and a moo that her happy moo cuts short
// plays out silenced: the library moves a level to its new value over one mix update,
// where stopping a voice would cut it with a click.
constexpr float kFileLevel = 1.0f;
constexpr float kSilenced = 0.0f;

// Mirla is heard at full level up to this distance in world units, right beside the
// farmer, at half of it 12 units away and at a fifth from 40 units on: from the meadow's
// far corner, some 75 units off, she still stands out of the wind, and only her highs
// fade farther.
constexpr float kMooReferenceDistance = 2.0f;
constexpr float kMooRolloff = 0.2f;
constexpr float kMooFarthestFalling = 40.0f;

// The steps sound at the farmer's feet, below the ear.
const glm::vec3 kFeet(0.0f, -1.0f, 0.0f);

struct SoundOutput {
  ALCdevice* device = nullptr;
  ALCcontext* context = nullptr;  // nothing when no device or no context could be had
};

// A library without the effects extension cannot make Mirla duller behind the farmer;
// where it offers an HRTF instead (a browser's, through Web Audio), the HRTF tells ahead
// from behind as a head's ears do, so it is asked for. A library with the extension (OpenAL
// Soft) is asked for nothing: it takes its HRTF where it detects headphones.
const ALCint* contextAttributes(ALCdevice* device) {
  static constexpr ALCint kWithHrtf[] = {ALC_HRTF_SOFT, ALC_TRUE, 0};
  const bool filters = alcIsExtensionPresent(device, "ALC_EXT_EFX");
  return !filters && alcIsExtensionPresent(device, "ALC_SOFT_HRTF") ? kWithHrtf : nullptr;
}

// The system's default output, with a context made current for the whole process.
SoundOutput openOutput() {
  SoundOutput output{alcOpenDevice(nullptr), nullptr};
  if (!output.device) return output;
  output.context = alcCreateContext(output.device, contextAttributes(output.device));
  if (output.context && !alcMakeContextCurrent(output.context)) {
    alcDestroyContext(output.context);
    output.context = nullptr;
  }
  return output;
}

void closeOutput(const SoundOutput& output) {
  if (output.context) {
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(output.context);
  }
  if (output.device) alcCloseDevice(output.device);
}

// A game that ends on a fatal error before its sound stage is made never takes the output
// opened for it; closed at exit, it leaves the library nothing to complain about on the
// console. One that would open only when taken (without threads) is left unopened.
struct OutputOpening {
  std::future<SoundOutput> output;
  ~OutputOpening() {
    const bool begun =
        output.valid() && output.wait_for(std::chrono::seconds(0)) != std::future_status::deferred;
    if (begun) closeOutput(output.get());
  }
};

OutputOpening& outputOpening() {
  static OutputOpening opening;
  return opening;
}

SoundOutput takeOutput() {
  std::future<SoundOutput>& opening = outputOpening().output;
  return opening.valid() ? opening.get() : openOutput();
}

void setPosition(ALuint source, const glm::vec3& position) {
  alSource3f(source, AL_POSITION, position.x, position.y, position.z);
}

// The library's HRTF, on headphones it detects itself, places her best where she stands;
// so must a library that knows no source sizes.
Panning panningOf(ALCdevice* device) {
  ALCint hrtf = ALC_FALSE;
  if (alcIsExtensionPresent(device, "ALC_SOFT_HRTF")) {
    alcGetIntegerv(device, ALC_HRTF_SOFT, 1, &hrtf);
  }
  const bool sized = alIsExtensionPresent("AL_EXT_SOURCE_RADIUS");
  return hrtf == ALC_TRUE || !sized ? Panning::AsSheStands : Panning::StereoSpeakers;
}

bool isPlaying(ALuint source) {
  ALint state = AL_STOPPED;
  alGetSourcei(source, AL_SOURCE_STATE, &state);
  return state == AL_PLAYING;
}

}  // namespace

static_assert(files::kSounds[SoundStage::Hose] == files::kHoseSound &&
              files::kSounds[SoundStage::Moo] == files::kMooSound &&
              files::kSounds[SoundStage::HappyMoo] == files::kHappyMooSound &&
              files::kSounds[SoundStage::Step] == files::kStepSound &&
              files::kSounds[SoundStage::Meadow] == files::kMeadowSound &&
              files::kSounds.size() == SoundStage::SoundCount);

void startOpeningSoundDevice() {
  // Without threads the output opens where the stage first takes it.
  outputOpening().output = startAside(openOutput);
}

SoundStage::SoundStage() {
  const SoundOutput output = takeOutput();
  device = output.device;
  context = output.context;
  if (!context) {
    std::cout << "No sound device found: the game plays on without sound." << std::endl;
  }
  loadBuffers();
  if (!context) return;
  alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
  // Mirla ambles; a pitch that bends as the farmer walks past her would only confuse.
  alDopplerFactor(0.0f);
  createVoices();
  mooFilter.create(device);
  panning = panningOf(device);
  start(meadow);
  // The hose runs all the time, silent until Space is held: its level then moves
  // smoothly, where starting and stopping it would cut the hiss with a click.
  start(hose);
}

SoundStage::~SoundStage() {
  if (context) {
    for (const Voice* voice : {&meadow, &hose, &moo, &happyMoo, &steps[0], &steps[1]}) {
      alSourceStop(voice->source);
      alDeleteSources(1, &voice->source);
    }
    for (ALuint buffer : buffers) {
      if (buffer != 0) alDeleteBuffers(1, &buffer);
    }
    mooFilter.release();
  }
  closeOutput({device, context});
}

void SoundStage::loadBuffers() {
  for (int sound = 0; sound < SoundCount; ++sound) {
    const SoundFile file = loadSound(files::kSounds[sound]);
    if (!file.clip) {
      std::cerr << "Sound file missing or broken, it stays silent: " << files::kSounds[sound]
                << std::endl;
      continue;
    }
    if (!context) continue;
    const SoundClip& clip = *file.clip;
    alGenBuffers(1, &buffers[sound]);
    alBufferData(buffers[sound], AL_FORMAT_MONO16, clip.samples.data(),
                 static_cast<ALsizei>(clip.samples.size() * sizeof(clip.samples[0])),
                 clip.sampleRate);
  }
}

SoundStage::Voice SoundStage::voiceFor(Sound sound) {
  Voice voice;
  alGenSources(1, &voice.source);
  voice.audible = buffers[sound] != 0;
  if (voice.audible) alSourcei(voice.source, AL_BUFFER, static_cast<ALint>(buffers[sound]));
  return voice;
}

void SoundStage::createVoices() {
  meadow = voiceFor(Meadow);
  hose = voiceFor(Hose);
  moo = voiceFor(Moo);
  happyMoo = voiceFor(HappyMoo);
  steps = {voiceFor(Step), voiceFor(Step)};

  // The meadow and the hose surround the listener; the steps sound at his feet.
  for (const Voice* voice : {&meadow, &hose, &steps[0], &steps[1]}) {
    alSourcei(voice->source, AL_SOURCE_RELATIVE, AL_TRUE);
  }
  for (const Voice& step : steps) setPosition(step.source, kFeet);
  for (const Voice* voice : {&meadow, &hose}) alSourcei(voice->source, AL_LOOPING, AL_TRUE);
  alSourcef(hose.source, AL_GAIN, kSilenced);
  for (const Voice* voice : {&moo, &happyMoo}) {
    alSourcef(voice->source, AL_REFERENCE_DISTANCE, kMooReferenceDistance);
    alSourcef(voice->source, AL_ROLLOFF_FACTOR, kMooRolloff);
    alSourcef(voice->source, AL_MAX_DISTANCE, kMooFarthestFalling);
  }
}

void SoundStage::start(const Voice& voice) {
  if (voice.audible) alSourcePlay(voice.source);
}

void SoundStage::play(const SoundFrame& frame) {
  if (!context) return;
  placeListener(frame);
  placeMirla(frame);
  const SoundEvents& events = frame.events;
  setHoseRunning(events.spraying);
  if (events.stepTaken) {
    start(steps[nextFoot]);
    nextFoot = 1 - nextFoot;
  }
  // One cow, one voice: her happy moo hushes a moo she has begun, and a moo waits while
  // she is still mooing.
  if (events.cowTouched) {
    alSourcef(moo.source, AL_GAIN, kSilenced);
    start(happyMoo);
  }
  if (events.cowMoos && !isPlaying(moo.source) && !isPlaying(happyMoo.source)) {
    alSourcef(moo.source, AL_GAIN, kFileLevel);
    start(moo);
  }
}

void SoundStage::placeListener(const SoundFrame& frame) {
  const ListenerPose pose = listenerPose(frame.view);
  const ALfloat orientation[6] = {pose.forward.x, pose.forward.y, pose.forward.z,
                                  pose.up.x,      pose.up.y,      pose.up.z};
  alListener3f(AL_POSITION, frame.eye.x, frame.eye.y, frame.eye.z);
  alListenerfv(AL_ORIENTATION, orientation);
}

void SoundStage::placeMirla(const SoundFrame& frame) {
  const VoicePlacement placement = placeVoice(frame.eye, frame.view, frame.cowPosition, panning);
  mooHighs = highsStep(mooHighs, placement.highs);
  for (const Voice* voice : {&moo, &happyMoo}) {
    setPosition(voice->source, placement.position);
    if (panning == Panning::StereoSpeakers) {
      alSourcef(voice->source, AL_SOURCE_RADIUS, placement.radius);
    }
    mooFilter.apply(voice->source, mooHighs);
  }
}

// Over the library's mix update, some twenty milliseconds, the hiss fades in and out
// without a click.
void SoundStage::setHoseRunning(bool running) {
  if (running == hoseRunning) return;
  hoseRunning = running;
  alSourcef(hose.source, AL_GAIN, running ? kFileLevel : kSilenced);
}

}  // namespace hofwelt::audio
