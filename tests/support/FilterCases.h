// The debug keys' sampling modes and the filters each selects, for the tests of the
// selection and of the images it reaches.
#pragma once

#include <GL/glew.h>

namespace hofwelt::test {

struct FilterCase {
  bool bilinearSampling;
  int mipmapMode;  // -1 off, 0 nearest, 1 bilinear
  GLint minFilter;
  GLint magFilter;
};

inline constexpr FilterCase kFilterCases[] = {
    {true, -1, GL_LINEAR, GL_LINEAR},
    {true, 0, GL_LINEAR_MIPMAP_NEAREST, GL_LINEAR},
    {true, 1, GL_LINEAR_MIPMAP_LINEAR, GL_LINEAR},
    {false, -1, GL_NEAREST, GL_NEAREST},
    {false, 0, GL_NEAREST_MIPMAP_NEAREST, GL_LINEAR},
    {false, 1, GL_NEAREST_MIPMAP_LINEAR, GL_LINEAR},
};

}  // namespace hofwelt::test
