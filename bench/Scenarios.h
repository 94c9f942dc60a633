// The scripted situations the frame benchmark measures, each a start pose and an input
// per frame. They run in this order on one assembled scene.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "bench/FrameDriver.h"

namespace hofwelt::bench {

struct Scenario {
  std::string name;
  std::string description;
  std::function<void()> prepare;                      // once, before the warm-up frames
  std::function<SyntheticInput(int frame)> inputFor;  // frame counts from 0 at the warm-up
  std::function<void(int frame)> beforeFrame;         // optional extra state per frame
};

// idle (the cow and the sun in view), walk across the meadow, spray the ground with the
// particle store full, the cow fading. The fade comes last: she stays invisible after it.
std::vector<Scenario> frameScenarios();

// Spraying the ground with the particle store full, for the soak run.
Scenario sprayScenario();

}  // namespace hofwelt::bench
