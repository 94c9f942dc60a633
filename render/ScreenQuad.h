// The quad that covers the screen, which both lens-flare passes draw: whole, or only
// inside scissor rectangles where the sun's light can reach.
#pragma once

#include <GL/glew.h>

#include <array>

#include "render/FlareRegions.h"
#include "render/GlState.h"

namespace hofwelt {

// Two triangles covering clip space; uv (0, 0) at the lower-left corner maps each
// target one-to-one onto the window.
inline constexpr std::array<float, 18> kQuadPositions = {-1, -1, 0, 1, -1, 0, -1, 1, 0,
                                                         -1, 1,  0, 1, -1, 0, 1,  1, 0};
inline constexpr std::array<float, 12> kQuadUvs = {0, 0, 1, 0, 0, 1, 0, 1, 1, 0, 1, 1};

// The quad's buffers pointed at the program's "position" and "uv"; leaves it bound.
GLuint createQuadVertexArray(GLuint program, GLuint positionBuffer, GLuint uvBuffer);

void drawQuad(GLuint vertexArray);

// The texels of a `width` x `height` target whose centres may lie in `region`, with a
// texel to spare: where a scissor limits drawing to the region.
PixelBox scissorBox(const UvRect& region, int width, int height);

}  // namespace hofwelt
