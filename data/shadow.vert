#version 330 core
// A shadow caster's depth as seen from the sun.

in vec3 vertexPosition_modelspace;

uniform mat4 depthMVP;

void main() {
  gl_Position = depthMVP * vec4(vertexPosition_modelspace, 1.0);
}
