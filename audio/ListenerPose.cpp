// The listener's orientation from the camera's view matrix.
#include "audio/ListenerPose.h"

namespace hofwelt::audio {

// The rows of the view's rotation are the camera's right, up and backward axes.
ListenerPose listenerPose(const glm::mat4& view) {
  const glm::vec3 up(view[0][1], view[1][1], view[2][1]);
  const glm::vec3 backward(view[0][2], view[1][2], view[2][2]);
  return {glm::normalize(-backward), glm::normalize(up)};
}

}  // namespace hofwelt::audio
