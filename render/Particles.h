// The water spray: up to 10000 camera-facing billboards simulated on the CPU, sorted
// far to near and drawn with one instanced call.
#pragma once

#include <GL/glew.h>
#include <glm/glm.hpp>

#include <array>
#include <cstdint>
#include <vector>

#include "render/ParticleSimulation.h"

namespace hofwelt {
struct TextureFilters;
class Shader;
class Texture;
}  // namespace hofwelt

namespace hofwelt::scene {

// The one particle store of the program.
extern std::array<Particle, maxParticles> particlesContainer;

class Particles {
 public:
  Particles();
  virtual ~Particles();
  Particles(const Particles&) = delete;
  Particles& operator=(const Particles&) = delete;

  void simulateAndDraw(bool transparent);
  void spawn();
  // Named by the game's design; the game never calls it, since spawn picks each record
  // through spawnParticles.
  int findUnusedParticle();
  // Filters the droplets' image so; binds it on the active unit.
  void setImageFilters(const TextureFilters& filters);

  int lastUsedParticle = 0;
  int aliveCount = 0;
  int drawnCount = 0;                   // the live ones whose billboards may be in view
  std::vector<float> positionSizeData;  // x, y, z, size per instance
  std::vector<std::uint8_t> colorData;  // r, g, b, a per instance
  GLuint billboardBuffer = 0;
  GLuint positionSizeBuffer = 0;
  GLuint colorBuffer = 0;
  Shader* shader = nullptr;
  GLuint vertexArray = 0;
  glm::mat4 viewCopy{1.0f};
  glm::mat4 viewProjection{1.0f};
  GLint cameraRightLocation = -1;
  GLint cameraUpLocation = -1;
  GLint viewProjectionLocation = -1;
  Texture* waterTexture = nullptr;

  // Written by the farmer every frame.
  float deltaTime = 0.0f;
  glm::vec3 direction{0.0f};
  glm::vec3 eyePosition{0.0f};
  glm::mat4 view{1.0f};
  glm::mat4 projection{1.0f};

 private:
  void streamInstances();
  void bindWaterTexture();
  void setCameraUniforms();
};

}  // namespace hofwelt::scene
