#version 330 core
// The sun, alone in the light-source target.

in vec3 position;
in vec2 uv;

uniform mat4 view_proj;
uniform mat4 model;

out vec2 texCoord;

void main() {
  texCoord = uv;
  gl_Position = view_proj * model * vec4(position, 1.0);
}
