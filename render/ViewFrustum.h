// The view volume of a view-projection matrix and what lies wholly outside it: the boxes
// of the cow and the meadow, and the billboards of the water's droplets.
#pragma once

#include <glm/glm.hpp>

#include <array>

namespace hofwelt {

// The six planes of a view volume, each scaled to a unit normal pointing inwards, so
// that a plane's value at a point is its distance inside.
using ViewPlanes = std::array<glm::vec4, 6>;

ViewPlanes viewPlanes(const glm::mat4& viewProjection);

// False only when all eight corners lie beyond the same plane of `viewProjection`'s
// view volume; a box whose corners lie beyond different planes counts as visible.
bool cornersInFrustum(const glm::mat4& viewProjection, const std::array<glm::vec4, 8>& corners);

// Whether the sphere of `radius` around `centre` lies wholly beyond one of the planes.
bool sphereOutside(const ViewPlanes& planes, const glm::vec3& centre, float radius);

}  // namespace hofwelt
