// Closed, smooth surfaces swept along a curved spine: the building block of the cow
// (body, legs, head, horns, tail) and of the sun. A point on a tube is addressed by u
// along the spine (0 at its start, 1 at its end) and v around it (0 .. 1).
#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "tools/generate_data/TriangleMesh.h"

namespace hofwelt::datagen {

// One control point of the spine with the half sizes of the cross-section there:
// `above` towards the tube's up direction, `below` away from it, `side` across.
struct SpinePoint {
  glm::vec3 centre;
  float above;
  float below;
  float side;
};

struct Tube {
  std::vector<SpinePoint> spine;   // at least two points; a smooth curve passes through all
  glm::vec3 up{0.0f, 1.0f, 0.0f};  // the direction `above` points to, made square to the spine
  // How the ends close: 1 gives an ellipsoid's round end, smaller values flatter, blunt ends.
  float startRoundness = 1.0f;
  float endRoundness = 1.0f;
  // Superellipse exponent of the cross-section: 2 is an ellipse, larger is boxier.
  float squareness = 2.0f;
};

// A part of a texture atlas, in texture coordinates.
struct AtlasRect {
  glm::vec2 origin;
  glm::vec2 size;
};

// Where the tube's surface point (u, v) lies.
glm::vec3 tubePoint(const Tube& tube, float u, float v);

// An ellipsoid as a tube: centre, half axes along its own axis and across it.
Tube ellipsoid(const glm::vec3& centre, const glm::vec3& axis, float halfLength,
               const glm::vec3& up, float halfHeight, float halfWidth);

// The tube as triangles on a grid of `rings` steps along and `segments` steps around,
// with smooth normals and texture coordinates (v along s, u along t) inside `rect`.
TriangleMesh tessellate(const Tube& tube, int rings, int segments, const AtlasRect& rect);

// The texture coordinates of a tube's surface point inside `rect`, and back.
glm::vec2 atlasUv(const AtlasRect& rect, float u, float v);
glm::vec2 tubeParameters(const AtlasRect& rect, const glm::vec2& uv);

}  // namespace hofwelt::datagen
