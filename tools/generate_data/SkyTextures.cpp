#include "tools/generate_data/SkyTextures.h"

#include <cmath>

#include "base/GameFiles.h"
#include "tools/generate_data/GradientNoise.h"

namespace hofwelt::datagen {
namespace {

// The game's sun stands at (30, 28, -50), seen from the middle of the meadow.
const glm::vec3 kSunDirection = glm::normalize(glm::vec3(30.0f, 28.0f, -50.0f));

class SkyPainter {
 public:
  SkyPainter() : clouds_(8111), hills_(6007) {}

  glm::vec4 colour(const glm::vec3& d) const {
    const float horizon = distantHillTop(d);
    glm::vec3 c = d.y > horizon ? clouds(d, air(d)) : land(d, horizon);
    return glm::vec4(c, 1.0f);
  }

 private:
  // Deep blue overhead, pale haze at the horizon, a warm glow towards the sun.
  glm::vec3 air(const glm::vec3& d) const {
    const glm::vec3 zenith(0.16f, 0.36f, 0.74f);
    const glm::vec3 haze(0.72f, 0.83f, 0.93f);
    glm::vec3 c = glm::mix(haze, zenith, std::pow(glm::clamp(d.y, 0.0f, 1.0f), 0.55f));
    return c + sunGlow(d);
  }

  // Only a broad brightening, never a disc: the sky is drawn around the eye while the
  // sun stands at its place in the world, so a painted sun would part from the real one
  // as the farmer walks. Even at its brightest the glow leaves the sky blue.
  glm::vec3 sunGlow(const glm::vec3& d) const {
    const float toSun = glm::max(glm::dot(d, kSunDirection), 0.0f);
    const float glow = 0.18f * std::pow(toSun, 4.0f) + 0.12f * std::pow(toSun, 32.0f);
    return glow * glm::vec3(1.0f, 0.95f, 0.82f);
  }

  // A gentle line of blue-green hills a few degrees high, all round the horizon.
  float distantHillTop(const glm::vec3& d) const {
    const glm::vec3 around = glm::normalize(glm::vec3(d.x, 0.0f, d.z) + 1e-6f);
    return 0.025f + 0.03f * hills_.fractal(around * 2.5f, 4);
  }

  glm::vec3 land(const glm::vec3& d, float horizon) const {
    const glm::vec3 hazyHills(0.47f, 0.58f, 0.55f);
    const glm::vec3 field(0.28f, 0.35f, 0.22f);
    const glm::vec3 deep(0.16f, 0.20f, 0.14f);
    const float depth = horizon - d.y;
    glm::vec3 c = glm::mix(hazyHills, field, glm::smoothstep(0.0f, 0.12f, depth));
    c = glm::mix(c, deep, glm::smoothstep(0.1f, 0.8f, depth));
    // A soft edge where the hills meet the sky.
    return glm::mix(c, air(d), 0.35f * glm::smoothstep(0.006f, 0.0f, depth));
  }

  // Fair-weather clouds on a flat layer overhead: smaller and thinner towards the
  // horizon, white where the sun lights them and grey beneath.
  glm::vec3 clouds(const glm::vec3& d, const glm::vec3& sky) const {
    const float lift = glm::max(d.y, 0.04f);
    const glm::vec2 layer = glm::vec2(d.x, d.z) / lift;
    const glm::vec3 q(layer.x * 0.9f, layer.y * 0.9f, 0.5f);
    const float density = clouds_.fractal(q, 6);
    const float cover = glm::smoothstep(0.02f, 0.3f, density) * glm::smoothstep(0.03f, 0.25f, d.y);
    if (cover <= 0.0f) return sky;
    const glm::vec3 towardSun(kSunDirection.x, kSunDirection.z, 0.0f);
    const float shade =
        glm::clamp(4.0f * (clouds_.fractal(q + 0.06f * towardSun, 6) - density) + 0.5f, 0.0f, 1.0f);
    // The brightest cloud stays a little below the sun's white, so the sun stands out.
    const glm::vec3 lit = glm::mix(glm::vec3(0.68f, 0.71f, 0.78f), glm::vec3(0.86f), shade);
    return glm::mix(sky, lit + 0.3f * sunGlow(d), cover);
  }

  GradientNoise clouds_;
  GradientNoise hills_;
};

}  // namespace

const std::array<SkyFace, 6>& skyFaces() {
  static const std::array<SkyFace, 6> faces = {{
      {files::kSkyFaceImages[0].path,
       {{{50, 50, 50}, {50, -50, 50}, {-50, 50, 50}, {-50, -50, 50}}}},
      {files::kSkyFaceImages[1].path,
       {{{-50, 50, -50}, {-50, -50, -50}, {50, 50, -50}, {50, -50, -50}}}},
      {files::kSkyFaceImages[2].path,
       {{{-50, 50, 50}, {-50, -50, 50}, {-50, 50, -50}, {-50, -50, -50}}}},
      {files::kSkyFaceImages[3].path,
       {{{50, 50, -50}, {50, -50, -50}, {50, 50, 50}, {50, -50, 50}}}},
      {files::kSkyFaceImages[4].path,
       {{{-50, 50, -50}, {50, 50, -50}, {-50, 50, 50}, {50, 50, 50}}}},
      {files::kSkyFaceImages[5].path,
       {{{50, -50, -50}, {-50, -50, -50}, {50, -50, 50}, {-50, -50, 50}}}},
  }};
  return faces;
}

glm::vec3 skyFacePoint(const SkyFace& face, float s, float t) {
  // Strip corners in order carry (0, 1), (0, 0), (1, 1), (1, 0).
  const glm::vec3 left = glm::mix(face.strip[1], face.strip[0], t);
  const glm::vec3 right = glm::mix(face.strip[3], face.strip[2], t);
  return glm::mix(left, right, s);
}

Image paintSkyFace(const SkyFace& face, int size) {
  Image image(size, size);
  const SkyPainter painter;
  image.paint(
      [&](float s, float t) { return painter.colour(glm::normalize(skyFacePoint(face, s, t))); });
  return image;
}

}  // namespace hofwelt::datagen
