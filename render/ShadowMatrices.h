// The matrices of the sun's shadow map as plain functions: the light's fixed
// orthographic view, the clip-to-texture bias, and how the scene program reaches the
// map from world space.
#pragma once

#include <glm/glm.hpp>

namespace hofwelt {

// Maps clip coordinates -1..1 to texture coordinates 0..1 in x, y and depth.
glm::mat4 shadowBiasMatrix();

// A box of edge 200 centred on the light, looking from the light towards the world origin.
glm::mat4 lightViewProjection(const glm::vec3& lightPosition);

// "DepthBiasMVP" carries the model matrix of the caster last drawn in the previous pass
// (none in the first frame), while the scene program works from world positions. This
// matrix takes a world position into the space that `depthBiasMVP` expects, so that
// depthBiasMVP x result x world = bias x light view-projection x world in every frame.
glm::mat4 worldToShadowModel(const glm::mat4& depthBiasMVP, const glm::vec3& lightPosition);

}  // namespace hofwelt
