// The per-frame update and the four render passes: shadow, lit scene, sun, lens flare.
#pragma once

#include <array>

#include <glm/glm.hpp>

namespace hofwelt {

struct CameraMatrices {
  glm::mat4 projection{1.0f};
  glm::mat4 view{1.0f};
};

void updateFrame(float deltaTime);

// Hands a camera to the four programs that draw with "view_proj" and to the culling test;
// updateFrame does this with the farmer's matrices.
void applyCamera(const glm::mat4& projection, const glm::mat4& view);

void renderFrame();

// Told "begin" as renderFrame starts, then the name of each of its parts once issued:
// "shadow", "scene clear", "cow", "terrain", "water", "sky", "sun", "lens flare". The
// frame benchmark listens to find where the time goes; the game leaves it unset.
using RenderPassListener = void (*)(const char* pass);
void setRenderPassListener(RenderPassListener listener);

// False when all eight corners lie beyond the same clip plane of the current camera.
bool isInFrustum(const std::array<glm::vec4, 8>& corners);

}  // namespace hofwelt
