// Bounding-box corners for the frustum test of the cow and the terrain.
#include "world/BoxCorners.h"

#include <btBulletDynamicsCommon.h>

#include "world/BulletMath.h"

namespace hofwelt {

std::array<glm::vec4, 8> boxCorners(const glm::vec3& minimum, const glm::vec3& maximum) {
  std::array<glm::vec4, 8> corners{};
  for (int corner = 0; corner < 8; ++corner) {
    // The bits of the index pick the sides: corner 5 is binary 101, so maximum x, minimum y and
    // maximum z.
    corners[corner] =
        glm::vec4((corner & 4) ? maximum.x : minimum.x, (corner & 2) ? maximum.y : minimum.y,
                  (corner & 1) ? maximum.z : minimum.z, 1.0f);
  }
  return corners;
}

std::array<glm::vec4, 8> boundingBoxCorners(const btRigidBody& body) {
  btVector3 minimum;
  btVector3 maximum;
  // Bullet fits this box around the shape in its current transform, so a turned body gets a larger
  // box than an upright one.
  body.getAabb(minimum, maximum);
  return boxCorners(toGlm(minimum), toGlm(maximum));
}

}  // namespace hofwelt
