#version 330 core
// One point light (the sun) with ambient, diffuse and specular terms, soft shadows
// from the sun's depth map, holes and fading from the mesh's alpha mask, and a haze
// that blends distant ground into the sky.

in vec3 worldPosition;
in vec3 worldNormal;
in vec2 texCoord;
in vec4 shadowCoord;
flat in float specularExponent;

uniform vec3 cameraPosition;
uniform struct Light {
  vec3 position;
  vec3 intensities;
  float ambientCoefficient;
  float attenuation;
} light;
uniform float materialShininess;
uniform vec3 materialSpecularColor;

uniform sampler2D color_texture;
// The renderer binds the mask to unit 1 and the depth map to unit 2; the game ties these
// samplers to them when the program links.
uniform sampler2D alphaMask;
uniform sampler2DShadow shadowMap;

out vec4 fragColor;

// Lighting is done in linear light with a gamma of 2, so that decoding is a square and
// encoding a square root: powers of 2.2 would cost a dozen transcendental functions per
// pixel on a software renderer, and the difference does not show.
// The sun stands some 60 units away, where its attenuation alone would leave the meadow
// in dusk light.
const float kExposure = 2.04;
// The sun's map spans a box of edge 200, so a shadow texel covers about a quarter unit.
// Surfaces that write their own depth would shadow themselves across a texel; comparing
// against a depth a little nearer the sun, more so on surfaces slanted to the light,
// avoids that without moving any shadow sideways.
const float kShadowDepthRange = 200.0;
const float kShadowTexelWidth = 0.25;
const float kMinimumShadowBias = 0.02;
const float kMaximumSlope = 2.0;
const vec3 kHazeColor = vec3(0.72, 0.80, 0.90);
const float kHazeStart = 35.0;
const float kHazeEnd = 100.0;
const float kHazeStrength = 0.65;

// Ordered dithering turns a partly transparent mask into a pattern of discarded
// fragments, since the scene pass draws without blending.
float ditherThreshold(ivec2 pixel) {
  const float bayer[16] = float[](0.0, 8.0, 2.0, 10.0, 12.0, 4.0, 14.0, 6.0,
                                  3.0, 11.0, 1.0, 9.0, 15.0, 7.0, 13.0, 5.0);
  return (bayer[(pixel.y & 3) * 4 + (pixel.x & 3)] + 0.5) / 16.0;
}

float shadowVisibility(vec3 normal, vec3 toLight) {
  float facing = clamp(dot(normal, toLight), 1e-3, 1.0);
  float slope = min(sqrt(1.0 - facing * facing) / facing, kMaximumSlope);
  float bias = (kMinimumShadowBias + kShadowTexelWidth * slope) / kShadowDepthRange;
  vec3 coord = shadowCoord.xyz / shadowCoord.w;
  if (any(lessThan(coord, vec3(0.0))) || any(greaterThan(coord, vec3(1.0)))) return 1.0;
  // One tap: the map compares the four nearest texels and filters the results linearly,
  // which softens the edge over a texel (a quarter unit) at a fraction of the cost of
  // averaging several taps.
  return texture(shadowMap, vec3(coord.xy, coord.z - bias));
}

// Shininess runs from 0 (matte, no highlight) to 1 (a small, strong highlight).
vec3 specularTerm(vec3 normal, vec3 toLight, vec3 toCamera) {
  float gloss = clamp(materialShininess, 0.0, 1.0);
  if (gloss <= 0.0 || dot(normal, toLight) <= 0.0) return vec3(0.0);
  float highlight = pow(max(dot(normal, normalize(toLight + toCamera)), 0.0), specularExponent);
  return gloss * highlight * materialSpecularColor;
}

void main() {
  if (texture(alphaMask, texCoord).a < ditherThreshold(ivec2(gl_FragCoord.xy))) discard;

  vec3 texel = texture(color_texture, texCoord).rgb;
  vec3 surface = texel * texel;
  vec3 normal = normalize(worldNormal);
  vec3 toLight = light.position - worldPosition;
  float lightDistance = length(toLight);
  toLight /= lightDistance;
  vec3 toCamera = normalize(cameraPosition - worldPosition);

  vec3 ambient = light.ambientCoefficient * surface * light.intensities;
  vec3 diffuse = max(dot(normal, toLight), 0.0) * surface * light.intensities;
  vec3 specular = specularTerm(normal, toLight, toCamera) * light.intensities;
  float attenuation = 1.0 / (1.0 + light.attenuation * lightDistance * lightDistance);
  float visibility = shadowVisibility(normal, toLight);
  vec3 linearColor = ambient + attenuation * visibility * (diffuse + specular);

  vec3 color = sqrt(kExposure * linearColor);
  float haze = kHazeStrength *
               smoothstep(kHazeStart, kHazeEnd, distance(cameraPosition, worldPosition));
  fragColor = vec4(mix(color, kHazeColor, haze), 1.0);
}
