#version 330 core
// The face image, on texture unit 0.

in vec2 coord;

uniform sampler2D faceImage;

out vec4 fragColor;

void main() {
  fragColor = vec4(texture(faceImage, coord).rgb, 1.0);
}
