// The final composition: the lit scene, plus a halo and ghost images of the sun.
#pragma once

#include <GL/glew.h>

#include <optional>

#include "render/FlareRegions.h"
#include "render/FrameMath.h"

namespace hofwelt {

class FlareLight;
class Shader;
class Texture;

class LensFlare {
 public:
  // Draws with the global lensFlareShader.
  LensFlare(GLuint sceneColor, GLuint sceneDepth, GLuint lightSourceColor, GLuint lightSourceDepth);
  ~LensFlare();
  LensFlare(const LensFlare&) = delete;
  LensFlare& operator=(const LensFlare&) = delete;

  // Composes into the window; the scene image may stay bound for reading. `sunArea` is
  // where the sun can be lit in the light-source image this frame; nothing means anywhere.
  void draw(const std::optional<UvRect>& sunArea);
  // Keeps the brightness for the next draw and sets it as the composition's
  // "brightnessHalo" and "brightnessGhosts".
  void setBrightness(const FlareBrightness& next);

  Shader* shader = nullptr;
  GLuint sceneColor = 0;
  GLuint sceneDepth = 0;  // named by the game's design; no pass reads it
  GLuint lightSourceColor = 0;
  GLuint lightSourceDepth = 0;  // named by the game's design; no pass reads it
  Texture* distortionTexture = nullptr;
  GLuint positionBuffer = 0;
  GLuint uvBuffer = 0;
  GLuint vertexArray = 0;
  // Zero until the first frame sets it.
  FlareBrightness brightness;

 private:
  void composeWhereTheSunShines(const std::optional<UvRect>& sunRect);
  void copySceneToWindow();
  bool scatters() const;

  FlareLight* flareLight = nullptr;
  GLuint sceneReadFramebuffer = 0;  // the scene image, as the source of the window's copy
};

}  // namespace hofwelt
