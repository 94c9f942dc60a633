#version 330 core
// Depth only: the shadow target has no colour buffer.

void main() {
}
