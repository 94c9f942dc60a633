#version 330 core
// The light a camera lens scatters from the sun: a soft glare around it, a halo ring and
// ghost images mirrored through the screen centre. Drawn at a quarter of the window's
// size and weighted by the brightness of the halo and of the ghosts; the composition in
// "lensFlare.frag" scales it up.

in vec2 texCoord;

uniform sampler2D lightSourceTexture;
uniform sampler2D chromaticDistortionTexture;
// Never negative: the renderer clamps them.
uniform float haloWeight;
uniform float ghostWeight;

out vec4 flareColor;

const vec2 kCentre = vec2(0.5);
const int kGhostCount = 5;
// The lens's geometry comes from the program, which also works out where on screen it
// can scatter light at all. Negative scales mirror a ghost to the far side of the centre;
// a scale below 1 makes the ghost larger than the sun, above 1 smaller.
uniform float ghostScales[kGhostCount];
uniform float haloRadius;
uniform float glareRadii[2];
const float kGhostStrengths[kGhostCount] = float[](0.10, 0.22, 0.30, 0.45, 0.18);
const float kHaloStrength = 0.35;
const int kGlareTaps = 12;
const float kGlareStrength = 0.06;

vec3 lightAt(vec2 uv) {
  if (any(lessThan(uv, vec2(0.0))) || any(greaterThan(uv, vec2(1.0)))) return vec3(0.0);
  return texture(lightSourceTexture, uv).rgb;
}

// Coloured fringes: lens colour picked by the distance from the screen centre.
vec3 lensTint(vec2 uv) {
  float ramp = clamp(length(uv - kCentre) * 1.4, 0.0, 1.0);
  return texture(chromaticDistortionTexture, vec2(ramp, 0.5)).rgb;
}

vec3 ghosts() {
  vec3 sum = vec3(0.0);
  for (int i = 0; i < kGhostCount; ++i) {
    vec2 source = kCentre + (texCoord - kCentre) * ghostScales[i];
    sum += lightAt(source) * kGhostStrengths[i];
  }
  return sum * lensTint(texCoord);
}

// A ring around the centre, lit on the side where the sun is.
vec3 halo() {
  vec2 towardCentre = kCentre - texCoord;
  float fromCentre = length(towardCentre);
  if (fromCentre < 1e-4) return vec3(0.0);
  vec2 source = texCoord + towardCentre / fromCentre * haloRadius;
  return lightAt(source) * kHaloStrength * lensTint(source);
}

// Light scattered around the sun itself.
vec3 glare() {
  vec3 sum = vec3(0.0);
  for (int ring = 0; ring < 2; ++ring) {
    for (int i = 0; i < kGlareTaps; ++i) {
      float angle = 6.2831853 * (float(i) + 0.5 * float(ring)) / float(kGlareTaps);
      sum += lightAt(texCoord + glareRadii[ring] * vec2(cos(angle), sin(angle)));
    }
  }
  return sum * kGlareStrength;
}

void main() {
  flareColor = vec4(haloWeight * (halo() + glare()) + ghostWeight * ghosts(), 1.0);
}
