#version 330 core
// A full-screen quad; uv (0, 0) is the lower-left corner of the window.

in vec3 position;
in vec2 uv;

out vec2 texCoord;

void main() {
  texCoord = uv;
  gl_Position = vec4(position, 1.0);
}
