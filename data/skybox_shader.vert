#version 330 core
// The sky cube, drawn as directions (w = 0): it keeps centred on the camera however far
// the farmer walks, and is pushed just in front of the far plane so it is never clipped
// yet still passes the depth test against a cleared depth buffer.

in vec3 inPosition;
in vec2 inCoord;

uniform mat4 view_proj;

out vec2 coord;

const float kFarDepth = 0.99999;

void main() {
  coord = inCoord;
  vec4 clip = view_proj * vec4(inPosition, 0.0);
  gl_Position = vec4(clip.xy, clip.w * kFarDepth, clip.w);
}
