// What scripted sessions of the real game rely on: how the mouse turns the farmer from
// his start, and what each debug key prints.
#pragma once

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "world/Farmer.h"
#include "world/FarmerMotion.h"
#include "world/StartPlaces.h"

namespace hofwelt::test {

inline constexpr double kMouseSensitivity = scene::Farmer::mouseSensitivity;
inline constexpr double kStartYaw = kFarmerStartView.yaw;

// Cursor offset in pixels that turns the view from `yaw` to `targetYaw`; moving the
// mouse to the right lowers the yaw.
inline int pixelsToTurn(double yaw, double targetYaw) {
  return static_cast<int>(std::lround((yaw - targetYaw) / kMouseSensitivity));
}

// Cursor offset in pixels that turns the place `at` of a picture's `size` pixels, along
// the projection's `axis` (0: columns, 1: rows), to its middle.
inline int pixelsToCentreAlong(int axis, double at, int size) {
  const double ndc = 2.0 * at / size - 1.0;
  const double focal = scene::perspectiveProjection(scene::fieldOfViewAtStart)[axis][axis];
  return static_cast<int>(std::lround(std::atan(ndc / focal) / kMouseSensitivity));
}

// Cursor offset in pixels that turns the picture's column `x`, of `width`, to its middle.
inline int pixelsToCentre(double x, int width) { return pixelsToCentreAlong(0, x, width); }

// The same for the picture's row `y`, of `height`: moving the mouse down looks down.
inline int pixelsToCentreRow(double y, int height) { return pixelsToCentreAlong(1, y, height); }

// The yaw that looks from the farmer's start towards (x, z).
inline double yawTowards(double x, double z) {
  return std::atan2(x - kFarmerStart.x, z - kFarmerStart.z);
}

// The yaw that looks from the farmer's start towards Mirla's; she wanders off it only
// slowly.
inline double yawTowardsMirla() { return yawTowards(kCowStart.x, kCowStart.z); }

struct DebugSwitch {
  const char* key;
  std::vector<std::string> lines;  // every line the key prints, in its cycle order
};

// Every debug key, each with its lines in the order the game prints them from its start.
inline const std::vector<DebugSwitch> kDebugSwitches = {
    {"F3", {"enable wireframe mode", "disable wireframe mode"}},
    {"F4", {"texture sampling nearest neighbour", "texture sampling bilinear"}},
    {"F5", {"mipmap off", "mipmap nearest neighbour", "mipmap bilinear"}},
    {"F8", {"enable frustumCulling", "disable frustumCulling"}},
    {"F9", {"disable transparency", "enable transparency"}},
    {"F2", {"enable frameRate", "disable frameRate"}},
};

// The switch of `key`, one of kDebugSwitches'.
inline const DebugSwitch& debugSwitch(const std::string& key) {
  for (const DebugSwitch& s : kDebugSwitches) {
    if (key == s.key) return s;
  }
  throw std::invalid_argument("no debug key " + key);
}

}  // namespace hofwelt::test
