// When the frame's sounds start: steps paced by the way walked, moos at random every
// several seconds while Mirla wanders, one happy moo per touch; and the listener facing
// the way the camera looks.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "audio/ListenerPose.h"
#include "tests/support/Near.h"
#include "world/FarmerMotion.h"
#include "world/FixedStep.h"
#include "world/SoundCues.h"
#include "world/StartPlaces.h"

namespace hofwelt {
namespace {

constexpr float kFrame = 1.0f / 60.0f;  // also the physics world's fixed step

// Frames that take this long on the wall clock: a hitch, a window dragged, a loaded
// machine, and the world still advancing one fixed step a frame.
constexpr float kSlowFrames[] = {0.1f, 0.5f, 1.0f, 2.0f, 0.2f /* 5 frames a second */};

// The frames, counted from 0, in which a step falls as the farmer moves by `perFrame`
// in each of `frames` frames after standing at the origin.
std::vector<int> stepFrames(const glm::vec3& perFrame, int frames) {
  StepPace pace;
  std::vector<int> steps;
  glm::vec3 position(0.0f);
  stepTaken(pace, position);
  for (int frame = 0; frame < frames; ++frame) {
    position += perFrame;
    if (stepTaken(pace, position)) steps.push_back(frame);
  }
  return steps;
}

// The first step at once, then one each `frames` frames; sums of float lengths may
// reach a stride a frame late.
void expectStepsEvery(const std::vector<int>& steps, int frames, std::size_t count) {
  ASSERT_EQ(steps.size(), count) << testing::PrintToString(steps);
  EXPECT_EQ(steps.front(), 0);
  for (std::size_t i = 1; i < steps.size(); ++i) {
    EXPECT_NEAR(steps[i] - steps[i - 1], frames, 1) << testing::PrintToString(steps);
  }
}

TEST(StepPaceTest, FirstStepAtOnceThenOneAStride) {
  // 0.2 units a frame: a stride of 4 units is 20 frames.
  expectStepsEvery(stepFrames({0.2f, 0.0f, 0.0f}, 100), 20, 5);
  // Faster along the diagonal, so the steps come sooner.
  expectStepsEvery(stepFrames({0.2f, 0.0f, 0.2f}, 100), 15, 7);
}

TEST(StepPaceTest, NoStepStandingFallingOrLifted) {
  EXPECT_TRUE(stepFrames(glm::vec3(0.0f), 120).empty());
  EXPECT_TRUE(stepFrames({0.0f, -0.3f, 0.0f}, 120).empty());
  EXPECT_TRUE(stepFrames({0.0f, 0.3f, 0.0f}, 120).empty());
}

TEST(StepPaceTest, WalkingOnAfterAStopStepsAtOnce) {
  StepPace pace;
  glm::vec3 position(0.0f);
  stepTaken(pace, position);
  position.x += 0.2f;
  ASSERT_TRUE(stepTaken(pace, position));
  position.x += 0.2f;
  EXPECT_FALSE(stepTaken(pace, position));
  EXPECT_FALSE(stepTaken(pace, position));  // stood still for a frame
  position.x += 0.2f;
  EXPECT_TRUE(stepTaken(pace, position));
}

// The seconds at which moos fall in `seconds` of wandering at 60 frames a second.
std::vector<float> mooTimes(MooPace& pace, float seconds) {
  std::vector<float> times;
  const int frames = static_cast<int>(seconds / kFrame);
  for (int frame = 1; frame <= frames; ++frame) {
    if (cowMoos(pace, kFrame, true)) times.push_back(static_cast<float>(frame) * kFrame);
  }
  return times;
}

TEST(MooPaceTest, EverySeveralSecondsAtRandomWhileSheWanders) {
  MooPace pace;
  const std::vector<float> times = mooTimes(pace, 300.0f);
  ASSERT_GE(times.size(), 300u / 9u);
  ASSERT_LE(times.size(), 300u / 4u + 1u);
  EXPECT_LE(times.front(), kLongestFirstMooPause + kFrame);
  bool pausesDiffer = false;
  for (std::size_t i = 1; i < times.size(); ++i) {
    const float pause = times[i] - times[i - 1];
    EXPECT_GE(pause, kShortestMooPause - kFrame) << i;
    EXPECT_LE(pause, kLongestMooPause + kFrame) << i;
    if (i > 1) pausesDiffer = pausesDiffer || std::fabs(pause - (times[1] - times[0])) > 0.1f;
  }
  EXPECT_TRUE(pausesDiffer) << "the pauses are not random";
}

TEST(MooPaceTest, SameTimesInEveryGameAndNoneWhileSheStands) {
  MooPace first;
  MooPace second;
  EXPECT_EQ(mooTimes(first, 60.0f), mooTimes(second, 60.0f));
  MooPace standing;
  for (int frame = 0; frame < 60 * 60; ++frame) EXPECT_FALSE(cowMoos(standing, kFrame, false));
}

struct FrameRun {
  bool touching;
  int frames;
  float wallSeconds = kFrame;  // how long each of the frames takes on the wall clock
};

struct TouchCase {
  const char* name;
  std::vector<FrameRun> runs;
  int touches;
};

std::vector<FrameRun> repeated(const std::vector<FrameRun>& runs, int times) {
  std::vector<FrameRun> all;
  for (int time = 0; time < times; ++time) all.insert(all.end(), runs.begin(), runs.end());
  return all;
}

// The touches begun over the runs of frames, each frame advancing the world as the
// physics world's clock does.
int touchesOver(const std::vector<FrameRun>& runs) {
  TouchPace pace;
  float collected = 0.0f;
  int touches = 0;
  for (const FrameRun& run : runs) {
    for (int frame = 0; frame < run.frames; ++frame) {
      const float worldSeconds = takeFixedStep(collected, kFrame, run.wallSeconds);
      touches += touchBegins(pace, run.touching, worldSeconds) ? 1 : 0;
    }
  }
  return touches;
}

TEST(TouchPaceTest, OneTouchPerMeetingHoweverTheContactsFlicker) {
  const TouchCase cases[] = {
      {"never", {{false, 120}}, 0},
      {"held", {{true, 120}}, 1},
      {"flickering while pushed", {{true, 5}, {false, 3}, {true, 5}, {false, 10}, {true, 5}}, 1},
      {"apart a second in between", {{true, 10}, {false, 60}, {true, 10}}, 2},
      {"apart just under half a second", {{true, 10}, {false, 29}, {true, 10}}, 1},
  };
  for (const TouchCase& c : cases) EXPECT_EQ(touchesOver(c.runs), c.touches) << c.name;
}

// A long frame advances the world by one step, so one long frame without contact while
// the farmer pushes her is a flicker, not a parting.
TEST(TouchPaceTest, SlowFramesMakeNoSecondTouch) {
  for (float slow : kSlowFrames) {
    const TouchCase cases[] = {
        {"one slow frame apart while pushed", {{true, 30}, {false, 1, slow}, {true, 30}}, 1},
        {"slow frames throughout, flickering while pushed",
         repeated({{true, 2, slow}, {false, 3, slow}}, 20), 1},
        {"slow frames throughout, apart half a second of world time",
         {{true, 5, slow}, {false, 30, slow}, {true, 5, slow}},
         2},
        // The time the slow frame left over is worked off a step a frame.
        {"a slow frame, then apart half a second",
         {{true, 10}, {false, 1, slow}, {false, 29}, {true, 10}},
         2},
    };
    for (const TouchCase& c : cases) {
      EXPECT_EQ(touchesOver(c.runs), c.touches) << c.name << ", " << slow << " s";
    }
  }
}

TEST(SoundCuesTest, FrameFactsBecomeEvents) {
  SoundCues cues;
  const SoundEvents first = cueSounds(cues, {kFrame, glm::vec3(0.0f), true, false, true});
  EXPECT_TRUE(first.spraying);
  EXPECT_FALSE(first.stepTaken);  // no way walked yet
  EXPECT_FALSE(first.cowMoos);    // she does not wander
  EXPECT_TRUE(first.cowTouched);
  const SoundEvents second = cueSounds(cues, {kFrame, {0.2f, 0.0f, 0.0f}, false, false, true});
  EXPECT_FALSE(second.spraying);
  EXPECT_TRUE(second.stepTaken);
  EXPECT_FALSE(second.cowTouched);  // the same touch
}

// A page shows its first frame before its sound stage is made and plays the sounds of
// the frames after it only, so the first frame must start none of its own: no way has been
// walked yet, and with the game's seed Mirla's first moo falls frames later, even should
// that frame advance the world by a whole step. (The farmer also starts some ten units
// from her, out of touch.)
TEST(SoundCuesTest, TheFirstFrameStartsNoStepAndNoMoo) {
  SoundCues cues;
  const SoundEvents first = cueSounds(cues, {kFrame, kFarmerStart, false, true, false});
  EXPECT_FALSE(first.stepTaken);
  EXPECT_FALSE(first.cowMoos);
}

// The frames, counted from 0, in which each kind of sound starts.
struct EventFrames {
  std::vector<int> steps;
  std::vector<int> moos;
  std::vector<int> touches;
};

// A minute of world time, each frame `wallSeconds` long: the farmer walks 0.2 units in
// each world step, Mirla wanders, and the two touch in a flickering push now and then.
EventFrames eventsOverAMinute(float wallSeconds) {
  SoundCues cues;
  float collected = 0.0f;
  glm::vec3 eye(0.0f);
  EventFrames events;
  for (int frame = 0; frame < 3600; ++frame) {
    const float worldSeconds = takeFixedStep(collected, kFrame, wallSeconds);
    eye.x += worldSeconds > 0.0f ? 0.2f : 0.0f;
    const bool touching = frame % 600 < 60 && frame % 4 != 0;
    const SoundEvents sounds = cueSounds(cues, {worldSeconds, eye, false, true, touching});
    if (sounds.stepTaken) events.steps.push_back(frame);
    if (sounds.cowMoos) events.moos.push_back(frame);
    if (sounds.cowTouched) events.touches.push_back(frame);
  }
  return events;
}

// However long the frames take, the world lives them as steps of 1/60 s: the sounds fall
// in the same frames as at 60 frames a second, the steps by the way walked, the moos'
// pauses and the touches by the world's time.
TEST(SoundCuesTest, SlowFramesSoundAsTheWorldMoves) {
  const EventFrames usual = eventsOverAMinute(kFrame);
  ASSERT_EQ(usual.touches.size(), 6u);
  ASSERT_GE(usual.moos.size(), 6u);
  ASSERT_NEAR(static_cast<double>(usual.steps.size()), 180.0, 3.0);  // a stride each 20 frames
  for (float slow : kSlowFrames) {
    const EventFrames heard = eventsOverAMinute(slow);
    EXPECT_EQ(heard.steps, usual.steps) << slow << " s";
    EXPECT_EQ(heard.moos, usual.moos) << slow << " s";
    EXPECT_EQ(heard.touches, usual.touches) << slow << " s";
  }
}

// What the farmer sees on his left is heard on his left: the listener faces along his view
// with his camera's up, for any turn and tilt.
TEST(ListenerPoseTest, FacesAlongTheViewWithTheLeftOnTheLeft) {
  for (float yaw : {3.14f, 0.0f, 1.0f, -2.0f}) {
    for (float pitch : {0.0f, 0.4f, -0.6f}) {
      const glm::vec3 eye(1.0f, 2.0f, 3.0f);
      const glm::vec3 direction = scene::viewDirection({yaw, pitch});
      const audio::ListenerPose pose = audio::listenerPose(scene::lookAlong(eye, direction, yaw));
      EXPECT_TRUE(test::isNear(pose.forward, glm::normalize(direction), 1e-4f))
          << yaw << " " << pitch;
      EXPECT_NEAR(glm::dot(pose.forward, pose.up), 0.0f, 1e-4f);
      EXPECT_GT(pose.up.y, 0.0f);
      // Yaw grows to the left: a point a quarter turn further round lies on the left.
      const glm::vec3 onTheLeft = eye + scene::viewDirection({yaw + 1.5708f, 0.0f});
      const glm::vec3 right = glm::cross(pose.forward, pose.up);
      EXPECT_LT(glm::dot(onTheLeft - eye, right), 0.0f) << yaw << " " << pitch;
    }
  }
}

}  // namespace
}  // namespace hofwelt
