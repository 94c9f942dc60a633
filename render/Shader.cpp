#include "render/Shader.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

#include "base/Fatal.h"
#include "render/GlState.h"
#include "render/ShaderSource.h"
#include "render/TextureUnits.h"

namespace hofwelt {
namespace {

std::string readSourceFile(const std::string& path) {
  std::ifstream file(path);
  if (!file.good()) fatalError(stderr, "Could not load shaderFile: " + path);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// Shader and program objects report their status and log through parallel entry points.
// The driver's log does not know which files the source came from, so the message ends
// with them.
void exitUnlessStatusSet(GLuint object, GLenum status, PFNGLGETSHADERIVPROC getParameter,
                         PFNGLGETSHADERINFOLOGPROC getInfoLog, const std::string& heading,
                         const std::string& files) {
  GLint succeeded = GL_FALSE;
  getParameter(object, status, &succeeded);
  if (succeeded) return;
  GLint length = 0;
  getParameter(object, GL_INFO_LOG_LENGTH, &length);
  // One extra character keeps the buffer terminated even when the driver reports no log.
  std::vector<GLchar> log(static_cast<std::size_t>(std::max(length, 0)) + 1, '\0');
  getInfoLog(object, static_cast<GLsizei>(log.size()), nullptr, log.data());
  std::string message = heading + log.data();
  if (message.back() != '\n') message += '\n';
  fatalError(stderr, message + "in " + files + "\n");
}

// Setting a sampler needs its program in use, so the program stays current afterwards.
void tieSamplersToUnits(GLuint program) {
  glState.useProgram(program);
  for (const SamplerUnit& tie : kSamplerUnits) {
    glUniform1i(glGetUniformLocation(program, tie.sampler), tie.unit);
  }
}

}  // namespace

Shader::Shader(const std::string& vertexPath, const std::string& fragmentPath) {
  program = glCreateProgram();
  if (program == 0) fatalError(stderr, "Could not create Program\n");
  compileShader(vertexPath, GL_VERTEX_SHADER, vertexShader);
  compileShader(fragmentPath, GL_FRAGMENT_SHADER, fragmentShader);
  linkProgram(vertexPath + " and " + fragmentPath);
  tieSamplersToUnits(program);
}

Shader::~Shader() {
  glState.stopUsing(program);
  glDeleteProgram(program);
  glDeleteShader(vertexShader);
  glDeleteShader(fragmentShader);
}

void Shader::compileShader(const std::string& path, GLenum type, GLuint& name) {
  const std::string source = shaderSourceForContext(readSourceFile(path));
  name = glCreateShader(type);
  if (name == 0) fatalError(stderr, "Could not create Shader.\n");
  const GLchar* text = source.c_str();
  glShaderSource(name, 1, &text, nullptr);
  glCompileShader(name);
  exitUnlessStatusSet(name, GL_COMPILE_STATUS, glGetShaderiv, glGetShaderInfoLog,
                      "error while glGetShaderiv\n", path);
}

void Shader::linkProgram(const std::string& files) {
  glAttachShader(program, vertexShader);
  glAttachShader(program, fragmentShader);
  glLinkProgram(program);
  exitUnlessStatusSet(program, GL_LINK_STATUS, glGetProgramiv, glGetProgramInfoLog,
                      "error while glGetProgramiv\n", files);
}

}  // namespace hofwelt
