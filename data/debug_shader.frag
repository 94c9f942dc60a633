#version 330 core
// One colour for all debug lines, chosen to stand out against grass and sky.

out vec4 fragColor;

void main() {
  fragColor = vec4(1.0, 0.2, 0.8, 1.0);
}
