// Conversions between Bullet's and GLM's vectors, for the world's classes.
#pragma once

#include <LinearMath/btVector3.h>
#include <glm/glm.hpp>

namespace hofwelt {

inline glm::vec3 toGlm(const btVector3& vector) { return {vector.x(), vector.y(), vector.z()}; }

inline btVector3 toBullet(const glm::vec3& vector) { return {vector.x, vector.y, vector.z}; }

}  // namespace hofwelt
