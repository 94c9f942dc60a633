#include "tools/generate_data/CowTextures.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "tools/generate_data/GradientNoise.h"

namespace hofwelt::datagen {
namespace {

struct Palette {
  glm::vec4 white = rgb255(236, 232, 222);
  glm::vec4 black = rgb255(24, 21, 20);
  glm::vec4 pink = rgb255(226, 150, 150);
  glm::vec4 nostril = rgb255(92, 48, 50);
  glm::vec4 hoof = rgb255(48, 40, 36);
  glm::vec4 horn = rgb255(226, 214, 180);
  glm::vec4 hornTip = rgb255(96, 84, 70);
  glm::vec4 eye = rgb255(20, 12, 10);
  glm::vec4 tuft = rgb255(34, 28, 25);
};

class HidePainter {
 public:
  HidePainter() : spots_(1907), fur_(2213) {}

  glm::vec4 colour(CowMaterial material, const glm::vec3& p, float u) const {
    switch (material) {
      case CowMaterial::Hide:
        return p.y < -0.455f ? shaded(palette_.hoof, p, 0.05f) : hide(p);
      case CowMaterial::Muzzle:
        return muzzle(p);
      case CowMaterial::Udder:
        return shaded(palette_.pink, p, 0.04f);
      case CowMaterial::Horn:
        return glm::mix(palette_.horn, palette_.hornTip, glm::smoothstep(0.55f, 0.95f, u));
      case CowMaterial::Eye:
        return palette_.eye;
      case CowMaterial::Tuft:
        return tuft(p, u);
    }
    return palette_.white;
  }

 private:
  // Large irregular spots; the lower legs stay mostly white, as on a Holstein.
  glm::vec4 hide(const glm::vec3& p) const {
    const glm::vec3 warp(spots_.at(p * 3.0f + glm::vec3(4.1f)), spots_.at(p * 3.0f + 9.7f), 0.0f);
    const float field = spots_.fractal(p * 4.2f + 0.35f * warp, 4);
    const float threshold = 0.02f + 0.25f * glm::smoothstep(-0.15f, -0.35f, p.y);
    const float black = glm::smoothstep(threshold - 0.012f, threshold + 0.012f, field);
    return shaded(glm::mix(palette_.white, palette_.black, black), p, 0.06f);
  }

  glm::vec4 muzzle(const glm::vec3& p) const {
    float nostril = 0.0f;
    for (float side : {-1.0f, 1.0f}) {
      const glm::vec3 centre(0.615f, 0.16f, 0.03f * side);
      nostril = std::max(nostril, glm::smoothstep(0.016f, 0.010f, glm::length(p - centre)));
    }
    return glm::mix(shaded(palette_.pink, p, 0.05f), palette_.nostril, nostril);
  }

  // Long hairs: streaks along the tail, a little lighter towards the tip of each hair.
  glm::vec4 tuft(const glm::vec3& p, float u) const {
    const float streak = fur_.at(glm::vec3(p.x * 220.0f, p.y * 12.0f, p.z * 220.0f));
    const float light = (1.4f + 0.4f * streak) * (0.85f + 0.3f * u);
    return glm::vec4(glm::vec3(palette_.tuft) * light, 1.0f);
  }

  // Fine, soft variation of tone, like short fur.
  glm::vec4 shaded(const glm::vec4& colour, const glm::vec3& p, float amount) const {
    const float tone = 1.0f + amount * fur_.fractal(p * 90.0f, 3);
    return glm::vec4(glm::vec3(colour) * tone, 1.0f);
  }

  GradientNoise spots_;
  GradientNoise fur_;
  Palette palette_;
};

// The first and one past the last texel a rect covers along one axis.
std::pair<int, int> texelSpan(float origin, float size, int texels) {
  return {static_cast<int>(std::lround(origin * texels)),
          static_cast<int>(std::lround((origin + size) * texels))};
}

// Every texel of the part's rect, its margin included, shows the surface point whose
// texture coordinates it holds, so spots continue across the seams between parts.
void paintPart(const CowPart& part, const HidePainter& painter, Image& image) {
  const AtlasRect uvs = uvRect(part.rect);
  const auto [x0, x1] = texelSpan(part.rect.origin.x, part.rect.size.x, image.width());
  const auto [y0, y1] = texelSpan(part.rect.origin.y, part.rect.size.y, image.height());
  for (int row = y0; row < y1; ++row) {
    for (int x = x0; x < x1; ++x) {
      const glm::vec2 uv((x + 0.5f) / image.width(), (row + 0.5f) / image.height());
      const glm::vec2 uAndV = tubeParameters(uvs, uv);
      const glm::vec3 p = tubePoint(part.tube, uAndV.x, uAndV.y);
      image.at(x, row) = painter.colour(part.material, p, uAndV.x);
    }
  }
}

}  // namespace

Image paintCowTexture(const std::vector<CowPart>& parts, int size) {
  Image image(size, size);
  const HidePainter painter;
  for (const CowPart& part : parts) paintPart(part, painter, image);
  return image;
}

}  // namespace hofwelt::datagen
