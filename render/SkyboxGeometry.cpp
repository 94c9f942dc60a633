/*
 * Expands two constant tables into one flat float array, face by face and corner by corner, so
 * that face k fills vertices 4k to 4k + 3.
 */
#include "render/SkyboxGeometry.h"

#include <glm/glm.hpp>

#include <array>

namespace hofwelt {
namespace {

struct SkyboxFace {
  std::array<glm::vec3, kSkyboxVerticesPerFace> corners;  // strip order
  glm::vec3 inwardNormal;
};

// Each strip winds counterclockwise seen from inside, which GL by default takes as the front. In
// the first face the edges (0, -100, 0) and (-100, 0, 0) have a cross product along -z, its inward
// normal; swapping two corners would turn the face away.
const std::array<SkyboxFace, kSkyboxFaceCount> kFaces = {{
    {{{{50, 50, 50}, {50, -50, 50}, {-50, 50, 50}, {-50, -50, 50}}}, {0, 0, -1}},
    {{{{-50, 50, -50}, {-50, -50, -50}, {50, 50, -50}, {50, -50, -50}}}, {0, 0, 1}},
    {{{{-50, 50, 50}, {-50, -50, 50}, {-50, 50, -50}, {-50, -50, -50}}}, {1, 0, 0}},
    {{{{50, 50, -50}, {50, -50, -50}, {50, 50, 50}, {50, -50, 50}}}, {-1, 0, 0}},
    {{{{-50, 50, -50}, {50, 50, -50}, {-50, 50, 50}, {50, 50, 50}}}, {0, -1, 0}},
    {{{{50, -50, -50}, {-50, -50, -50}, {50, -50, 50}, {-50, -50, 50}}}, {0, 1, 0}},
}};

const std::array<glm::vec2, kSkyboxVerticesPerFace> kStripCoords = {
    {{0, 1}, {0, 0}, {1, 1}, {1, 0}}};

}  // namespace

std::vector<float> skyboxVertices() {
  std::vector<float> vertices;
  vertices.reserve(kSkyboxFaceCount * kSkyboxVerticesPerFace * kSkyboxFloatsPerVertex);
  for (const SkyboxFace& face : kFaces) {
    for (int corner = 0; corner < kSkyboxVerticesPerFace; ++corner) {
      const glm::vec3& position = face.corners[corner];
      const glm::vec2& coord = kStripCoords[corner];
      // The order must match the offsets in the header: position from float 0, coordinate from 3.
      vertices.insert(vertices.end(),
                      {position.x, position.y, position.z, coord.x, coord.y, face.inwardNormal.x,
                       face.inwardNormal.y, face.inwardNormal.z});
    }
  }
  return vertices;
}

}  // namespace hofwelt
