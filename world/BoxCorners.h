// The eight corners of an axis-aligned box, as the renderer's frustum test reads them.
#pragma once

#include <array>

#include <glm/glm.hpp>

class btRigidBody;

namespace hofwelt {

// Corner 4·X + 2·Y + Z, where X, Y and Z are 0 for the minimum and 1 for the maximum
// of their axis; w is 1.
std::array<glm::vec4, 8> boxCorners(const glm::vec3& minimum, const glm::vec3& maximum);

// The corners of the body's current world-space bounding box.
std::array<glm::vec4, 8> boundingBoxCorners(const btRigidBody& body);

}  // namespace hofwelt
