/*
 * Keeps one running deadline, stepped by a period per call, and returns the time left until it.
 */
#include "app/FramePacer.h"

namespace hofwelt {

double FramePacer::secondsToWait(double now) {
  if (nextDeadline < 0.0 || now - nextDeadline > period) nextDeadline = now;
  const double wait = nextDeadline > now ? nextDeadline - now : 0.0;
  nextDeadline += period;
  return wait;
}

}  // namespace hofwelt
