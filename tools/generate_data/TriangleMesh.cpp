/*
 * Joins indexed meshes into one and writes a mesh as OBJ text. The three vertex lists are written
 * in the same order, which lets one index serve all three in a face.
 */
#include "tools/generate_data/TriangleMesh.h"

#include <cstdio>

namespace hofwelt::datagen {

void TriangleMesh::append(const TriangleMesh& other) {
  // Taken before the insert, while it counts only the old vertices: with 4 of them, triangle 0 1 2
  // becomes 4 5 6.
  const auto offset = static_cast<std::uint32_t>(vertices.size());
  vertices.insert(vertices.end(), other.vertices.begin(), other.vertices.end());
  for (const auto& triangle : other.triangles) {
    triangles.push_back({triangle[0] + offset, triangle[1] + offset, triangle[2] + offset});
  }
}

bool writeObj(const TriangleMesh& mesh, const std::string& path) {
  std::FILE* out = std::fopen(path.c_str(), "w");
  if (out == nullptr) return false;
  std::fprintf(out, "# Hofwelt model, written by hofwelt_generate_data\n");
  for (const auto& vertex : mesh.vertices) {
    std::fprintf(out, "v %.5f %.5f %.5f\n", vertex.position.x, vertex.position.y,
                 vertex.position.z);
  }
  for (const auto& vertex : mesh.vertices) {
    std::fprintf(out, "vt %.5f %.5f\n", vertex.uv.x, vertex.uv.y);
  }
  for (const auto& vertex : mesh.vertices) {
    std::fprintf(out, "vn %.4f %.4f %.4f\n", vertex.normal.x, vertex.normal.y, vertex.normal.z);
  }
  for (const auto& triangle : mesh.triangles) {
    // OBJ numbers vertices from 1; position, uv and normal share one number.
    const unsigned a = triangle[0] + 1;
    const unsigned b = triangle[1] + 1;
    const unsigned c = triangle[2] + 1;
    std::fprintf(out, "f %u/%u/%u %u/%u/%u %u/%u/%u\n", a, a, a, b, b, b, c, c, c);
  }
  // Asked before fclose, which ends the stream. The return calls fclose first, so the file is
  // closed even after a failed write and errors of the last flush count too.
  const bool written = std::ferror(out) == 0;
  return std::fclose(out) == 0 && written;
}

}  // namespace hofwelt::datagen
