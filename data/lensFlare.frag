#version 330 core
// The final picture: the lit scene, the sun on top of it, and the light the lens
// scatters from the sun ("lensFlareLight.frag", already weighted by the two brightness
// values), scaled up from a quarter of the size. Drawn only where the sun or its
// scattered light can be; everywhere else the window holds a plain copy of the scene.

in vec2 texCoord;

// Both targets have the window's size, so each pixel reads its own texel unfiltered.
uniform sampler2D sceneTexture;
uniform sampler2D lightSourceTexture;
uniform sampler2D flareLightTexture;
// They go negative once the sun is far from the centre; with both at or below 0 the
// lens scatters nothing and the scattered light is not rendered, so it is not added.
uniform float brightnessHalo;
uniform float brightnessGhosts;

out vec4 fragColor;

void main() {
  ivec2 pixel = ivec2(gl_FragCoord.xy);
  float scattering = max(brightnessHalo, brightnessGhosts) > 0.0 ? 1.0 : 0.0;
  vec3 color = texelFetch(sceneTexture, pixel, 0).rgb +
               texelFetch(lightSourceTexture, pixel, 0).rgb +
               scattering * texture(flareLightTexture, texCoord).rgb;
  fragColor = vec4(min(color, vec3(1.0)), 1.0);
}
