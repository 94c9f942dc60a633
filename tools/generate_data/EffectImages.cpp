#include "tools/generate_data/EffectImages.h"

#include "tools/generate_data/GradientNoise.h"

namespace hofwelt::datagen {
namespace {

// Position relative to the image centre, -1 .. 1 across.
glm::vec2 centred(float s, float t) { return glm::vec2(s, t) * 2.0f - 1.0f; }

// Fully saturated colour of the given hue (0 red, 1/3 green, 2/3 blue).
glm::vec3 spectrum(float hue) {
  const glm::vec3 offsets(0.0f, 4.0f, 2.0f);
  const glm::vec3 wave = glm::abs(glm::mod(glm::vec3(hue * 6.0f) + offsets, 6.0f) - 3.0f) - 1.0f;
  return glm::clamp(wave, 0.0f, 1.0f);
}

}  // namespace

Image paintSunSurface(int size) {
  Image image(size, size);
  const GradientNoise noise(53);
  image.paint([&noise](float s, float t) {
    const float mottle = noise.fractal(glm::vec3(s * 6.0f, t * 6.0f, 0.5f), 3);
    const glm::vec3 c = glm::vec3(1.0f, 0.985f, 0.94f) + 0.03f * mottle;
    return glm::vec4(c, 1.0f);
  });
  return image;
}

Image paintDroplet(int size) {
  Image image(size, size);
  image.paint([](float s, float t) {
    const glm::vec2 p = centred(s, t);
    const float r = glm::length(p);
    const float alpha = glm::smoothstep(0.9f, 0.6f, r);
    glm::vec3 c = glm::mix(glm::vec3(0.80f, 0.92f, 1.0f), glm::vec3(0.45f, 0.68f, 0.95f),
                           glm::smoothstep(0.1f, 0.85f, r));
    // The highlight sits up and to the left: t grows upwards in the picture.
    const float shine = glm::smoothstep(0.32f, 0.05f, glm::length(p - glm::vec2(-0.28f, 0.3f)));
    c = glm::mix(c, glm::vec3(1.0f), shine);
    return glm::vec4(c, alpha);
  });
  return image;
}

Image paintChromaticHalo(int size) {
  Image image(size, size);
  image.paint([](float s, float t) {
    const float r = glm::clamp(glm::length(centred(s, t)), 0.0f, 1.0f);
    return glm::vec4(spectrum(0.8f * r), 1.0f);
  });
  return image;
}

}  // namespace hofwelt::datagen
