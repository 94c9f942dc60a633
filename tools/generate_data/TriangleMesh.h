// Indexed triangles with a normal and a texture coordinate per vertex, written as a
// Wavefront OBJ file that Assimp reads as one mesh.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace hofwelt::datagen {

struct MeshVertex {
  glm::vec3 position;
  glm::vec3 normal;
  glm::vec2 uv;
};

struct TriangleMesh {
  std::vector<MeshVertex> vertices;
  // Counter-clockwise seen from outside, where the normals point.
  std::vector<std::array<std::uint32_t, 3>> triangles;

  void append(const TriangleMesh& other);
};

// No object, group or material statements: Assimp then imports a single mesh, and
// without joining vertices it gives one vertex per face corner in face order.
bool writeObj(const TriangleMesh& mesh, const std::string& path);

}  // namespace hofwelt::datagen
