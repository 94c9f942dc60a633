#version 330 core
// The final picture: the lit scene, the sun on top of it, and the light the lens
// scatters from the sun ("lensFlareLight.frag"), scaled up from a quarter of the size.
// The two brightness values fade the halo and the ghosts as the sun leaves the centre
// of the view.

in vec2 texCoord;

uniform sampler2D sceneTexture;
uniform sampler2D lightSourceTexture;
uniform sampler2D haloTexture;
uniform sampler2D ghostTexture;
uniform float brightnessHalo;
uniform float brightnessGhosts;

out vec4 fragColor;

void main() {
  // The brightness values go negative once the sun is far from the centre.
  float haloWeight = max(brightnessHalo, 0.0);
  float ghostWeight = max(brightnessGhosts, 0.0);
  vec3 color = texture(sceneTexture, texCoord).rgb + texture(lightSourceTexture, texCoord).rgb +
               haloWeight * texture(haloTexture, texCoord).rgb +
               ghostWeight * texture(ghostTexture, texCoord).rgb;
  fragColor = vec4(min(color, vec3(1.0)), 1.0);
}
