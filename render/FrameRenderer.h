// The per-frame update and the four render passes: shadow, lit scene, sun, lens flare.
#pragma once

#include <array>

#include <glm/glm.hpp>

#include "render/FrameView.h"

namespace hofwelt {

struct CameraMatrices {
  glm::mat4 projection{1.0f};
  glm::mat4 view{1.0f};
};

// The farmer's update, the physics step and the cow's update; ends by describing the
// frame that renderFrame draws and handing its camera to the programs.
FrameView updateFrame(float deltaTime);

// Hands the frame's camera to the four programs that draw with "view_proj" and to
// cameraMatrices, which isInFrustum reads.
void applyCamera(const FrameView& frame);

// The frame as the scene stands, seen through `camera`: reads the farmer, the sun, the cow,
// the terrain and the debug switches, and draws nothing.
FrameView describeFrame(const CameraMatrices& camera);

// The four passes, each taking the camera, the light and the switches from `frame`; the
// water particles move and spawn, and the cow fades, as they are drawn.
void renderFrame(const FrameView& frame);

// Clears what a window of `windowSize` pixels shows outside the picture, which keeps the
// start-up size; does nothing while the window is no larger than the picture.
void clearWindowOutsidePicture(const glm::ivec2& windowSize);

// Told "begin" as renderFrame starts, then the name of each of its parts once issued:
// "shadow", "scene clear", "cow", "terrain", "sky", "water", "sun", "lens flare". The
// frame benchmark listens to find where the time goes; the game leaves it unset.
using RenderPassListener = void (*)(const char* pass);
void setRenderPassListener(RenderPassListener listener);

// False when all eight corners lie beyond the same clip plane of the camera in
// cameraMatrices. The game no longer calls it: the frame's verdicts come from describeFrame.
bool isInFrustum(const std::array<glm::vec4, 8>& corners);

}  // namespace hofwelt
