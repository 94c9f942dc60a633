/*
 * Builds the light's matrices with glm, whose products apply the rightmost factor first.
 */
#include "render/ShadowMatrices.h"

#include <glm/gtc/matrix_transform.hpp>

namespace hofwelt {

glm::mat4 shadowBiasMatrix() {
  // glm takes columns, so the last line written is the translation: x = -1 gives -0.5 + 0.5 = 0.
  return glm::mat4(0.5f, 0.0f, 0.0f, 0.0f,  //
                   0.0f, 0.5f, 0.0f, 0.0f,  //
                   0.0f, 0.0f, 0.5f, 0.0f,  //
                   0.5f, 0.5f, 0.5f, 1.0f);
}

glm::mat4 lightViewProjection(const glm::vec3& lightPosition) {
  const glm::mat4 projection = glm::ortho(-100.0f, 100.0f, -100.0f, 100.0f, -100.0f, 100.0f);
  const glm::mat4 view = glm::lookAt(lightPosition, glm::vec3(0.0f), glm::vec3(0.0f, 1.0f, 0.0f));
  return projection * view;
}

glm::mat4 worldToShadowModel(const glm::mat4& depthBiasMVP, const glm::vec3& lightPosition) {
  // The inverse cancels depthBiasMVP, which must therefore be invertible.
  return glm::inverse(depthBiasMVP) * shadowBiasMatrix() * lightViewProjection(lightPosition);
}

}  // namespace hofwelt
