#version 330 core
// A shadow caster's depth as seen from the sun, with its mask coordinates.

in vec3 vertexPosition_modelspace;
in vec2 uv;

uniform mat4 depthMVP;

out vec2 texCoord;

void main() {
  texCoord = uv;
  gl_Position = depthMVP * vec4(vertexPosition_modelspace, 1.0);
}
