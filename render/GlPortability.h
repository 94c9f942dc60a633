// What the game draws with that OpenGL 3.3 has and WebGL 2 lacks, each in one function: on
// a desktop the plain GL call, in a browser its WebGL 2 form. The state record, the
// textures and the meshes call these, so the passes stay the same on both.
#pragma once

#include <GL/glew.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace hofwelt {

// Uploads one level of an RGBA8 texture from pixels in FreeImage's blue-first order (null
// for none). WebGL 2 takes red-first uploads only, so there the level is reordered first.
void uploadBlueFirstImageLevel(GLint level, int width, int height, const std::uint8_t* pixels);

// Sets primitive restart at `index`, or none for 0. WebGL 2 always restarts, at the
// largest 32-bit index, which `restartIndexForDrawing` hands the index lists.
void setPrimitiveRestartIndex(GLuint index, bool restartWasOn);

// The restart index a list made with `restartIndex` is drawn with: the same on a desktop,
// the largest 32-bit index in a browser.
std::uint32_t restartIndexForDrawing(std::uint32_t restartIndex);

// Fills and outlines triangles. WebGL 2 outlines only through the WEBGL_polygon_mode
// extension; where the browser lacks it, the first request says so on the console and
// the triangles stay filled.
void setPolygonMode(bool wireframe);

// Pixels in red-first order from the same number of blue-first ones.
std::vector<std::uint8_t> redFirstPixels(const std::uint8_t* blueFirst, std::size_t pixelCount);

// The index list with every entry `from` replaced by `to`.
std::vector<std::uint32_t> withRestartIndex(std::vector<std::uint32_t> indices, std::uint32_t from,
                                            std::uint32_t to);

}  // namespace hofwelt
