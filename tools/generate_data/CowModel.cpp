/*
 * Builds the cow as lists of CowPart records, each joining a shape to a tessellation density, an
 * atlas rectangle and a material. Small factories shape single parts, and cowBodyParts and
 * cowTailParts place them in model space and hand out the rectangles. The same list then serves
 * twice: cowMesh turns it into triangles and paintCowTexture colours the matching texels, both
 * going through uvRect so that they agree. Body and tail each spread over a whole atlas, so the
 * two lists must not be painted into one image.
 */
#include "tools/generate_data/CowModel.h"

#include <utility>

namespace hofwelt::datagen {
namespace {

// Tubes take as their up vector a direction roughly across the spine: kUp for the barrel, which
// runs along x, kForward for the legs, which run down, and kSideways for the tail, which turns
// from backwards to downwards while its z stays constant.
constexpr glm::vec3 kForward{1.0f, 0.0f, 0.0f};
constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};
constexpr glm::vec3 kSideways{0.0f, 0.0f, 1.0f};

// A spine point with a round cross-section.
SpinePoint round(float x, float y, float z, float radius) {
  return {{x, y, z}, radius, radius, radius};
}

Tube tube(std::vector<SpinePoint> spine, const glm::vec3& up, float startRoundness,
          float endRoundness) {
  Tube result;
  result.spine = std::move(spine);
  result.up = up;
  result.startRoundness = startRoundness;
  result.endRoundness = endRoundness;
  return result;
}

// Cell (column, row) of a grid of `columns` x `rows` cells laid over `area`.
AtlasRect cell(const AtlasRect& area, int columns, int rows, int column, int row) {
  // For cell(kLegArea, 4, 1, 2, 0) the size is (0.25, 0.2) and the origin (0.5, 0.1): the third of
  // four leg cells.
  const glm::vec2 size = area.size / glm::vec2(columns, rows);
  return {area.origin + size * glm::vec2(column, row), size};
}

// The cow's atlas: the barrel takes the top half, neck and head the band below it, the
// legs the next band, and the small parts share the bottom strip.
constexpr AtlasRect kBarrelArea{{0.0f, 0.5f}, {1.0f, 0.5f}};
constexpr AtlasRect kNeckHeadArea{{0.0f, 0.3f}, {1.0f, 0.2f}};
constexpr AtlasRect kLegArea{{0.0f, 0.1f}, {1.0f, 0.2f}};
constexpr AtlasRect kSmallPartArea{{0.0f, 0.0f}, {1.0f, 0.1f}};
// Muzzle, udder, two ears, two horns, two eyes and four teats. The count sets the cell width, 1/12
// of the atlas, so raising it narrows the cell of every small part.
constexpr int kSmallParts = 12;

AtlasRect smallPartCell(int index) { return cell(kSmallPartArea, kSmallParts, 1, index, 0); }

Tube barrel() {
  Tube body = tube({{{-0.60f, 0.25f, 0.0f}, 0.105f, 0.17f, 0.15f},
                    {{-0.50f, 0.23f, 0.0f}, 0.125f, 0.25f, 0.20f},
                    {{-0.25f, 0.19f, 0.0f}, 0.155f, 0.30f, 0.225f},
                    {{0.05f, 0.185f, 0.0f}, 0.16f, 0.30f, 0.225f},
                    {{0.25f, 0.20f, 0.0f}, 0.15f, 0.27f, 0.20f},
                    {{0.37f, 0.21f, 0.0f}, 0.11f, 0.20f, 0.15f}},
                   kUp, 0.3f, 0.55f);
  body.squareness = 2.4f;
  return body;
}

// The neck starts at x = 0.24, well inside the barrel, whose spine runs on to x = 0.37, so the two
// overlap instead of meeting at an edge.
Tube neck() {
  return tube({{{0.24f, 0.20f, 0.0f}, 0.12f, 0.16f, 0.125f},
               {{0.36f, 0.25f, 0.0f}, 0.10f, 0.13f, 0.10f},
               {{0.45f, 0.31f, 0.0f}, 0.08f, 0.09f, 0.085f}},
              kUp, 0.6f, 0.6f);
}

// The face looks forward and down; `above` is the face's front, `below` the jaw.
Tube head() {
  // The spine first runs along (0.08, -0.10), and the up vector (1, 0.6, 0) is nearly
  // perpendicular to that; kUp would lean far into the spine.
  return tube({{{0.41f, 0.37f, 0.0f}, 0.055f, 0.06f, 0.08f},
               {{0.49f, 0.27f, 0.0f}, 0.05f, 0.065f, 0.07f},
               {{0.565f, 0.16f, 0.0f}, 0.045f, 0.05f, 0.06f}},
              glm::vec3(1.0f, 0.6f, 0.0f), 0.7f, 0.6f);
}

// The foot must end at y = -0.5, where the model's hooves stand. HidePainter colours Hide below y
// = -0.455 as hoof, so the last two spine points are tied to that limit.
Tube frontLeg(float z) {
  return tube({{{0.25f, 0.05f, z}, 0.075f, 0.075f, 0.065f},
               {{0.245f, -0.20f, z}, 0.048f, 0.05f, 0.045f},
               {{0.245f, -0.40f, z}, 0.036f, 0.036f, 0.034f},
               {{0.245f, -0.46f, z}, 0.04f, 0.04f, 0.038f},
               {{0.245f, -0.50f, z}, 0.043f, 0.043f, 0.04f}},
              kForward, 1.0f, 0.15f);
}

// The hind leg bends backwards at the hock.
Tube hindLeg(float z) {
  return tube({{{-0.43f, 0.08f, z}, 0.10f, 0.10f, 0.08f},
               {{-0.42f, -0.12f, z}, 0.08f, 0.085f, 0.065f},
               {{-0.47f, -0.27f, z}, 0.04f, 0.05f, 0.04f},
               {{-0.445f, -0.42f, z}, 0.035f, 0.035f, 0.034f},
               {{-0.44f, -0.46f, z}, 0.04f, 0.04f, 0.038f},
               {{-0.44f, -0.50f, z}, 0.043f, 0.043f, 0.04f}},
              kForward, 1.0f, 0.15f);
}

// Here and in horn and eye, side is 1 or -1 and flips z alone, which makes each pair mirror images
// across the plane z = 0.
Tube ear(float side) {
  return ellipsoid({0.425f, 0.325f, 0.12f * side}, {0.0f, -0.25f, side}, 0.07f, kForward, 0.014f,
                   0.04f);
}

Tube horn(float side) {
  return tube({round(0.415f, 0.38f, 0.04f * side, 0.02f), round(0.42f, 0.41f, 0.08f * side, 0.015f),
               round(0.43f, 0.45f, 0.10f * side, 0.007f)},
              kForward, 1.0f, 0.8f);
}

Tube eye(float side) {
  return ellipsoid({0.462f, 0.305f, 0.07f * side}, kForward, 0.019f, kUp, 0.019f, 0.019f);
}

Tube teat(float x, float z) {
  return tube({round(x, -0.15f, z, 0.013f), round(x, -0.225f, z, 0.01f)}, kForward, 1.0f, 0.8f);
}

}  // namespace

std::vector<CowPart> cowBodyParts() {
  // Rectangles must not overlap, because parts are painted in list order and a later one would
  // overwrite the earlier. The muzzle's place is also tied to the nostril centres, which
  // HidePainter keeps as fixed model-space points.
  std::vector<CowPart> parts = {
      {barrel(), 24, 48, kBarrelArea, CowMaterial::Hide},
      {neck(), 10, 16, cell(kNeckHeadArea, 2, 1, 0, 0), CowMaterial::Hide},
      {head(), 12, 16, cell(kNeckHeadArea, 2, 1, 1, 0), CowMaterial::Hide},
      {frontLeg(0.125f), 14, 12, cell(kLegArea, 4, 1, 0, 0), CowMaterial::Hide},
      {frontLeg(-0.125f), 14, 12, cell(kLegArea, 4, 1, 1, 0), CowMaterial::Hide},
      {hindLeg(0.13f), 14, 12, cell(kLegArea, 4, 1, 2, 0), CowMaterial::Hide},
      {hindLeg(-0.13f), 14, 12, cell(kLegArea, 4, 1, 3, 0), CowMaterial::Hide},
      {ellipsoid({0.575f, 0.145f, 0.0f}, kForward, 0.05f, kUp, 0.055f, 0.068f), 10, 14,
       smallPartCell(0), CowMaterial::Muzzle},
      {ellipsoid({-0.25f, -0.10f, 0.0f}, kForward, 0.10f, kUp, 0.075f, 0.085f), 10, 14,
       smallPartCell(1), CowMaterial::Udder},
      {ear(1.0f), 8, 12, smallPartCell(2), CowMaterial::Hide},
      {ear(-1.0f), 8, 12, smallPartCell(3), CowMaterial::Hide},
      {horn(1.0f), 6, 8, smallPartCell(4), CowMaterial::Horn},
      {horn(-1.0f), 6, 8, smallPartCell(5), CowMaterial::Horn},
      {eye(1.0f), 6, 8, smallPartCell(6), CowMaterial::Eye},
      {eye(-1.0f), 6, 8, smallPartCell(7), CowMaterial::Eye},
  };
  // Cells 0 to 7 are taken above; the two by two teats use 8 to 11 and so fill the strip. An index
  // of 12 would start at s = 1, outside the atlas.
  int nextCell = 8;
  for (float x : {-0.295f, -0.205f}) {
    for (float z : {-0.04f, 0.04f}) {
      parts.push_back({teat(x, z), 4, 6, smallPartCell(nextCell++), CowMaterial::Udder});
    }
  }
  return parts;
}

std::vector<CowPart> cowTailParts() {
  // Only z follows kTailRoot. The x and y values below are plain numbers that begin close to the
  // root, so moving the root means moving them as well.
  const float z = kTailRoot.z;
  const Tube switchOfTail = tube({round(-0.555f, 0.332f, z, 0.022f), round(-0.60f, 0.31f, z, 0.02f),
                                  round(-0.625f, 0.17f, z, 0.016f), round(-0.628f, 0.0f, z, 0.013f),
                                  round(-0.626f, -0.13f, z, 0.012f)},
                                 kSideways, 1.0f, 1.0f);
  // The tuft begins at y = -0.10, above the tail's end at -0.13, so it encloses the tip and leaves
  // no gap.
  const Tube tuft = tube({round(-0.626f, -0.10f, z, 0.02f), round(-0.627f, -0.18f, z, 0.04f),
                          round(-0.626f, -0.27f, z, 0.03f), round(-0.625f, -0.31f, z, 0.012f)},
                         kSideways, 1.0f, 0.7f);
  return {{switchOfTail, 24, 10, {{0.0f, 0.0f}, {0.5f, 1.0f}}, CowMaterial::Hide},
          {tuft, 16, 14, {{0.5f, 0.0f}, {0.5f, 1.0f}}, CowMaterial::Tuft}};
}

AtlasRect uvRect(const AtlasRect& painted) {
  // The margin is in atlas units, not a share of the rectangle: a small cell shrinks from 0.083 by
  // 0.1 to about 0.067 by 0.084. A rectangle must be more than 0.016 wide and high to keep a
  // positive size.
  const glm::vec2 margin(0.008f);
  return {painted.origin + margin, painted.size - 2.0f * margin};
}

TriangleMesh cowMesh(const std::vector<CowPart>& parts) {
  TriangleMesh mesh;
  for (const CowPart& part : parts) {
    // The mesh must use the same shrunk rectangle as paintPart, or the spots would shift against
    // the surface.
    mesh.append(tessellate(part.tube, part.rings, part.segments, uvRect(part.rect)));
  }
  return mesh;
}

}  // namespace hofwelt::datagen
