// The light the lens scatters from the sun (halo, glare and ghosts), rendered at a
// quarter of the window's size into a texture that the lens flare's composition scales
// up: it is soft, and samples the sun image many times per pixel.
#pragma once

#include <GL/glew.h>

#include <optional>

#include "render/FlareRegions.h"
#include "render/FrameMath.h"

namespace hofwelt {

class Shader;

class FlareLight {
 public:
  // Draws the quad held in the two buffers, which stay the caller's.
  FlareLight(GLuint positionBuffer, GLuint uvBuffer);
  ~FlareLight();
  FlareLight(const FlareLight&) = delete;
  FlareLight& operator=(const FlareLight&) = delete;

  // Renders the light scattered from the sun image `lightSourceColor`, tinted by
  // `distortionTexture` and already weighted by `brightness`, where the sun `sunRect` (its
  // sampled rectangle; nothing means anywhere) can reach; black elsewhere.
  void render(const std::optional<UvRect>& sunRect, const FlareBrightness& brightness,
              GLuint lightSourceColor, GLuint distortionTexture);

  Shader* shader = nullptr;
  GLuint vertexArray = 0;
  GLuint framebuffer = 0;
  GLuint texture = 0;
  int width = 0;
  int height = 0;
};

}  // namespace hofwelt
