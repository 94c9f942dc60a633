// One frame as the render passes see it, worked out before the first draw: the camera,
// the light, the culling verdicts and the switches. The particles and the cow's fade keep
// their own per-frame state, which the passes read from them.
#pragma once

#include <GL/glew.h>
#include <glm/glm.hpp>

#include <optional>

#include "render/FlareRegions.h"
#include "render/FrameMath.h"

namespace hofwelt {

struct SunLight {
  glm::vec3 position{0.0f};
  glm::vec3 intensities{0.0f};
  float ambientCoefficient = 0.0f;
  float attenuation = 0.0f;
};

struct FrameView {
  glm::mat4 projection{1.0f};
  glm::mat4 view{1.0f};
  glm::mat4 viewProjection{1.0f};  // projection × view
  glm::vec3 eye{0.0f};
  glm::vec3 cowPosition{0.0f};  // drawn nowhere: the frame loop hands it to the sound
  SunLight sun;
  // Where the sun can be lit in the light-source image; nothing means anywhere.
  std::optional<UvRect> sunArea;
  // Set after this frame's composition, for the next one's.
  FlareBrightness nextFlareBrightness;
  bool cowMayBeVisible = true;
  bool terrainMayBeVisible = true;
  // Nothing for a mipmap mode that selects none.
  std::optional<TextureFilters> sampling;
  bool wireframe = false;
  bool transparentWater = true;
  bool spawnWater = false;  // the farmer sprayed in this frame's update
  // The time the world advanced in this frame's update: one physics step or none.
  float worldSeconds = 0.0f;
};

}  // namespace hofwelt
