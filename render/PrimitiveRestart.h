// Primitive restart set by each indexed draw for itself, so that no draw depends on the
// restart index an earlier one used.
#pragma once

#include <GL/glew.h>

namespace hofwelt {

// While it lives, primitive restart is on at `restartIndex`, or off for 0 (an index list
// in which every value is a vertex); afterwards it is as the caller had it.
class PrimitiveRestart {
 public:
  explicit PrimitiveRestart(GLuint restartIndex);
  ~PrimitiveRestart();
  PrimitiveRestart(const PrimitiveRestart&) = delete;
  PrimitiveRestart& operator=(const PrimitiveRestart&) = delete;

 private:
  bool callerEnabled = false;
  GLuint callerIndex = 0;
};

}  // namespace hofwelt
