// The sky cube as plain data: six faces of four vertices each, in strip order; face k
// shows image k of the sky's images.
#pragma once

#include <vector>

namespace hofwelt {

constexpr int kSkyboxFaceCount = 6;
constexpr int kSkyboxVerticesPerFace = 4;
// Position (3), texture coordinate (2), normal (3).
constexpr int kSkyboxFloatsPerVertex = 8;
constexpr int kSkyboxPositionOffset = 0;
constexpr int kSkyboxCoordOffset = 3;

// 24 interleaved vertex records of a cube of edge 100 around the origin, normals inward.
std::vector<float> skyboxVertices();

}  // namespace hofwelt
