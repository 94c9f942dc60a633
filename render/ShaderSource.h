// The shader files are written once, in GLSL 3.30; a browser's WebGL 2 compiles GLSL ES
// 3.00, which differs from them only in its version line and in wanting precisions.
#pragma once

#include <string>

namespace hofwelt {

// The source a shader file gives the context the game runs on: as it is on a desktop,
// turned into GLSL ES 3.00 in a browser.
std::string shaderSourceForContext(const std::string& fileSource);

// A GLSL 3.30 source as GLSL ES 3.00: its version line replaced, high precision declared
// for floats, integers and the samplers the files use, and the following lines numbered
// as in the file, so that a compiler's messages name the file's lines.
std::string glslEs300FromGlsl330(const std::string& source);

}  // namespace hofwelt
