// The sky cube as plain data: six faces of four vertices each, in strip order, and the
// image each face shows.
#pragma once

#include <array>
#include <vector>

namespace hofwelt {

constexpr int kSkyboxFaceCount = 6;
constexpr int kSkyboxVerticesPerFace = 4;
// Position (3), texture coordinate (2), normal (3).
constexpr int kSkyboxFloatsPerVertex = 8;
constexpr int kSkyboxPositionOffset = 0;
constexpr int kSkyboxCoordOffset = 3;

// The image of face k, for vertices 4k to 4k+3. The names do not follow the directions.
extern const std::array<const char*, kSkyboxFaceCount> kSkyboxFaceImages;

// 24 interleaved vertex records of a cube of edge 100 around the origin, normals inward.
std::vector<float> skyboxVertices();

}  // namespace hofwelt
