#version 330 core
// Unlit and bright: the flare treats every lit texel of this target as light.

in vec2 texCoord;

uniform sampler2D material_texture;

out vec4 fragColor;

const vec3 kSunTint = vec3(1.0, 0.96, 0.86);

void main() {
  fragColor = vec4(texture(material_texture, texCoord).rgb * kSunTint, 1.0);
}
