// The final composition: the lit scene, plus a halo and ghost images of the sun.
#pragma once

#include <GL/glew.h>

#include <optional>

#include "render/FlareRegions.h"
#include "render/FrameMath.h"

namespace hofwelt {

class Shader;
class Texture;

class LensFlare {
 public:
  // Draws with the global lensFlareShader.
  LensFlare(GLuint sceneColor, GLuint sceneDepth, GLuint lightSourceColor, GLuint lightSourceDepth);
  ~LensFlare();
  LensFlare(const LensFlare&) = delete;
  LensFlare& operator=(const LensFlare&) = delete;

  void draw();
  // Keeps the brightness for the next draw and sets it as the composition's
  // "brightnessHalo" and "brightnessGhosts"; the composition's program must be in use.
  void setBrightness(const FlareBrightness& next);

  Shader* shader = nullptr;
  GLuint sceneColor = 0;
  GLuint sceneDepth = 0;
  GLuint lightSourceColor = 0;
  GLuint lightSourceDepth = 0;
  Texture* distortionTexture = nullptr;
  GLuint positionBuffer = 0;
  GLuint uvBuffer = 0;
  GLuint vertexArray = 0;
  // Where the sun can be lit in the light-source image, set by the renderer each frame;
  // nothing means anywhere.
  std::optional<UvRect> sunArea;
  // Zero until the first frame sets it.
  FlareBrightness brightness;

 private:
  void createFlareLightTarget();
  void renderFlareLight();
  void composeWhereTheSunShines();
  void copySceneToWindow();
  bool scatters() const;
  std::optional<UvRect> sampledSun() const;
  void drawFlareLightWhereTheSunScatters();

  // The halo, the glare and the ghosts are soft and sample the sun image many times
  // per pixel, so they are computed at a quarter of the window's size and scaled up
  // by the composition.
  Shader* flareLightShader = nullptr;
  GLuint flareLightVertexArray = 0;
  GLuint flareLightFramebuffer = 0;
  GLuint flareLightTexture = 0;  // halo, glare and ghosts, weighted by their brightness
  int flareLightWidth = 0;
  int flareLightHeight = 0;
  GLuint sceneReadFramebuffer = 0;  // the scene image, as the source of the window's copy
};

}  // namespace hofwelt
