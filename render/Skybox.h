// The sky: six images on the inside of a cube of edge 100, drawn without depth writes.
#pragma once

#include <GL/glew.h>

#include <array>
#include <vector>

namespace hofwelt {

class Shader;
class Texture;

class Skybox {
 public:
  Skybox();
  ~Skybox();
  Skybox(const Skybox&) = delete;
  Skybox& operator=(const Skybox&) = delete;

  void draw();

  Shader* shader = nullptr;
  std::array<Texture*, 6> faces{};
  GLuint vertexArray = 0;
  std::vector<float> vertices;  // 24 records of position, uv, normal
  GLuint vertexBuffer = 0;
};

}  // namespace hofwelt
