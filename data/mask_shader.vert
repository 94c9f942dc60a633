#version 330 core
// The lit scene: terrain and cow in world space, with what the fragment stage needs
// for lighting, the alpha mask and the shadow lookup.

in vec3 position;
in vec3 normal;
in vec2 uv;

uniform mat4 view_proj;
uniform mat4 model;
// "DepthBiasMVP" was built with a caster's model matrix; worldToShadowModel takes world
// positions into that caster's model space first.
uniform mat4 DepthBiasMVP;
uniform mat4 worldToShadowModel;
uniform float materialShininess;

out vec3 worldPosition;
out vec3 worldNormal;
out vec2 texCoord;
// Affine in the world position, so interpolating it is exact and no fragment has to
// multiply the two matrices.
out vec4 shadowCoord;
// The same for the whole draw; worked out per vertex so that no pixel pays for it.
flat out float specularExponent;

void main() {
  vec4 world = model * vec4(position, 1.0);
  worldPosition = world.xyz;
  // The scene's model matrices are rigid (rotation and translation only).
  worldNormal = mat3(model) * normal;
  texCoord = uv;
  specularExponent = exp2(1.0 + 10.0 * clamp(materialShininess, 0.0, 1.0));
  shadowCoord = DepthBiasMVP * (worldToShadowModel * world);
  gl_Position = view_proj * world;
}
