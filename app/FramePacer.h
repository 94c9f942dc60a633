// Paces the frame loop to a steady rate by sleeping until each frame's deadline.
#pragma once

namespace hofwelt {

class FramePacer {
 public:
  explicit FramePacer(double framesPerSecond = 60.0) : period(1.0 / framesPerSecond) {}

  // Seconds to sleep before the frame that starts at `now`; moves the deadline on.
  // A loop that has fallen more than a frame behind starts afresh instead of racing
  // to catch up, since physics takes at most one step per frame anyway.
  double secondsToWait(double now);

 private:
  double period;
  double nextDeadline = -1.0;
};

}  // namespace hofwelt
