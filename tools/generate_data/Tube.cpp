/*
 * Turns a spine of control points into a closed surface. tubePoint pads the spine, interpolates
 * centre and half sizes at the wanted place, builds a frame from the spine's direction and sets
 * the point on a superellipse that shrinks to nothing at both ends. tessellate samples it on a
 * grid, drops empty triangles, settles the winding and only then derives normals. atlasUv and
 * tubeParameters map between surface and texture coordinates, so a painter can find the surface
 * point behind a texel.
 */
#include "tools/generate_data/Tube.h"

#include <algorithm>
#include <cmath>

namespace hofwelt::datagen {
namespace {

constexpr float kPi = 3.14159265358979f;

// Uniform Catmull-Rom through p1 .. p2, with f in 0 .. 1.
template <typename T>
T catmullRom(const T& p0, const T& p1, const T& p2, const T& p3, float f) {
  const float f2 = f * f;
  const float f3 = f2 * f;
  // At f = 0 this is p1; at f = 1 the terms in p0, p1 and p3 cancel and leave p2, so neighbouring
  // segments meet exactly.
  return 0.5f * ((2.0f * p1) + (p2 - p0) * f + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * f2 +
                 (3.0f * p1 - p0 - 3.0f * p2 + p3) * f3);
}

// The spine's control points with one mirrored point added at each end, so that a
// two-point spine is a straight line run at constant speed and each end leaves its
// last segment in that segment's direction.
std::vector<SpinePoint> paddedSpine(const std::vector<SpinePoint>& spine) {
  // For a spine A, B the padded points are 2A - B, A, B, 2B - A. They are evenly spaced, so the
  // square and cubic terms vanish. The spine needs two points, since its second and last but one
  // are read.
  auto mirror = [](const SpinePoint& end, const SpinePoint& next) {
    return SpinePoint{2.0f * end.centre - next.centre, 2.0f * end.above - next.above,
                      2.0f * end.below - next.below, 2.0f * end.side - next.side};
  };
  std::vector<SpinePoint> padded;
  padded.push_back(mirror(spine.front(), spine[1]));
  padded.insert(padded.end(), spine.begin(), spine.end());
  padded.push_back(mirror(spine.back(), spine[spine.size() - 2]));
  return padded;
}

SpinePoint spineAt(const std::vector<SpinePoint>& padded, float t) {
  // Two of the padded points serve only as outer neighbours. A three-point spine has 5 padded
  // points and 2 segments: t = 0.75 gives scaled = 1.5, so k = 1 and f = 0.5.
  const int segments = static_cast<int>(padded.size()) - 3;
  const float scaled = glm::clamp(t, 0.0f, 1.0f) * segments;
  // At t = 1 the plain cast would give k = segments and read past the end; the limit takes the
  // last segment with f = 1 instead.
  const int k = std::min(static_cast<int>(scaled), segments - 1);
  const float f = scaled - k;
  const SpinePoint& a = padded[k];
  const SpinePoint& b = padded[k + 1];
  const SpinePoint& c = padded[k + 2];
  const SpinePoint& d = padded[k + 3];
  // The curve can overshoot its control points, so the half sizes are held at zero; a negative one
  // would turn the cross-section inside out.
  return SpinePoint{catmullRom(a.centre, b.centre, c.centre, d.centre, f),
                    std::max(0.0f, catmullRom(a.above, b.above, c.above, d.above, f)),
                    std::max(0.0f, catmullRom(a.below, b.below, c.below, d.below, f)),
                    std::max(0.0f, catmullRom(a.side, b.side, c.side, d.side, f))};
}

glm::vec3 spineDirection(const std::vector<SpinePoint>& padded, float t) {
  const float step = 1e-3f;
  // A central difference that becomes one-sided at the ends, where t cannot go further.
  // Neighbouring centres must differ, or there is no direction to normalize.
  const float before = std::max(0.0f, t - step);
  const float after = std::min(1.0f, t + step);
  return glm::normalize(spineAt(padded, after).centre - spineAt(padded, before).centre);
}

// sign(x) * |x|^exponent: the superellipse's bent cosine and sine.
float signedPower(float x, float exponent) {
  return std::copysign(std::pow(std::fabs(x), exponent), x);
}

float triangleArea2(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c) {
  return glm::length(glm::cross(b - a, c - a));
}

float signedVolume(const TriangleMesh& mesh) {
  float volume = 0.0f;
  for (const auto& t : mesh.triangles) {
    // Each triangle spans a tetrahedron with the origin. Over a closed surface the signed volumes
    // add up to the enclosed one, positive when the triangles run counter-clockwise seen from
    // outside.
    volume += glm::dot(mesh.vertices[t[0]].position,
                       glm::cross(mesh.vertices[t[1]].position, mesh.vertices[t[2]].position));
  }
  return volume / 6.0f;
}

// Smooth normals: area-weighted face normals summed per grid point, where the seam
// column and collapsed end rings count as the single points they are.
void smoothNormals(TriangleMesh& mesh, int rings, int segments) {
  std::vector<glm::vec3> sums(mesh.vertices.size(), glm::vec3(0.0f));
  for (const auto& t : mesh.triangles) {
    // Left unnormalized: its length is twice the triangle's area, which is what weights the sum.
    const glm::vec3 face = glm::cross(mesh.vertices[t[1]].position - mesh.vertices[t[0]].position,
                                      mesh.vertices[t[2]].position - mesh.vertices[t[0]].position);
    for (auto index : t) sums[index] += face;
  }
  const int columns = segments + 1;
  for (int ring = 0; ring <= rings; ++ring) {
    glm::vec3* row = &sums[static_cast<std::size_t>(ring) * columns];
    const glm::vec3& first = mesh.vertices[static_cast<std::size_t>(ring) * columns].position;
    // With 48 segments this is column 24, half a turn from column 0. The two coincide when the
    // ring has shrunk to a point.
    const glm::vec3& opposite =
        mesh.vertices[static_cast<std::size_t>(ring) * columns + segments / 2].position;
    if (glm::length(first - opposite) < 1e-6f) {
      glm::vec3 pole(0.0f);
      for (int b = 0; b < segments; ++b) pole += row[b];
      std::fill(row, row + columns, pole);
    } else {
      // The seam's two columns share positions but each saw only the faces on its own side. Giving
      // both the full sum hides the seam in the shading.
      row[0] += row[segments];
      row[segments] = row[0];
    }
  }
  for (std::size_t i = 0; i < sums.size(); ++i) mesh.vertices[i].normal = glm::normalize(sums[i]);
}

}  // namespace

glm::vec3 tubePoint(const Tube& tube, float u, float v) {
  const std::vector<SpinePoint> padded = paddedSpine(tube.spine);
  // Rings are spread evenly in angle over a half circle, so the caps get as many rings
  // as their curvature needs.
  const float angle = kPi * glm::clamp(u, 0.0f, 1.0f);
  // For u = 0.25 the angle is 45 degrees, so t is about 0.146 and, with roundness 1, cap about
  // 0.707. On a straight spine of constant size these pairs trace an ellipse.
  const float t = 0.5f * (1.0f - std::cos(angle));
  // The switch at u = 0.5 leaves no step, because the sine is 1 there and any power of it stays 1.
  const float roundness = u < 0.5f ? tube.startRoundness : tube.endRoundness;
  // sin(pi) is slightly negative in floats; the end must close exactly on the spine.
  const float cap = std::pow(std::max(std::sin(angle), 0.0f), roundness);

  const SpinePoint here = spineAt(padded, t);
  const glm::vec3 along = spineDirection(padded, t);
  // Removes the part of up that runs along the spine. Up must not be parallel to the spine
  // anywhere, or nothing is left to normalize.
  const glm::vec3 upward = glm::normalize(tube.up - glm::dot(tube.up, along) * along);
  const glm::vec3 across = glm::cross(along, upward);

  const float around = 2.0f * kPi * v;
  // Squareness 2 gives an exponent of 1, a plain ellipse. With 4 it is 0.5, and at 45 degrees both
  // factors rise from 0.707 to 0.841, nearer the corner of the box.
  const float bend = 2.0f / tube.squareness;
  const float vertical = signedPower(std::sin(around), bend);
  const float sideways = signedPower(std::cos(around), bend);
  // v starts at the side, reaches the top at 0.25 and the bottom at 0.75; the sign of vertical
  // picks the half size that applies.
  const float height = vertical > 0.0f ? here.above : here.below;
  return here.centre + cap * (height * vertical * upward + here.side * sideways * across);
}

Tube ellipsoid(const glm::vec3& centre, const glm::vec3& axis, float halfLength,
               const glm::vec3& up, float halfHeight, float halfWidth) {
  const glm::vec3 reach = glm::normalize(axis) * halfLength;
  Tube tube;
  // Both ends have the same half sizes, so these stay constant along the spine; the rounding comes
  // wholly from tubePoint's cap.
  tube.spine = {{centre - reach, halfHeight, halfHeight, halfWidth},
                {centre + reach, halfHeight, halfHeight, halfWidth}};
  tube.up = up;
  return tube;
}

TriangleMesh tessellate(const Tube& tube, int rings, int segments, const AtlasRect& rect) {
  TriangleMesh mesh;
  // The seam column is stored twice, at v = 0 and v = 1, because the same place needs two texture
  // coordinates.
  const int columns = segments + 1;
  for (int ring = 0; ring <= rings; ++ring) {
    const float u = static_cast<float>(ring) / rings;
    for (int b = 0; b <= segments; ++b) {
      const float v = static_cast<float>(b) / segments;
      mesh.vertices.push_back({tubePoint(tube, u, v), glm::vec3(0.0f), atlasUv(rect, u, v)});
    }
  }
  // At a collapsed end ring one triangle of each grid cell has two corners in one place and is
  // left out. Its vertices stay, as smoothNormals finds them by grid position.
  auto addTriangle = [&mesh](std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    if (triangleArea2(mesh.vertices[a].position, mesh.vertices[b].position,
                      mesh.vertices[c].position) > 1e-9f) {
      mesh.triangles.push_back({a, b, c});
    }
  };
  for (int ring = 0; ring < rings; ++ring) {
    for (int b = 0; b < segments; ++b) {
      // With 48 segments a row has 49 vertices, so ring 2, b 3 gives p00 = 101, p01 = 102, p10 =
      // 150 and p11 = 151.
      const auto p00 = static_cast<std::uint32_t>(ring * columns + b);
      const auto p01 = p00 + 1;
      const auto p10 = p00 + static_cast<std::uint32_t>(columns);
      const auto p11 = p10 + 1;
      addTriangle(p00, p10, p11);
      addTriangle(p00, p11, p01);
    }
  }
  // Which way round the grid runs depends on the spine's frame; turn it outward.
  if (signedVolume(mesh) < 0.0f) {
    for (auto& triangle : mesh.triangles) std::swap(triangle[1], triangle[2]);
  }
  // Must follow the winding test, since the normals take their direction from the triangles'
  // order.
  smoothNormals(mesh, rings, segments);
  return mesh;
}

glm::vec2 atlasUv(const AtlasRect& rect, float u, float v) {
  return rect.origin + rect.size * glm::vec2(v, u);
}

glm::vec2 tubeParameters(const AtlasRect& rect, const glm::vec2& uv) {
  // The clamp puts points outside the rectangle on its edge. For origin (0.5, 0) and size (0.5,
  // 1), uv (0.75, 0.25) gives local (0.5, 0.25) and returns u = 0.25, v = 0.5.
  const glm::vec2 local = glm::clamp((uv - rect.origin) / rect.size, 0.0f, 1.0f);
  return glm::vec2(local.y, local.x);
}

}  // namespace hofwelt::datagen
