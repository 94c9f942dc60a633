// Runs scenarios frame by frame on the assembled scene and sums up what it measured.
#pragma once

#include <set>
#include <string>

#include "bench/BenchReport.h"
#include "bench/Scenarios.h"

namespace hofwelt::bench {

inline constexpr float kBenchDeltaTime = 1.0f / 60.0f;

// With a picture directory, the last frame is saved there as <scenario name>.ppm. The
// CPU time of `soundThreads` is reported as the sound's mixing.
ScenarioResult runScenario(const Scenario& scenario, int warmupFrames, int frames,
                           const std::string& pictureDirectory, const std::set<int>& soundThreads);

// Clear and swap only, the cost no frame on this driver and window can go below.
ScenarioResult runFloor(int warmupFrames, int frames);

// Sprays for `seconds` of wall-clock time, sampling resident memory every 10 s.
SoakResult runSoak(double seconds, double settleSeconds);

}  // namespace hofwelt::bench
