// The final composition: the lit scene, plus a halo and ghost images of the sun.
#pragma once

#include <GL/glew.h>

namespace hofwelt {

class Shader;
class Texture;

class LensFlare {
 public:
  // Draws with the global lensFlareShader.
  LensFlare(GLuint sceneColor, GLuint sceneDepth, GLuint lightSourceColor,
            GLuint lightSourceDepth);
  ~LensFlare();
  LensFlare(const LensFlare&) = delete;
  LensFlare& operator=(const LensFlare&) = delete;

  void draw();

  Shader* shader = nullptr;
  GLuint sceneColor = 0;
  GLuint sceneDepth = 0;
  GLuint lightSourceColor = 0;
  GLuint lightSourceDepth = 0;
  Texture* distortionTexture = nullptr;
  GLuint positionBuffer = 0;
  GLuint uvBuffer = 0;
  GLuint vertexArray = 0;
};

}  // namespace hofwelt
