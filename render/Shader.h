// One linked OpenGL program built from a vertex and a fragment source file.
#pragma once

#include <GL/glew.h>

#include <string>

namespace hofwelt {

class Shader {
 public:
  // Compiles both files and links them; any failure ends the process with exit code 1.
  // The program's samplers named in kSamplerUnits (render/TextureUnits.h) read their units;
  // the program is left in use, through the state record.
  Shader(const std::string& vertexPath, const std::string& fragmentPath);
  ~Shader();
  Shader(const Shader&) = delete;
  Shader& operator=(const Shader&) = delete;

  GLuint program = 0;
  GLuint vertexShader = 0;
  GLuint fragmentShader = 0;

 private:
  void compileShader(const std::string& path, GLenum type, GLuint& name);
  // `files` names both sources in a link error.
  void linkProgram(const std::string& files);
};

}  // namespace hofwelt
