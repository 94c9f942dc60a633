#version 330 core
// Depth only: the shadow target has no colour buffer. Where the caster's alpha mask
// makes it transparent it casts no shadow, thinned by the same ordered dithering as
// "mask_shader.frag" uses in the scene, so a fading cow and her shadow fade alike.

in vec2 texCoord;

// The caster's mask, bound to unit 1 as in the scene pass; the game ties the sampler to
// it when the program links.
uniform sampler2D alphaMask;

float ditherThreshold(ivec2 pixel) {
  const float bayer[16] = float[](0.0, 8.0, 2.0, 10.0, 12.0, 4.0, 14.0, 6.0,
                                  3.0, 11.0, 1.0, 9.0, 15.0, 7.0, 13.0, 5.0);
  return (bayer[(pixel.y & 3) * 4 + (pixel.x & 3)] + 0.5) / 16.0;
}

void main() {
  if (texture(alphaMask, texCoord).a < ditherThreshold(ivec2(gl_FragCoord.xy))) discard;
}
