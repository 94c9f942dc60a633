/*
 * Chooses the shader text by build target. Emscripten builds swap the header by plain string work,
 * with no parsing of the body.
 */
#include "render/ShaderSource.h"

namespace hofwelt {
namespace {

constexpr const char* kEsHeader =
    "#version 300 es\n"
    "precision highp float; precision highp int; precision highp sampler2D; "
    "precision highp sampler2DShadow;\n";

bool startsWithVersionLine(const std::string& source) { return source.rfind("#version", 0) == 0; }

}  // namespace

std::string shaderSourceForContext(const std::string& fileSource) {
#ifdef __EMSCRIPTEN__
  return glslEs300FromGlsl330(fileSource);
#else
  return fileSource;
#endif
}

std::string glslEs300FromGlsl330(const std::string& source) {
  // No line is dropped here, so the text after the header is still numbered from 1.
  if (!startsWithVersionLine(source)) return kEsHeader + std::string("#line 1\n") + source;
  const std::size_t lineEnd = source.find('\n');
  const std::string rest =
      lineEnd == std::string::npos ? std::string() : source.substr(lineEnd + 1);
  // The file's first line is gone, so the first kept line must count as 2.
  return kEsHeader + std::string("#line 2\n") + rest;
}

}  // namespace hofwelt
