#version 330 core
// Water particles: each instance's unit quad becomes a square of the particle's size that
// always faces the camera.

layout(location = 0) in vec3 quadCorner;
layout(location = 1) in vec4 positionAndSize;
layout(location = 2) in vec4 instanceColor;

uniform vec3 CameraRight_worldspace;
uniform vec3 CameraUp_worldspace;
uniform mat4 VP;

out vec2 uv;
out vec4 particleColor;

void main() {
  float size = positionAndSize.w;
  vec3 corner = positionAndSize.xyz + CameraRight_worldspace * quadCorner.x * size +
                CameraUp_worldspace * quadCorner.y * size;
  gl_Position = VP * vec4(corner, 1.0);
  uv = quadCorner.xy + vec2(0.5);
  particleColor = instanceColor;
}
