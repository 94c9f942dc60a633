// Plays the real game with real input and listens to what a player would hear: OpenAL
// Soft's wave writer records the game's mix (tests/support/SoundRecording.h), and each
// case analyses the recording. A spectrogram of one game is left beside the screenshots.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <glm/gtc/matrix_transform.hpp>
#include <iomanip>
#include <iostream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <thread>

#include "audio/SoundFrame.h"
#include "audio/SoundStage.h"
#include "audio/VoicePlacement.h"
#include "base/GameFiles.h"
#include "tests/support/FindingMirla.h"
#include "tests/support/GameFixture.h"
#include "tests/support/GameProcess.h"
#include "tests/support/GameScript.h"
#include "tests/support/RunChecks.h"
#include "tests/support/SoundAnalysis.h"
#include "tests/support/SoundRecording.h"
#include "world/SoundCues.h"

namespace hofwelt::test {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr const char* winLine = "Mirla wurde gefunden!!! - Spiel gewonnen.";
constexpr double kPi = 3.14159265358979;
// Highs and lows of a moo are told apart here, in Hz.
constexpr double kSplit = 1000.0;

std::vector<float> soundOf(const char* file) {
  return gameSound(std::string(HOFWELT_DATA_DIR) + "/" + file);
}

// The frames Mirla's highs take to cross their whole range at their step a frame: after as
// many frames in one place they are that place's, whatever they were before.
int framesForHighsToSettle() {
  const double rangeDb = -20.0 * std::log10(audio::kFewestHighs);
  return static_cast<int>(std::ceil(rangeDb / audio::kHighsStepDb));
}

// A minute of the game's frames, and twice the longest pause between two of Mirla's moos:
// the world runs a physics step of a sixtieth of a second a frame.
constexpr int kMinuteOfFrames = 3600;
constexpr int kFramesForAMoo = static_cast<int>(2.0f * kLongestMooPause * 60.0f);

// Frames [from, to) of `sound`, as far as it goes.
std::vector<float> stretchOf(const std::vector<float>& sound, std::size_t from, std::size_t to) {
  to = std::min(to, sound.size());
  from = std::min(from, to);
  return {sound.begin() + static_cast<std::ptrdiff_t>(from),
          sound.begin() + static_cast<std::ptrdiff_t>(to)};
}

// The places of `clip` in `recording` from frame `from` on; only that part is searched.
std::vector<std::size_t> placesFrom(const std::vector<float>& clip,
                                    const std::vector<float>& recording, std::size_t from,
                                    double least = kClipHeard) {
  std::vector<std::size_t> places =
      placesOf(clip, stretchOf(recording, from, recording.size()), least);
  for (std::size_t& place : places) place += from;
  return places;
}

// The recording less itself one meadow `loop` earlier: the wind, which loops exactly,
// cancels, and her moos stand alone, each once more upside down a loop later, where the
// clip does not match. Silent over the first loop, which has nothing to cancel it with.
std::vector<float> withoutWind(const std::vector<float>& sound, std::size_t loop) {
  std::vector<float> alone(sound.size(), 0.0f);
  for (std::size_t i = loop; i < sound.size(); ++i) alone[i] = sound[i] - sound[i - loop];
  return alone;
}

std::size_t countOf(const std::string& text, const std::string& line) {
  std::size_t count = 0;
  for (std::size_t at = text.find(line); at != std::string::npos; at = text.find(line, at + 1)) {
    ++count;
  }
  return count;
}

std::size_t countBetween(const std::vector<std::size_t>& places, std::size_t from, std::size_t to) {
  return static_cast<std::size_t>(std::count_if(
      places.begin(), places.end(), [&](std::size_t at) { return at >= from && at < to; }));
}

// OpenAL Soft's wave writer, set up before the game it records is started.
struct Recorder {
  SoundRecording recording;
};

class Sound : protected Recorder, public GameFixture {
 protected:
  Sound() : GameFixture(recording.environment()) {}

  void firstFrameShown() override { firstFrame = recording.framesSoFar(); }

  // Quits with Escape; the wave writer completes the file as the device closes.
  StereoSound endAndRead() {
    quit();
    return recording.read();
  }

  // Waits until the recording has run `seconds` past frame `from`.
  bool waitForRecorded(std::size_t from, double seconds) {
    const std::size_t wanted = from + StereoSound::frameAt(seconds);
    const auto deadline = Clock::now() + 60s;
    while (recording.framesSoFar() < wanted) {
      if (Clock::now() > deadline || !game.running()) return false;
      std::this_thread::sleep_for(20ms);
    }
    return true;
  }

  // Waits until `clip` has sounded whole after frame `from` of the recording; its place,
  // or nothing. Moos fall due in the world's time, which runs a physics step a frame:
  // the wait is for up to `most` of the game's frames (a minute of them unless given),
  // each half second of them followed by a search of the recording. Given the meadow's
  // `windLoop`, the search runs on the recording without its wind, where a moo no louder
  // than the wind still stands out.
  std::optional<std::size_t> waitForClip(const std::vector<float>& clip, std::size_t from,
                                         std::size_t windLoop = 0, int most = kMinuteOfFrames) {
    constexpr int kHalfSecondOfFrames = 30;
    for (int frames = 0; frames <= most; frames += kHalfSecondOfFrames) {
      const std::vector<float> heard = recording.read().mono();
      const std::vector<std::size_t> places =
          placesFrom(clip, windLoop > 0 ? withoutWind(heard, windLoop) : heard, from);
      if (!places.empty()) return places.front();
      if (!game.waitForFrames(kHalfSecondOfFrames)) break;
    }
    return std::nullopt;
  }

  // Turns the view by `turn` radians to the left (a negative turn to the right), a quarter
  // turn at most at once: farther, the cursor would leave the window, where Wine loses it.
  bool turnLeftBy(double turn) {
    constexpr double kQuarterTurn = kPi / 2;
    bool turned = true;
    for (double left = turn; turned && std::abs(left) > 1e-9;) {
      const double part = std::clamp(left, -kQuarterTurn, kQuarterTurn);
      turned = game.turnBy(pixelsToTurn(0.0, part), 0);
      left -= part;
    }
    return turned;
  }

  // Where the recording holds a moo heard with the view turned `turn` radians to the left of her,
  // as the picture finds her before and after it: she wanders, so a moo counts only when, turned
  // back, the farmer sees her within `within` radians of where he looked before. Up to a
  // few tries, each of which looks for her again, also after a wait that heard no moo (she
  // may have wandered out of hearing); nothing when none was heard so. The looks are saved
  // as <name>-<k>.
  std::optional<std::size_t> mooTurnedFromHer(
      double turn, double within, const std::string& name,
      const std::function<std::optional<std::size_t>()>& nextMoo) {
    constexpr int kTries = 4;
    for (int attempt = 0; attempt < kTries; ++attempt) {
      const std::string look = name + "-" + std::to_string(attempt);
      if (lookAroundForMirla(game, look).empty() || !aimAtMirla(game, false)) continue;
      if (!turnLeftBy(turn)) return std::nullopt;
      const std::optional<std::size_t> moo = nextMoo();
      if (!moo) {
        std::cout << name << ", try " << attempt << ": no moo heard\n";
        continue;
      }
      if (!turnLeftBy(-turn)) return std::nullopt;
      const Picture seen = capture(look + "-after");
      if (!showsMirla(seen)) continue;
      const double bearing = pixelsToCentre(mirlaIn(seen).column, seen.width) * kMouseSensitivity;
      std::cout << name << ", try " << attempt << ": she wandered " << bearing
                << " rad while the farmer waited for her moo\n";
      if (std::abs(bearing) <= within) return moo;
    }
    return std::nullopt;
  }

  std::size_t firstFrame = 0;
};

// The hiss over 10 ms windows: the sample steps keep its broad band and drop the moos'
// and the wind's low sound.
struct HissLevels {
  std::vector<float> levels;
  static constexpr std::size_t kWindow = kRecordingRate / 100;

  explicit HissLevels(const std::vector<float>& sound)
      : levels(windowLevels(sampleSteps(sound), kWindow)) {}

  float median(std::size_t from, std::size_t to) const {
    std::vector<float> part(levels.begin() + static_cast<std::ptrdiff_t>(from / kWindow),
                            levels.begin() + static_cast<std::ptrdiff_t>(to / kWindow));
    std::nth_element(part.begin(), part.begin() + static_cast<std::ptrdiff_t>(part.size() / 2),
                     part.end());
    return part[part.size() / 2];
  }

  // The first frame from `from` on whose window's level is on the side of `level` that
  // `crossed` tells.
  std::size_t firstWhere(std::size_t from, const std::function<bool(float)>& crossed) const {
    for (std::size_t window = from / kWindow; window < levels.size(); ++window) {
      if (crossed(levels[window])) return window * kWindow;
    }
    return levels.size() * kWindow;
  }
};

TEST_F(Sound, HoseHissRisesAndFallsWithSpaceWithoutAClick) {
  // The game reads a key's event at the end of a frame and acts on it in the next: by the
  // third frame presented after the event (the first may be the one under way), it has
  // asked for the hiss, or for silence. The recording's place then bounds the change,
  // give or take a mix update, however long the frames took.
  constexpr int kFramesToAnswerAKey = 3;
  const auto answered = [&] {
    return game.waitForFrames(kFramesToAnswerAKey) ? std::optional(recording.framesSoFar())
                                                   : std::nullopt;
  };
  ASSERT_TRUE(waitForRecorded(firstFrame, 1.0));
  game.keyDown("space");
  const std::size_t pressed = recording.framesSoFar();
  const std::optional<std::size_t> pressAnswered = answered();
  const bool held = pressAnswered && waitForRecorded(*pressAnswered, 1.5);
  const std::size_t released = recording.framesSoFar();
  game.keyUp("space");
  ASSERT_TRUE(held);
  const std::optional<std::size_t> releaseAnswered = answered();
  ASSERT_TRUE(releaseAnswered);
  ASSERT_TRUE(waitForRecorded(*releaseAnswered, 1.0));
  const StereoSound sound = endAndRead();
  const std::vector<float> mono = sound.mono();
  const HissLevels hiss(mono);

  const std::size_t second = StereoSound::frameAt(1.0);
  const std::size_t halfSecond = StereoSound::frameAt(0.5);
  const float quiet = hiss.median(pressed - halfSecond, pressed);
  const float hissing = hiss.median(released - halfSecond, released);
  ASSERT_GT(hissing, 4.0f * quiet) << "no hiss while Space is held";
  const auto share = [&](float fraction) { return quiet + fraction * (hissing - quiet); };

  // The recording's place at a key event is known to a mix update (some 20 ms), and the
  // wave writer may hold back as much again. From the frame that answers the key the
  // level moves within the times a player expects.
  const std::size_t lead = StereoSound::frameAt(0.03);
  const std::size_t mixUpdates = StereoSound::frameAt(0.1);
  const std::size_t rising =
      hiss.firstWhere(pressed - lead, [&](float l) { return l > share(0.2f); });
  const std::size_t risen = hiss.firstWhere(rising, [&](float l) { return l > share(0.8f); });
  const std::size_t falling =
      hiss.firstWhere(released - lead, [&](float l) { return l < share(0.8f); });
  const std::size_t fallen = hiss.firstWhere(falling, [&](float l) { return l < share(0.2f); });
  const auto secondsBetween = [](std::size_t from, std::size_t to) {
    return StereoSound::seconds(to) - StereoSound::seconds(from);
  };
  EXPECT_GE(secondsBetween(pressed, rising), -0.03) << "hiss before the key was pressed";
  EXPECT_LE(rising, *pressAnswered + mixUpdates) << "the hiss does not follow the key";
  EXPECT_LE(secondsBetween(rising, risen), 0.2);
  EXPECT_GE(secondsBetween(released, falling), -0.03) << "silent before the key was released";
  EXPECT_LE(falling, *releaseAnswered + mixUpdates) << "the hiss does not follow the key";
  EXPECT_LE(secondsBetween(falling, fallen), 0.3);
  std::cout << "hiss: answers the press after " << secondsBetween(pressed, rising)
            << " s, rises in " << secondsBetween(rising, risen) << " s; answers the release after "
            << secondsBetween(released, falling) << " s, falls in "
            << secondsBetween(falling, fallen) << " s\n";

  // No step between two samples as the hiss starts or stops stands out above the hiss's
  // own steps while it runs; a cut at full level would, in any hiss duller than white
  // noise.
  const std::vector<float> steps = sampleSteps(mono);
  const float ownSteps = largestMagnitude(steps, risen + second / 10, released);
  const std::size_t reach = StereoSound::frameAt(0.02);
  EXPECT_LE(largestMagnitude(steps, rising - reach, risen + reach), 1.2f * ownSteps)
      << "click at the start";
  EXPECT_LE(largestMagnitude(steps, falling - reach, fallen + reach), 1.2f * ownSteps)
      << "click at the stop";
}

// Her moo alone, `length` frames from `at`, out of a game's recording: the meadow's wind
// loops exactly, so a whole number of loops away the recording holds the same wind, and
// the difference of the two stretches is her moo, unless the other one holds a moo too.
// Of the stretches the recording has, the one that leaves the quietest difference is
// taken. Empty if the recording holds none.
std::vector<float> mooAlone(const std::vector<float>& sound, std::size_t at, std::size_t length,
                            std::size_t loop) {
  std::vector<float> quietest;
  float quietestLevel = 0.0f;
  for (long loops : {-2L, -1L, 1L, 2L}) {
    const long other = static_cast<long>(at) + loops * static_cast<long>(loop);
    if (other < 0 || static_cast<std::size_t>(other) + length > sound.size()) continue;
    std::vector<float> difference(length);
    for (std::size_t i = 0; i < length; ++i) {
      difference[i] = sound[at + i] - sound[static_cast<std::size_t>(other) + i];
    }
    const float level = rootMeanSquare(difference, 0, length);
    if (quietest.empty() || level < quietestLevel) {
      quietest = difference;
      quietestLevel = level;
    }
  }
  return quietest;
}

// Her moo over the frames the clip lasts from `at`: the level of each channel.
struct Heard {
  float left = 0.0f;
  float right = 0.0f;
  float both() const { return std::hypot(left, right); }
};

Heard heardAt(const StereoSound& sound, std::size_t at, std::size_t length) {
  return {rootMeanSquare(sound.left, at, at + length),
          rootMeanSquare(sound.right, at, at + length)};
}

// The same of her moo alone in a game's recording, whose wind loops every `loop` frames.
Heard heardWithoutWind(const StereoSound& sound, std::size_t at, std::size_t length,
                       std::size_t loop) {
  const auto level = [&](const std::vector<float>& channel) {
    const std::vector<float> alone = mooAlone(channel, at, length, loop);
    return rootMeanSquare(alone, 0, alone.size());
  };
  return {level(sound.left), level(sound.right)};
}

TEST_F(Sound, MirlaIsHeardFromWhereSheStands) {
  const std::vector<float> moo = soundOf(files::kMooSound);
  ASSERT_FALSE(moo.empty());
  const std::vector<float> meadow = soundOf(files::kMeadowSound);
  ASSERT_FALSE(meadow.empty());
  const auto nextMoo = [&] { return waitForClip(moo, recording.framesSoFar(), meadow.size()); };
  const auto mooSoon = [&] {
    return waitForClip(moo, recording.framesSoFar(), meadow.size(), kFramesForAMoo);
  };
  ASSERT_TRUE(game.turnBy(pixelsToTurn(kStartYaw, yawTowardsMirla()), 0));

  // His far ear hears her too, the less the nearer she is to his side: the near ear is
  // taken to be louder by a quarter at least, as it is until she comes within some ten
  // degrees of his view or its back. Turned a quarter from her, her moo counts when she
  // wandered no more than half that meanwhile.
  constexpr double kWandered = kPi / 4;
  // Turned to the right, she is on the farmer's left.
  const std::optional<std::size_t> onTheLeft =
      mooTurnedFromHer(-kPi / 2, kWandered, "sound-mirla-on-the-left", mooSoon);
  ASSERT_TRUE(onTheLeft) << "no moo heard with her on the left";
  const std::optional<std::size_t> onTheRight =
      mooTurnedFromHer(kPi / 2, kWandered, "sound-mirla-on-the-right", mooSoon);
  ASSERT_TRUE(onTheRight) << "no moo heard with her on the right";
  // Facing her, walking back takes him straight away from her; a hundred frames walk
  // twenty units.
  ASSERT_TRUE(game.holdKeyForFrames("s", 100));
  const std::optional<std::size_t> fartherAway = nextMoo();
  ASSERT_TRUE(fartherAway) << "no moo heard";
  // The wind of the loop after the last moo, to take hers alone from (steps may sound
  // in the loop before it).
  ASSERT_TRUE(waitForRecorded(*fartherAway, StereoSound::seconds(meadow.size() + moo.size())));

  const StereoSound sound = endAndRead();
  const Heard left = heardWithoutWind(sound, *onTheLeft, moo.size(), meadow.size());
  const Heard right = heardWithoutWind(sound, *onTheRight, moo.size(), meadow.size());
  const Heard far = heardWithoutWind(sound, *fartherAway, moo.size(), meadow.size());
  std::cout << "her moo, left/right: on the left " << left.left << "/" << left.right
            << ", on the right " << right.left << "/" << right.right << ", farther away "
            << far.left << "/" << far.right << "\n";
  // His far ear hears her too, the less the nearer she is to his side, and she wanders
  // off the side he turned her to while the test waits for her moos: the near ear is
  // taken to be louder by a quarter at least, as it is until she comes within some ten
  // degrees of his view or its back.
  EXPECT_GT(left.left, 1.25f * left.right) << "she stands on the left";
  EXPECT_GT(right.right, 1.25f * right.left) << "she stands on the right";
  EXPECT_LT(far.both(), 0.7f * right.both()) << "twenty units farther away";
}

// The moos a player hears turned away from her and then towards her, some ten units off:
// behind, her highs are filtered away. The spectrogram shows both; look at it.
TEST_F(Sound, MirlaBehindSoundsDullerThanAhead) {
  const std::vector<float> moo = soundOf(files::kMooSound);
  ASSERT_FALSE(moo.empty());
  const std::vector<float> meadow = soundOf(files::kMeadowSound);
  ASSERT_FALSE(meadow.empty());
  // Her highs follow a turn by a step a frame, so as not to click: the moos measured start
  // once the game has presented the frames they take to settle. Behind, dull and
  // wandering off, she is soon lost in the wind, which the search leaves out.
  const auto settledMoo = [&] {
    return game.waitForFrames(framesForHighsToSettle())
               ? waitForClip(moo, recording.framesSoFar(), meadow.size(), kFramesForAMoo)
               : std::nullopt;
  };
  ASSERT_TRUE(game.turnBy(pixelsToTurn(kStartYaw, yawTowardsMirla()), 0));
  // Ahead and to the side she keeps all her highs; from some thirty degrees off straight
  // behind they fall fast: ten units off, she is half as dull at 150 degrees as at 180, nearly as
  // dull at 160.
  const std::optional<std::size_t> behind =
      mooTurnedFromHer(kPi, kPi / 9, "sound-mirla-behind", settledMoo);
  ASSERT_TRUE(behind) << "no moo heard with her behind";
  const std::optional<std::size_t> ahead =
      mooTurnedFromHer(0.0, kPi / 4, "sound-mirla-ahead", settledMoo);
  ASSERT_TRUE(ahead) << "no moo heard with her ahead";
  ASSERT_TRUE(waitForRecorded(*ahead, StereoSound::seconds(meadow.size() + moo.size())));
  const StereoSound sound = endAndRead();
  EXPECT_TRUE(
      recording.saveSpectrogram(screenshotDirectory() + "/sound-mirla-behind-then-ahead.png"));

  const std::vector<float> mono = sound.mono();
  const auto dullness = [&](std::size_t at) {
    const std::vector<float> alone = mooAlone(mono, at, moo.size(), meadow.size());
    return bandLevels(alone, 0, alone.size(), kSplit, kRecordingRate).highsOverLowsDb();
  };
  const double behindDb = dullness(*behind);
  const double aheadDb = dullness(*ahead);
  std::cout << "above 1 kHz over below, her moo without the wind: behind " << behindDb
            << " dB, ahead " << aheadDb << " dB\n";
  EXPECT_LT(behindDb, aheadDb - 6.0) << "behind no duller than ahead";
}

TEST_F(Sound, StepsWhileWalkingNoneWhileStanding) {
  const std::vector<float> step = soundOf(files::kStepSound);
  ASSERT_FALSE(step.empty());
  const std::size_t standing = recording.framesSoFar();
  ASSERT_TRUE(waitForRecorded(standing, 2.0));
  const std::size_t walking = recording.framesSoFar();
  // Along his first view, away from Mirla: ninety frames walk eighteen units.
  ASSERT_TRUE(game.holdKeyForFrames("w", 90));
  const std::size_t stopped = recording.framesSoFar();
  ASSERT_TRUE(waitForRecorded(stopped, 2.0));
  const StereoSound sound = endAndRead();

  // A step is about as loud as the meadow's wind around it, whose low rumble the sample
  // steps mostly drop; what remains lowers the likeness, but noise alone stays far below.
  const std::vector<std::size_t> steps =
      placesOf(sampleSteps(step), sampleSteps(sound.mono()), 0.45);
  const std::size_t lastSteps = StereoSound::frameAt(0.5);  // the last one sounds out
  EXPECT_EQ(countBetween(steps, standing, walking), 0u) << "steps while standing";
  EXPECT_GE(countBetween(steps, walking, stopped + lastSteps), 4u) << "too few steps";
  EXPECT_EQ(countBetween(steps, stopped + lastSteps, sound.frames()), 0u) << "steps after stopping";
}

// The happy moo's harmonics lie below this many Hz, all but a hundredth of its sound;
// the hose's hiss and the steps have a twentieth of theirs there. Over the whole band the
// hiss, at full level all the while the farmer sprays her, takes the happy moo's likeness
// in the recording down to some 0.8, too near the search's bound; below it, to 0.95.
constexpr double kHappyMooBand = 1500.0;
// Below this likeness a recording holds nothing like the clip: her moo and the wind come
// to some 0.1 of the happy moo's below its band.
constexpr double kNothingLikeIt = 0.4;

// What the recording `heard` from frame `from` on holds of the happy moo when the search
// did not find it once there, `count` times, for a touch whose win line `winLines` frames
// printed.
std::string happyMooFound(std::size_t count, const std::vector<float>& happyMoo,
                          const std::vector<float>& heard, std::size_t from, std::size_t winLines) {
  std::ostringstream seen;
  if (count > 1) {
    seen << count << " happy moos for one touch";
  } else {
    const Likeness closest = closestLikeness(happyMoo, stretchOf(heard, from, heard.size()));
    const double at = StereoSound::seconds(from + closest.place);
    if (closest.correlation < kNothingLikeIt) {
      seen << "no happy moo was played: nothing after the touch comes closer to it than a "
           << "likeness of " << closest.correlation << " (at " << at << " s)";
    } else {
      seen << "a sound like the happy moo at " << at << " s, at a likeness of "
           << closest.correlation << ", below the " << kClipHeard << " the search asks for";
    }
  }
  seen << "; frames that printed the win line: " << winLines;
  return seen.str();
}

// Walking into her while spraying and pushing her on for ten seconds of the world's time:
// one touch, however the contacts flicker and however long a frame takes on a busy
// machine; and the loudest the game gets, with the happy moo right beside the farmer, the
// hose, the steps and the meadow at once.
TEST_F(Sound, TouchingMirlaMoosHappilyOnceAndNothingClips) {
  const std::vector<float> happyMoo = soundOf(files::kHappyMooSound);
  ASSERT_FALSE(happyMoo.empty());
  // She wanders: found by her hide and walked at, turning after it while it shows (the jet
  // fades her once it strikes her, near by, and from there straight on meets her).
  ASSERT_FALSE(lookForMirlaFromTheStart(game, "sound-touching-mirla-found").empty())
      << "Mirla nowhere in view";
  game.keyDown("space");
  game.keyDown("w");
  // The recording as far as it had got before the last look that did not see the win
  // line yet: the touch, and so its happy moo, sound later, however late the test looks.
  // The walk takes a few seconds of frames; the bound is half a minute of them.
  constexpr int kHalfMinuteOfFrames = 1800;
  std::size_t beforeTouch = recording.framesSoFar();
  bool touched = false;
  for (int frames = 0; frames < kHalfMinuteOfFrames; ++frames) {
    const std::size_t recorded = recording.framesSoFar();
    touched = countOf(game.standardOutput(), winLine) > 0;
    if (touched) break;
    turnAfterMirla(game, game.picture());
    beforeTouch = recorded;
    if (!game.waitForFrames(1)) break;
  }
  // A physics step a frame: ten seconds of the world's time.
  constexpr int kTenSecondsOfFrames = 600;
  const bool pushed = touched && game.waitForFrames(kTenSecondsOfFrames, 120s);
  const std::size_t winLines = countOf(game.standardOutput(), winLine);
  game.keyUp("w");
  game.keyUp("space");
  ASSERT_TRUE(touched) << game.standardOutput();
  ASSERT_TRUE(pushed) << "the game stopped presenting frames";
  // A touch in the last frame pushed sounds out.
  ASSERT_TRUE(waitForRecorded(recording.framesSoFar(), 2.0));
  const StereoSound sound = endAndRead();
  EXPECT_TRUE(recording.saveSpectrogram(screenshotDirectory() + "/sound-touching-mirla.png"));
  EXPECT_TRUE(recording.saveWave(screenshotDirectory() + "/sound-touching-mirla.wav"));

  const std::vector<float> mono = sound.mono();
  const std::vector<float> happyBand = lowPassed(happyMoo, kHappyMooBand, kRecordingRate);
  const std::vector<float> heardBand = lowPassed(mono, kHappyMooBand, kRecordingRate);
  const std::vector<std::size_t> happy = placesOf(happyBand, heardBand);
  // The search places a clip to a few milliseconds; a mix update is allowed for.
  const std::size_t touchFrom = beforeTouch - std::min(beforeTouch, StereoSound::frameAt(0.03));
  EXPECT_EQ(countBetween(happy, 0, touchFrom), 0u) << "happy before the touch";
  const std::size_t afterTouch = countBetween(happy, touchFrom, sound.frames());
  EXPECT_EQ(afterTouch, 1u) << happyMooFound(afterTouch, happyBand, heardBand, touchFrom, winLines);
  const std::size_t reach = StereoSound::frameAt(0.02);
  for (std::size_t at : happy) {
    const std::vector<float> around =
        stretchOf(mono, at - std::min(at, reach), at + happyMoo.size() + reach);
    std::cout
        << "happy moo at " << StereoSound::seconds(at) << " s, "
        << StereoSound::seconds(at) - StereoSound::seconds(beforeTouch)
        << " s after the recording's place before the win line; its likeness "
        << closestLikeness(happyBand, lowPassed(around, kHappyMooBand, kRecordingRate)).correlation
        << " below " << kHappyMooBand << " Hz, " << closestLikeness(happyMoo, around).correlation
        << " over the whole band\n";
  }
  EXPECT_LT(largestMagnitude(sound.left, 0, sound.frames()), 0.999f) << "clipped";
  EXPECT_LT(largestMagnitude(sound.right, 0, sound.frames()), 0.999f) << "clipped";
}

TEST_F(Sound, MeadowHeardFromTheFirstSecond) {
  ASSERT_TRUE(waitForRecorded(firstFrame, 1.0));
  const StereoSound sound = endAndRead();
  const std::vector<float> mono = sound.mono();
  // Quiet, but no tenth of the first second is silent: each is above -60 dBFS.
  const std::size_t tenth = StereoSound::frameAt(0.1);
  for (std::size_t at = firstFrame; at < firstFrame + 10 * tenth; at += tenth) {
    EXPECT_GT(rootMeanSquare(mono, at, at + tenth), 0.001f) << StereoSound::seconds(at) << " s";
  }
}

// Her voice alone, placed by the test through the frame value the sound stage reads and
// recorded by the wave writer: the stage plays in this process, in a game folder that
// holds her moo only, so that the meadow's wind neither fills the far ear nor adds its
// own highs to hers.
class MirlaPlaced : public ::testing::Test {
 protected:
  explicit MirlaPlaced(const std::vector<const char*>& sounds = {files::kMooSound}) {
    std::filesystem::create_directory(scratch.path("Sounds"));
    for (const char* sound : sounds) {
      std::filesystem::copy_file(std::string(HOFWELT_DATA_DIR) + "/" + sound, scratch.path(sound));
    }
    for (const std::string& entry : recording.environment()) {
      const std::size_t equals = entry.find('=');
      setenv(entry.substr(0, equals).c_str(), entry.substr(equals + 1).c_str(), 1);
    }
    stage.emplace();
  }

  ~MirlaPlaced() override {
    stage.reset();
    unsetenv("ALSOFT_CONF");
  }

  // The listener at the eye's height, looking along -z, turned by `yaw` radians to the
  // left; she `degrees` to the left of his first view, `distance` units away.
  static SoundFrame frameWith(double degrees, double distance, double yaw = 0.0) {
    SoundFrame frame;
    frame.eye = kEye;
    const glm::vec3 ahead(-std::sin(yaw), 0.0, -std::cos(yaw));
    frame.view = glm::lookAt(kEye, kEye + ahead, glm::vec3(0.0f, 1.0f, 0.0f));
    const double angle = degrees * kPi / 180.0;
    frame.cowPosition =
        kEye + static_cast<float>(distance) * glm::vec3(-std::sin(angle), 0.0, -std::cos(angle));
    return frame;
  }

  // She stands in `frame` while her highs settle, then moos once; the following frames, as
  // `frameAt` gives them for the seconds since, come until the moo has sounded out, or
  // for `heardFor` recorded frames. Where it sounds in the recording, or nothing.
  std::optional<std::size_t> mooIn(SoundFrame frame,
                                   const std::function<SoundFrame(double)>& frameAt = {},
                                   std::optional<std::size_t> heardFor = std::nullopt) {
    settleIn(frame);
    const std::size_t asked = recording.framesSoFar();
    frame.events.cowMoos = true;
    stage->play(frame);
    frame.events.cowMoos = false;
    const std::size_t frames = heardFor.value_or(moo.size() + StereoSound::frameAt(0.3));
    const bool sounded =
        playFor(frames, [&](double seconds) { return frameAt ? frameAt(seconds) : frame; });
    if (!sounded) return std::nullopt;
    // Her voice alone breaks the recording's silence where it starts.
    const std::size_t lead = StereoSound::frameAt(0.1);
    return firstAbove(recording.read().mono(), asked > lead ? asked - lead : 0, kSilence);
  }

  // Plays `frame` for as many frames as her highs take to settle there.
  void settleIn(const SoundFrame& frame) {
    for (int played = 0; played < framesForHighsToSettle(); ++played) {
      stage->play(frame);
      std::this_thread::sleep_for(kFrame);
    }
  }

  // Plays a frame each frame time, as `frameAt` gives it for the seconds since the
  // start, until `frames` more have been recorded; false if the recording stalls.
  bool playFor(std::size_t frames, const std::function<SoundFrame(double)>& frameAt) {
    const std::size_t from = recording.framesSoFar();
    const auto deadline = Clock::now() + 30s;
    for (std::size_t now = from; now < from + frames; now = recording.framesSoFar()) {
      if (Clock::now() > deadline) return false;
      stage->play(frameAt(StereoSound::seconds(now - from)));
      std::this_thread::sleep_for(kFrame);
    }
    return true;
  }

  static constexpr glm::vec3 kEye{0.0f, 1.0f, 0.0f};
  // The game paces its frames to 60 a second.
  static constexpr std::chrono::microseconds kFrame{16667};
  // Above the output's dither, some -60 dBFS, and below the start of her farthest moo.
  static constexpr float kSilence = 0.001f;
  const std::vector<float> moo = soundOf(files::kMooSound);
  ScratchDirectory scratch;
  SoundRecording recording;
  std::optional<audio::SoundStage> stage;
};

// What the ears get of one moo.
struct MooHeard {
  double leftOverRightDb = 0.0;
  double levelDb = 0.0;       // both ears together, dBFS
  double quieterEarDb = 0.0;  // dBFS
  double highsOverLowsDb = 0.0;
};

MooHeard mooHeard(const StereoSound& sound, std::size_t at, std::size_t length) {
  const auto db = [](double level) { return 20.0 * std::log10(std::max(level, 1e-9)); };
  const Heard heard = heardAt(sound, at, length);
  const BandLevels bands = bandLevels(sound.mono(), at, at + length, kSplit, kRecordingRate);
  return {db(heard.left) - db(heard.right), db(heard.both() / std::sqrt(2.0)),
          db(std::min(heard.left, heard.right)), bands.highsOverLowsDb()};
}

// Every angle from ahead round her left to behind, at three distances.
TEST_F(MirlaPlaced, SideByLevelBehindByDullnessDistanceByBoth) {
  ASSERT_FALSE(moo.empty());
  const std::vector<double> angles = {0, 30, 60, 90, 120, 150, 180};
  const std::vector<double> distances = {3, 10, 30};
  std::map<std::pair<double, double>, std::size_t> places;
  for (double distance : distances) {
    for (double degrees : angles) {
      const std::optional<std::size_t> place = mooIn(frameWith(degrees, distance));
      ASSERT_TRUE(place) << "no moo at " << degrees << " degrees, " << distance << " units";
      places[{degrees, distance}] = *place;
    }
  }
  const StereoSound sound = recording.read();
  std::map<std::pair<double, double>, MooHeard> heard;
  std::cout << std::fixed << std::setprecision(1)
            << "degrees, units: left over right, level, quieter ear, highs over lows (dB)\n";
  for (const auto& [placement, at] : places) {
    heard[placement] = mooHeard(sound, at, moo.size());
    const MooHeard& moo = heard[placement];
    std::cout << placement.first << ", " << placement.second << ": " << moo.leftOverRightDb << ", "
              << moo.levelDb << ", " << moo.quieterEarDb << ", " << moo.highsOverLowsDb << "\n";
  }

  for (double distance : distances) {
    const auto at = [&](double degrees) { return heard[{degrees, distance}]; };
    // The difference rises towards her side from ahead and from behind, and stays what a
    // head gives: within a decibel ahead and behind, never more than 20 at the side.
    EXPECT_LT(std::abs(at(0).leftOverRightDb), 1.0) << distance;
    EXPECT_LT(std::abs(at(180).leftOverRightDb), 1.0) << distance;
    for (std::size_t i = 1; i < angles.size(); ++i) {
      const bool towardsTheSide = angles[i] <= 90;
      const double nearer = at(towardsTheSide ? angles[i] : angles[i - 1]).leftOverRightDb;
      const double farther = at(towardsTheSide ? angles[i - 1] : angles[i]).leftOverRightDb;
      EXPECT_GT(nearer, farther + 1.0)
          << angles[i - 1] << " to " << angles[i] << " degrees, " << distance << " units";
    }
    for (double degrees : angles) {
      EXPECT_LT(at(degrees).leftOverRightDb, 20.0) << degrees << " degrees, far ear silent";
    }
    EXPECT_GT(at(90).leftOverRightDb, 10.0) << "beside him, like ahead";
    // Behind, duller than ahead and more the farther behind.
    EXPECT_LT(at(180).highsOverLowsDb, at(0).highsOverLowsDb - 5.0) << distance;
    EXPECT_LT(at(180).highsOverLowsDb, at(150).highsOverLowsDb) << distance;
    EXPECT_LT(at(150).highsOverLowsDb, at(120).highsOverLowsDb) << distance;
  }
  for (double degrees : angles) {
    const auto at = [&](double distance) { return heard[{degrees, distance}]; };
    EXPECT_GT(at(3).levelDb, at(10).levelDb + 3.0) << degrees << " degrees";
    EXPECT_GT(at(10).levelDb, at(30).levelDb + 3.0) << degrees << " degrees";
    EXPECT_LT(at(10).highsOverLowsDb, at(3).highsOverLowsDb) << degrees << " degrees";
    EXPECT_LT(at(30).highsOverLowsDb, at(10).highsOverLowsDb - 1.0) << degrees << " degrees";
  }
}

// The farmer flicks round while she moos beside him, the loudest she gets: her place,
// size and filter change in every frame, and the library must move them without a step
// in the samples larger than her own voice makes.
TEST_F(MirlaPlaced, TurningQuicklyWhileSheMoosNeitherClicksNorClips) {
  ASSERT_FALSE(moo.empty());
  const double nearest = 2.0;
  const std::optional<std::size_t> still = mooIn(frameWith(90, nearest));
  ASSERT_TRUE(still) << "no moo";
  // Half round and back each second, a flick of over a thousand degrees a second.
  const auto turning = [&](double seconds) {
    return frameWith(90, nearest, kPi * std::sin(2.0 * kPi * seconds));
  };
  const std::optional<std::size_t> turned = mooIn(turning(0.0), turning);
  ASSERT_TRUE(turned) << "no moo";
  const StereoSound sound = recording.read();

  const float ownSteps =
      std::max(largestMagnitude(sampleSteps(sound.left), *still, *still + moo.size()),
               largestMagnitude(sampleSteps(sound.right), *still, *still + moo.size()));
  for (const std::vector<float>* channel : {&sound.left, &sound.right}) {
    const float turningSteps =
        largestMagnitude(sampleSteps(*channel), *turned, *turned + moo.size());
    std::cout << "largest sample step standing " << ownSteps << ", turning " << turningSteps
              << "\n";
    EXPECT_LE(turningSteps, 1.2f * ownSteps) << "click while turning";
    EXPECT_LT(largestMagnitude(*channel, 0, sound.frames()), 0.999f) << "clipped";
  }
}

// Her moo and her happy moo, as the game plays them.
class MirlaTouched : public MirlaPlaced {
 protected:
  MirlaTouched() : MirlaPlaced({files::kMooSound, files::kHappyMooSound}) {}
};

// Touched while she moos, she moos happily at once, and alone: one cow, one voice. The
// moo she had begun falls silent without a click.
TEST_F(MirlaTouched, TouchedWhileMooingSheMoosHappilyAlone) {
  const std::vector<float> happyMoo = soundOf(files::kHappyMooSound);
  ASSERT_FALSE(moo.empty());
  ASSERT_FALSE(happyMoo.empty());
  const SoundFrame ahead = frameWith(0, 3);
  const std::optional<std::size_t> mooing = mooIn(
      ahead, [&](double) { return ahead; }, StereoSound::frameAt(0.5));
  ASSERT_TRUE(mooing) << "no moo";
  const std::size_t asked = recording.framesSoFar();
  SoundFrame touched = ahead;
  touched.events.cowTouched = true;
  stage->play(touched);
  ASSERT_TRUE(playFor(happyMoo.size() + StereoSound::frameAt(0.3), [&](double) { return ahead; }));
  const StereoSound sound = recording.read();
  const std::vector<float> mono = sound.mono();

  // Heard over a moo going on, the happy moo would match its clip far less closely.
  const std::vector<std::size_t> happy = placesFrom(happyMoo, mono, asked, 0.95);
  ASSERT_EQ(happy.size(), 1u) << "not the happy moo alone";
  EXPECT_LT(happy.front() - asked, StereoSound::frameAt(0.1)) << "not at once";
  // The touch's stretch, from a little before it was asked for to a little after the
  // happy moo began, against her voices before and after it.
  const std::size_t touchFrom = asked - StereoSound::frameAt(0.05);
  const std::size_t touchTo = happy.front() + StereoSound::frameAt(0.05);
  for (const std::vector<float>* channel : {&sound.left, &sound.right}) {
    const std::vector<float> steps = sampleSteps(*channel);
    const float ownSteps =
        std::max(largestMagnitude(steps, *mooing, touchFrom),
                 largestMagnitude(steps, touchTo, happy.front() + happyMoo.size()));
    const float atTheTouch = largestMagnitude(steps, touchFrom, touchTo);
    std::cout << "largest sample step of her voices " << ownSteps << ", at the touch " << atTheTouch
              << "\n";
    EXPECT_LE(atTheTouch, 1.2f * ownSteps) << "click at the touch";
  }
}

// Her moo and the meadow's wind, as the game plays them.
class MirlaOverTheWind : public MirlaPlaced {
 protected:
  MirlaOverTheWind() : MirlaPlaced({files::kMooSound, files::kMeadowSound}) {}
};

// From the meadow's far corner, behind the farmer, where she is quietest and dullest, her
// moo still stands out of the wind where her voice is. The meadow's wind loops exactly,
// so the same stretch one loop later is the wind without her.
TEST_F(MirlaOverTheWind, HeardFromTheFarCorner) {
  const std::vector<float> meadow = soundOf(files::kMeadowSound);
  ASSERT_FALSE(meadow.empty());
  // Between the corners of the fence that keeps both in the meadow.
  const double farthest = 2.0 * 26.0 * std::sqrt(2.0);
  const SoundFrame frame = frameWith(180, farthest);
  ASSERT_TRUE(playFor(StereoSound::frameAt(0.6), [&](double) { return frame; }));
  const std::size_t asked = recording.framesSoFar();
  SoundFrame mooing = frame;
  mooing.events.cowMoos = true;
  stage->play(mooing);
  ASSERT_TRUE(playFor(meadow.size() + moo.size(), [&](double) { return frame; }));
  const std::vector<float> sound = recording.read().mono();

  // The moo starts within a mix update or two of being asked for.
  const std::size_t from = asked + StereoSound::frameAt(0.1);
  const std::size_t length = moo.size() - StereoSound::frameAt(0.2);
  const auto lows = [&](std::size_t at) {
    return bandLevels(sound, at, at + length, kSplit, kRecordingRate).below;
  };
  const float withHer = lows(from);
  const float wind = lows(from + meadow.size());
  const float her = std::sqrt(std::max(0.0f, withHer * withHer - wind * wind));
  const double herOverWindDb = 20.0 * std::log10(std::max(her, 1e-9f) / wind);
  std::cout << "below 1 kHz her moo from " << farthest << " units behind stands " << herOverWindDb
            << " dB over the wind\n";
  // A voice with a pitch is heard through noise some ten decibels louder in its band.
  EXPECT_GT(herOverWindDb, -8.0) << "lost in the wind";
}

// A container, a machine without a sound card or server, Wine without a driver: the game
// plays on silently and says so once.
TEST(NoSoundDevice, GamePlaysOnSaysSoOnceAndEscapeEndsWithZero) {
  const ScratchFiles scratch;
  GameProcess game({}, gameStartDirectory(), environmentWithoutSoundDevice(scratch));
  ASSERT_FALSE(game.waitForWindow().empty()) << game.standardError();
  ASSERT_TRUE(game.waitForFirstFrame()) << game.standardError();
  // The frame-rate switch answers only from the frame loop.
  EXPECT_TRUE(game.holdKeyUntil("F2", "enable frameRate", 60s)) << game.standardError();
  expectCleanEnd(game.quitWithEscape(), 0);
  const std::string output = game.standardOutput();
  const std::string line = "No sound device found: the game plays on without sound.\n";
  const std::size_t first = output.find(line);
  EXPECT_NE(first, std::string::npos) << output;
  EXPECT_EQ(output.find(line, first + 1), std::string::npos) << output;
  EXPECT_EQ(game.standardError(), "");
}

}  // namespace
}  // namespace hofwelt::test
