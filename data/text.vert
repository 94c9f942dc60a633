#version 330 core
// The corners of the glyph quads, placed in picture pixels from the lower-left corner.

in vec2 position;
in vec2 uv;
// x: the block's opacity; y: 0 for the outline drawn first, 1 for the letters over it.
in vec2 shade;

uniform vec2 pictureSize;

out vec2 glyphUv;
out vec2 glyphShade;

void main() {
  glyphUv = uv;
  glyphShade = shade;
  gl_Position = vec4(position / pictureSize * 2.0 - 1.0, 0.0, 1.0);
}
