// The frame benchmark's figures, printed as a table for people and written as JSON for
// tools that compare runs.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "bench/FrameStatistics.h"

namespace hofwelt::bench {

struct PassTime {
  std::string pass;
  double medianMilliseconds = 0.0;
};

// Milliseconds, except where a name says otherwise.
struct ScenarioResult {
  std::string name;
  std::string description;
  int frames = 0;
  Distribution frame;
  Distribution update;
  Distribution submit;
  Distribution finish;
  Distribution present;
  double meanCpuMilliseconds = 0.0;  // per frame, all threads of the process
  // Per frame, the sound library's threads (its mixer, and one that only waits for
  // events; see startUp in frame_bench.cpp).
  double meanMixerCpuMilliseconds = 0.0;
  double peakResidentMegabytes = 0.0;
  double meanLiveParticles = 0.0;
  // Where the time goes: each part of the frame with the driver made to finish after it,
  // from frames run apart from the timed ones.
  std::vector<PassTime> passes;
};

struct StartupResult {
  double toFirstFrameSeconds = 0.0;  // from the process's start to the first presented frame
  double beforeMainSeconds = 0.0;    // loading the program and its libraries
  double windowSeconds = 0.0;        // window, context and GL entry points
  double assemblySeconds = 0.0;      // the whole scene
  double firstFrameSeconds = 0.0;    // its update, render, finish and swap
};

struct MemorySample {
  double seconds = 0.0;
  double residentMegabytes = 0.0;
};

struct SoakResult {
  double settleSeconds = 0.0;
  int frames = 0;
  std::vector<MemorySample> samples;
  double growthAfterSettleMegabytes = 0.0;  // last sample minus the one at settleSeconds
};

struct FrameReport {
  std::string renderer;
  int width = 0;
  int height = 0;
  double deltaTimeSeconds = 0.0;
  double loadAverageAtStart = 0.0;
  double loadAverageAtEnd = 0.0;
  StartupResult startup;
  std::optional<ScenarioResult> floor;
  std::vector<ScenarioResult> scenarios;
  std::optional<SoakResult> soak;
};

void printTable(std::ostream& out, const FrameReport& report);

void writeJson(std::ostream& out, const FrameReport& report);

}  // namespace hofwelt::bench
