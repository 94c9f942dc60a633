#version 330 core
// Water particles: the droplet image in the particle's colour, tinted towards a cool
// blue-white and rounded off so that a square billboard reads as a drop.

in vec2 uv;
in vec4 particleColor;

uniform sampler2D myTextureSampler;

out vec4 color;

const vec3 waterTint = vec3(0.80, 0.90, 1.0);

void main() {
  float droplet = 1.0 - smoothstep(0.3, 0.5, distance(uv, vec2(0.5)));
  // Without blending the alpha is ignored, so the corners are cut away here as well.
  if (droplet <= 0.0) discard;
  vec4 image = texture(myTextureSampler, uv);
  // Filtering mixes the black of the image's transparent border into its edge texels;
  // dividing by their coverage takes that dark fringe out again.
  vec3 water = image.a > 0.0 ? image.rgb / image.a : vec3(0.0);
  color = vec4(water * waterTint, image.a * droplet) * particleColor;
}
