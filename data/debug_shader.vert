#version 330 core
// Physics debug lines in world space.

in vec3 position;

uniform mat4 view_proj;

void main() {
  gl_Position = view_proj * vec4(position, 1.0);
}
