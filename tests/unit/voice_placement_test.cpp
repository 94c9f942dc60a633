// Mirla's voice shaped for the listener: her highs by her angle from his view and her
// distance, and the place and size that make OpenAL Soft's stereo panning put her at her
// own angle with both ears hearing her.
#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <vector>

#include "audio/VoicePlacement.h"
#include "tests/support/Near.h"

namespace hofwelt::audio {
namespace {

constexpr float kDegree = 3.14159265f / 180.0f;

// A listener who stands away from the origin and looks along a tilted, turned view, so
// that only his own axes can give her angle.
const glm::vec3 kEye(5.0f, 2.0f, -3.0f);
const glm::vec3 kAhead = glm::normalize(glm::vec3(1.0f, -0.2f, 2.0f));
const glm::vec3 kRight = glm::normalize(glm::cross(kAhead, glm::vec3(0.0f, 1.0f, 0.0f)));
const glm::mat4 kView = glm::lookAt(kEye, kEye + kAhead, glm::vec3(0.0f, 1.0f, 0.0f));

// Where she stands `degrees` to the listener's left of straight ahead (negative: to his
// right), at `distance`, at the height of his eye along his view.
glm::vec3 mirlaAt(float degrees, float distance) {
  const float angle = degrees * kDegree;
  return kEye + distance * (std::cos(angle) * kAhead - std::sin(angle) * kRight);
}

// The azimuth, in degrees to the right of ahead, at which OpenAL Soft's stereo panning
// for speakers sounds a voice at `relative` in the listener's space: it widens the front
// half-circle by half (60 degrees off sounds from the side) and leaves the back as it is.
float pannedAzimuth(const glm::vec3& relative) {
  const float azimuth = std::atan2(relative.x, -relative.z) / kDegree;
  if (std::abs(azimuth) >= 90.0f) return azimuth;
  return std::copysign(std::min(90.0f, 1.5f * std::abs(azimuth)), azimuth);
}

glm::vec3 inListenerSpace(const glm::vec3& position) {
  return glm::vec3(kView * glm::vec4(position, 1.0f));
}

TEST(HighsKeptTest, AllAheadAndBesideFewerTheFartherBehind) {
  for (float degrees : {0.0f, 30.0f, 60.0f, 90.0f}) {
    EXPECT_FLOAT_EQ(highsKept(degrees * kDegree, 0.0f), 1.0f) << degrees;
  }
  float before = 1.0f;
  for (float degrees : {100.0f, 120.0f, 150.0f, 170.0f}) {
    const float kept = highsKept(degrees * kDegree, 0.0f);
    EXPECT_LT(kept, before) << degrees;
    before = kept;
  }
  EXPECT_FLOAT_EQ(highsKept(180.0f * kDegree, 0.0f), kHighsBehind);
}

TEST(HighsKeptTest, AirTakesMoreWithDistanceButNeverAll) {
  // Decibels at 5 kHz lost to the air, ahead of the listener.
  const auto lostDb = [](float distance) { return -20.0f * std::log10(highsKept(0.0f, distance)); };
  EXPECT_NEAR(lostDb(3.0f), 3.0f * kAirAbsorptionDb, 1e-3f);
  EXPECT_NEAR(lostDb(30.0f), 30.0f * kAirAbsorptionDb, 1e-3f);
  // Behind and from across the meadow she keeps the least, and still some.
  EXPECT_FLOAT_EQ(highsKept(180.0f * kDegree, 75.0f), kFewestHighs);
  EXPECT_FLOAT_EQ(highsKept(0.0f, 1000.0f), kFewestHighs);
  // Behind at a distance, fewer than ahead at the same distance, as long as any remain.
  EXPECT_LT(highsKept(180.0f * kDegree, 3.0f), highsKept(0.0f, 3.0f) / 10.0f);
}

TEST(HighsStepTest, MovesAStepAFrameUntilItSettlesOnTheTarget) {
  struct Case {
    float from;
    float to;
  };
  for (const Case& change :
       std::vector<Case>{{1.0f, kFewestHighs}, {kFewestHighs, 1.0f}, {0.5f, 0.45f}, {0.3f, 0.3f}}) {
    const float wholeDb = std::abs(20.0f * std::log10(change.to / change.from));
    const int frames = static_cast<int>(std::ceil(wholeDb / kHighsStepDb - 1e-3f));
    float highs = change.from;
    int taken = 0;
    // Rounding may leave a sliver for one frame more.
    for (; highs != change.to && taken <= frames + 1; ++taken) {
      const float next = highsStep(highs, change.to);
      EXPECT_LE(std::abs(20.0f * std::log10(next / highs)), kHighsStepDb + 1e-3f);
      highs = next;
    }
    EXPECT_NEAR(taken, frames, 1) << change.from << " to " << change.to;
    EXPECT_EQ(highs, change.to) << change.from << " to " << change.to;
    EXPECT_EQ(highsStep(highs, change.to), highs) << "moves on past the target";
  }
}

TEST(PlaceVoiceTest, TakesHerAngleFromTheListenersView) {
  struct Case {
    float degrees;
    float distance;
  };
  for (const Case& at : std::vector<Case>{{0, 3}, {45, 10}, {-90, 10}, {135, 3}, {180, 30}}) {
    const VoicePlacement placement =
        placeVoice(kEye, kView, mirlaAt(at.degrees, at.distance), Panning::AsSheStands);
    EXPECT_NEAR(placement.highs, highsKept(std::abs(at.degrees) * kDegree, at.distance), 1e-5f)
        << at.degrees << " degrees, " << at.distance << " units";
  }
}

TEST(PlaceVoiceTest, StereoPanningSoundsHerAtHerOwnAngleAndDistance) {
  for (float degrees = -180.0f; degrees <= 180.0f; degrees += 7.5f) {
    for (float distance : {0.5f, 3.0f, 30.0f}) {
      const glm::vec3 mirla = mirlaAt(degrees, distance);
      const VoicePlacement placement = placeVoice(kEye, kView, mirla, Panning::StereoSpeakers);
      const glm::vec3 relative = inListenerSpace(placement.position);
      EXPECT_NEAR(std::remainder(pannedAzimuth(relative) + degrees, 360.0f), 0.0f, 0.01f)
          << degrees << " degrees";
      EXPECT_NEAR(glm::length(relative), distance, 1e-4f) << "the level by distance changes";
      EXPECT_NEAR(relative.y, 0.0f, 1e-4f) << "she leaves the height of his eye";
      // A source larger than her distance would wrap round the listener from all sides.
      EXPECT_GT(placement.radius, 0.5f * distance);
      EXPECT_LT(placement.radius, distance);
      EXPECT_FLOAT_EQ(placement.highs, placeVoice(kEye, kView, mirla, Panning::AsSheStands).highs);
    }
  }
}

TEST(PlaceVoiceTest, HrtfHearsHerWhereSheStandsAsAPoint) {
  const glm::vec3 mirla = mirlaAt(40.0f, 10.0f);
  const VoicePlacement placement = placeVoice(kEye, kView, mirla, Panning::AsSheStands);
  EXPECT_TRUE(test::isNear(placement.position, mirla));
  EXPECT_EQ(placement.radius, 0.0f);
}

TEST(PlaceVoiceTest, AtTheListenersEyeSheStaysThereWithAllHerHighs) {
  for (Panning panning : {Panning::StereoSpeakers, Panning::AsSheStands}) {
    const VoicePlacement placement = placeVoice(kEye, kView, kEye, panning);
    EXPECT_TRUE(test::isNear(placement.position, kEye));
    EXPECT_EQ(placement.radius, 0.0f);
    EXPECT_EQ(placement.highs, 1.0f);
  }
}

}  // namespace
}  // namespace hofwelt::audio
