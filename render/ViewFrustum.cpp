/*
 * Derives the six clip planes from a matrix and tests boxes and spheres against them one plane at
 * a time.
 */
#include "render/ViewFrustum.h"

#include <algorithm>

namespace hofwelt {
namespace {

float distanceInside(const glm::vec4& plane, const glm::vec4& point) {
  return glm::dot(plane, point);
}

}  // namespace

ViewPlanes viewPlanes(const glm::mat4& viewProjection) {
  // glm indexes columns, so the transpose makes rows[i] the matrix's row i.
  const glm::mat4 rows = glm::transpose(viewProjection);
  ViewPlanes planes;
  for (int axis = 0; axis < 3; ++axis) {
    // A visible point has -w <= x <= w, so w + x and w - x are both non-negative inside; likewise
    // for y and z.
    planes[2 * axis] = rows[3] + rows[axis];
    planes[2 * axis + 1] = rows[3] - rows[axis];
  }
  // Without unit normals, sphereOutside could not compare a plane's value with a radius.
  for (glm::vec4& plane : planes) plane /= glm::length(glm::vec3(plane));
  return planes;
}

bool cornersInFrustum(const glm::mat4& viewProjection, const std::array<glm::vec4, 8>& corners) {
  const auto allBeyond = [&corners](const glm::vec4& plane) {
    return std::all_of(corners.begin(), corners.end(), [&plane](const glm::vec4& corner) {
      return distanceInside(plane, corner) < 0.0f;
    });
  };
  const ViewPlanes planes = viewPlanes(viewProjection);
  return std::none_of(planes.begin(), planes.end(), allBeyond);
}

bool sphereOutside(const ViewPlanes& planes, const glm::vec3& centre, float radius) {
  return std::any_of(planes.begin(), planes.end(), [&](const glm::vec4& plane) {
    return distanceInside(plane, glm::vec4(centre, 1.0f)) < -radius;
  });
}

}  // namespace hofwelt
