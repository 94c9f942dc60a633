// Where the listener faces, taken from the camera's view matrix, so that what is seen on
// the left is heard on the left.
#pragma once

#include <glm/glm.hpp>

namespace hofwelt::audio {

struct ListenerPose {
  glm::vec3 forward{0.0f, 0.0f, -1.0f};
  glm::vec3 up{0.0f, 1.0f, 0.0f};
};

// The view's forward and up axes in world space, as OpenAL's listener orientation takes
// them.
ListenerPose listenerPose(const glm::mat4& view);

}  // namespace hofwelt::audio
