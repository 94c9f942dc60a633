#version 330 core
// The words on the picture: warm white letters over a soft dark blue outline, so that
// they read on sky, sun and meadow alike. The atlas holds each glyph's coverage in alpha,
// with room round it for the outline. The outline is the coverage spread by two pixels
// of the picture, fading out to three, whatever size the glyph is drawn at. Minified
// words read a slightly sharper mipmap level than the driver would pick, and their
// coverage is steepened, so that thin strokes stay solid and their edges crisp.

in vec2 glyphUv;
in vec2 glyphShade;

uniform sampler2D glyphs;

out vec4 fragColor;

const vec3 letterColour = vec3(1.0, 0.96, 0.86);
const vec3 outlineColour = vec3(0.02, 0.04, 0.18);
const float outlineOpacity = 0.8;
const float sharpening = -0.5;  // mipmap levels
const vec2 directions[8] = vec2[8](vec2(1.0, 0.0), vec2(0.7071, 0.7071), vec2(0.0, 1.0),
                                   vec2(-0.7071, 0.7071), vec2(-1.0, 0.0),
                                   vec2(-0.7071, -0.7071), vec2(0.0, -1.0),
                                   vec2(0.7071, -0.7071));

void main() {
  // Atlas texels per picture pixel, along each axis of the quad.
  vec2 pixel = fwidth(glyphUv);
  float letter = smoothstep(0.15, 0.65, texture(glyphs, glyphUv, sharpening).a);
  float spread = letter;
  for (int k = 0; k < 8; ++k) {
    spread = max(spread, texture(glyphs, glyphUv + directions[k] * pixel * 1.0).a);
    spread = max(spread, texture(glyphs, glyphUv + directions[k] * pixel * 2.0).a);
    spread = max(spread, 0.5 * texture(glyphs, glyphUv + directions[k] * pixel * 3.0).a);
  }
  spread = min(1.0, 1.5 * spread);
  float opacity = glyphShade.x;
  vec4 outline = vec4(outlineColour, outlineOpacity * spread);
  fragColor = mix(outline, vec4(letterColour, letter), glyphShade.y) * vec4(1.0, 1.0, 1.0, opacity);
}
