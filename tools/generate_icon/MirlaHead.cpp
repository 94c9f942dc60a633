/*
 * Paints a cow's head from overlapping shapes, each a function giving a point's signed distance to
 * its edge. Small builders make ellipses and strokes, and combinators join, grow or clip them into
 * new shapes. The head is a list of coloured layers ordered from back to front. For every texel
 * the painter walks that list, turns distance into edge coverage and blends the layer over what
 * lies beneath, starting from full transparency.
 */
#include "tools/generate_icon/MirlaHead.h"

#include <algorithm>
#include <functional>
#include <vector>

namespace hofwelt::datagen {
namespace {

// Signed distance to a shape in picture units (0 .. 1 across): negative inside.
using Shape = std::function<float(glm::vec2)>;

struct Layer {
  Shape shape;
  glm::vec4 colour;
};

Shape ellipse(glm::vec2 centre, glm::vec2 radii) {
  return [=](glm::vec2 p) {
    // Scaled circle distance: close enough to the true distance for edges a pixel wide.
    const glm::vec2 q = (p - centre) / radii;
    return (glm::length(q) - 1.0f) * std::min(radii.x, radii.y);
  };
}

// A stroke from root to tip that thins out towards the tip, as a horn does.
Shape taperedStroke(glm::vec2 root, glm::vec2 tip, float rootRadius, float tipRadius) {
  // Clamping h to the segment rounds both ends, and the radius follows h: halfway along a horn it
  // is 0.035. Root and tip must differ, or the division is by zero.
  return [=](glm::vec2 p) {
    const glm::vec2 along = tip - root;
    const float h = glm::clamp(glm::dot(p - root, along) / glm::dot(along, along), 0.0f, 1.0f);
    return glm::length(p - root - along * h) - glm::mix(rootRadius, tipRadius, h);
  };
}

// The nearest shape wins, so overlaps merge without an inner edge; an empty list counts as outside
// everywhere.
Shape united(std::vector<Shape> shapes) {
  return [shapes](glm::vec2 p) {
    float d = 1e9f;
    for (const Shape& shape : shapes) d = std::min(d, shape(p));
    return d;
  };
}

Shape grown(Shape shape, float by) {
  return [shape, by](glm::vec2 p) { return shape(p) - by; };
}

// A spot is only seen where it lies on the face.
Shape within(Shape shape, Shape bounds) {
  return [shape, bounds](glm::vec2 p) { return std::max(shape(p), bounds(p)); };
}

// Colours are not premultiplied, hence the division by the resulting alpha; the early return keeps
// it from dividing by zero.
glm::vec4 over(const glm::vec4& top, const glm::vec4& below) {
  const float alpha = top.a + below.a * (1.0f - top.a);
  if (alpha <= 0.0f) return glm::vec4(0.0f);
  const glm::vec3 colour =
      (glm::vec3(top) * top.a + glm::vec3(below) * below.a * (1.0f - top.a)) / alpha;
  return glm::vec4(colour, alpha);
}

std::vector<Layer> headLayers(float outline) {
  const glm::vec4 ink = rgb255(40, 32, 28);
  const glm::vec4 white = rgb255(240, 236, 226);
  const glm::vec4 black = rgb255(30, 26, 25);
  const glm::vec4 pink = rgb255(232, 156, 156);
  const glm::vec4 nostril = rgb255(110, 56, 58);
  const glm::vec4 horn = rgb255(232, 220, 184);

  const Shape face =
      united({ellipse({0.5f, 0.56f}, {0.27f, 0.3f}), ellipse({0.5f, 0.36f}, {0.22f, 0.22f})});
  const Shape ears =
      united({ellipse({0.19f, 0.66f}, {0.14f, 0.075f}), ellipse({0.81f, 0.66f}, {0.14f, 0.075f})});
  const Shape innerEars =
      united({ellipse({0.18f, 0.66f}, {0.09f, 0.04f}), ellipse({0.82f, 0.66f}, {0.09f, 0.04f})});
  const Shape horns = united({taperedStroke({0.36f, 0.8f}, {0.2f, 0.95f}, 0.05f, 0.02f),
                              taperedStroke({0.64f, 0.8f}, {0.8f, 0.95f}, 0.05f, 0.02f)});
  // At height 0.8 the face ends near x = 0.66 while the second spot reaches 0.82, so the clip
  // matters.
  const Shape spots = within(
      united({ellipse({0.36f, 0.66f}, {0.14f, 0.16f}), ellipse({0.7f, 0.8f}, {0.12f, 0.08f})}),
      face);
  const Shape muzzle = ellipse({0.5f, 0.26f}, {0.21f, 0.14f});
  const Shape nostrils =
      united({ellipse({0.42f, 0.25f}, {0.03f, 0.045f}), ellipse({0.58f, 0.25f}, {0.03f, 0.045f})});
  const Shape eyes =
      united({ellipse({0.37f, 0.56f}, {0.04f, 0.05f}), ellipse({0.63f, 0.56f}, {0.04f, 0.05f})});
  const Shape shine = united(
      {ellipse({0.385f, 0.575f}, {0.012f, 0.014f}), ellipse({0.645f, 0.575f}, {0.012f, 0.014f})});
  const Shape silhouette = united({face, ears, horns, muzzle});

  // Order decides what shows: the grown silhouette leaves just a rim of ink, and the face hides
  // the horns' roots.
  return {{grown(silhouette, outline), ink},
          {horns, horn},
          {ears, white},
          {innerEars, pink},
          {face, white},
          {spots, black},
          {grown(eyes, outline * 0.5f), white},
          {eyes, black},
          {shine, white},
          {muzzle, pink},
          {nostrils, nostril}};
}

}  // namespace

Image paintMirlaHead(int size) {
  // One pixel in picture units: 0.0625 at size 16, which then sets the outline; from size 72 up
  // 0.014 is larger.
  const float pixel = 1.0f / size;
  // The outline keeps the head apart from any desktop, one pixel wide at the least.
  const std::vector<Layer> layers = headLayers(std::max(pixel, 0.014f));
  Image image(size, size);
  image.paint([&layers, pixel](float s, float t) {
    const glm::vec2 p(s, t);
    glm::vec4 colour(0.0f);
    for (const Layer& layer : layers) {
      // An edge through the texel's point gives 0.5; half a pixel inside gives 1, half a pixel
      // outside 0.
      const float coverage = glm::clamp(0.5f - layer.shape(p) / pixel, 0.0f, 1.0f);
      colour = over(glm::vec4(glm::vec3(layer.colour), coverage), colour);
    }
    return colour;
  });
  return image;
}

}  // namespace hofwelt::datagen
