/*
 * Drives scenarios through the frame driver and condenses the timings into results. A scenario is
 * prepared once, warmed up, measured, and then run on with a glFinish after each render pass to
 * split its time by pass. Frame numbers continue through all three phases, so scripted motion does
 * not start over between them. The floor run needs no script, and the soak run follows resident
 * memory instead of frame times. The pass listener is a plain function, so it reaches its state
 * through a file-level pointer that is set only while profiling.
 */
#include "bench/ScenarioRunner.h"

#include <GL/glew.h>

#include <chrono>
#include <map>
#include <string>
#include <vector>

#include "app/Globals.h"
#include "bench/ProcessProbe.h"
#include "render/FrameRenderer.h"
#include "render/Particles.h"
#include "world/Farmer.h"

namespace hofwelt::bench {
namespace {

constexpr double kMilliseconds = 1000.0;
constexpr double kSoakSampleSeconds = 10.0;

// Holds one entry per frame in each list, in milliseconds. Percentiles are later taken from each
// list separately, so the medians of the parts need not add up to the median frame.
struct SplitSamples {
  std::vector<double> frame, update, submit, finish, present;

  void add(const FrameSplit& split) {
    frame.push_back(split.total() * kMilliseconds);
    update.push_back(split.update * kMilliseconds);
    submit.push_back(split.submit * kMilliseconds);
    finish.push_back(split.finish * kMilliseconds);
    present.push_back(split.present * kMilliseconds);
  }
};

ScenarioResult summarise(const std::string& name, const std::string& description,
                         const SplitSamples& samples) {
  ScenarioResult result;
  result.name = name;
  result.description = description;
  result.frames = static_cast<int>(samples.frame.size());
  result.frame = distributionOf(samples.frame);
  result.update = distributionOf(samples.update);
  result.submit = distributionOf(samples.submit);
  result.finish = distributionOf(samples.finish);
  result.present = distributionOf(samples.present);
  // Read at the time of the call, so runScenario summarises before profiling and the extra frames
  // do not count towards the peak.
  result.peakResidentMegabytes = peakResidentMegabytes();
  return result;
}

FrameSplit runScenarioFrame(const Scenario& scenario, int frame,
                            const std::string& picturePath = "") {
  // The hook runs before the input is computed, so inputFor already sees the state it leaves.
  if (scenario.beforeFrame) scenario.beforeFrame(frame);
  return runSyntheticFrame(scenario.inputFor(frame), kBenchDeltaTime, picturePath);
}

double secondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Finishing after each part keeps one part's drawing out of the next one's time; the
// parts then no longer overlap, which is why these frames are not the timed ones.
struct PassClock {
  std::chrono::steady_clock::time_point partStart;
  std::vector<std::string> order;
  std::map<std::string, std::vector<double>> samples;
};

// Points at a local of profileParts and is null outside it. finishPart uses it without a test, so
// the listener is set after the pointer and removed before it is cleared.
PassClock* passClock = nullptr;

void finishPart(const char* pass) {
  glFinish();
  const auto now = std::chrono::steady_clock::now();
  const std::string name(pass);
  // A part lasts from the previous call to its own. "begin" therefore only starts the clock;
  // recording it would count the time between frames as a part.
  if (name != "begin") {
    std::vector<double>& times = passClock->samples[name];
    // The map sorts by name, so the order in which parts first appear is kept separately for the
    // report.
    if (times.empty()) passClock->order.push_back(name);
    times.push_back(std::chrono::duration<double>(now - passClock->partStart).count() *
                    kMilliseconds);
  }
  passClock->partStart = now;
}

std::vector<PassTime> profileParts(const Scenario& scenario, int firstFrame, int frames) {
  PassClock clock;
  passClock = &clock;
  setRenderPassListener(finishPart);
  for (int frame = firstFrame; frame < firstFrame + frames; ++frame) {
    runScenarioFrame(scenario, frame);
  }
  setRenderPassListener(nullptr);
  passClock = nullptr;
  std::vector<PassTime> parts;
  for (const std::string& name : clock.order) {
    parts.push_back({name, distributionOf(clock.samples[name]).median});
  }
  return parts;
}

// Gives the first sample at or after the wanted time, or the last one if the run ended earlier.
// The list must not be empty; runSoak ensures that with its sample at 0 s.
double residentAt(const std::vector<MemorySample>& samples, double seconds) {
  for (const MemorySample& sample : samples) {
    if (sample.seconds >= seconds) return sample.residentMegabytes;
  }
  return samples.back().residentMegabytes;
}

}  // namespace

ScenarioResult runScenario(const Scenario& scenario, int warmupFrames, int frames,
                           const std::string& pictureDirectory, const std::set<int>& soundThreads) {
  scenario.prepare();
  for (int frame = 0; frame < warmupFrames; ++frame) runScenarioFrame(scenario, frame);
  resetPeakResident();
  SplitSamples samples;
  double liveParticles = 0.0;
  const double cpuStart = processCpuSeconds();
  const double mixerStart = threadCpuSeconds(soundThreads);
  // With 60 warm-up and 300 measured frames, measuring covers frames 60 to 359 and profiling 360
  // to 659.
  const int end = warmupFrames + frames;
  for (int frame = warmupFrames; frame < end; ++frame) {
    const bool saved = frame == end - 1 && !pictureDirectory.empty();
    samples.add(runScenarioFrame(scenario, frame,
                                 saved ? pictureDirectory + "/" + scenario.name + ".ppm" : ""));
    liveParticles += farmer->particles->aliveCount;
  }
  ScenarioResult result = summarise(scenario.name, scenario.description, samples);
  // Totals over the measured frames divided by their number, which must be above zero: 0.6 s over
  // 300 frames is 2 ms. Time on several threads adds up, so this can exceed the frame's wall-clock
  // time.
  result.meanCpuMilliseconds = (processCpuSeconds() - cpuStart) * kMilliseconds / frames;
  result.meanMixerCpuMilliseconds =
      (threadCpuSeconds(soundThreads) - mixerStart) * kMilliseconds / frames;
  result.meanLiveParticles = liveParticles / frames;
  result.passes = profileParts(scenario, end, frames);
  return result;
}

ScenarioResult runFloor(int warmupFrames, int frames) {
  for (int frame = 0; frame < warmupFrames; ++frame) runFloorFrame();
  resetPeakResident();
  SplitSamples samples;
  const double cpuStart = processCpuSeconds();
  for (int frame = 0; frame < frames; ++frame) samples.add(runFloorFrame());
  ScenarioResult result = summarise("floor", "clear and swap only", samples);
  result.meanCpuMilliseconds = (processCpuSeconds() - cpuStart) * kMilliseconds / frames;
  return result;
}

SoakResult runSoak(double seconds, double settleSeconds) {
  const Scenario scenario = sprayScenario();
  scenario.prepare();
  SoakResult soak;
  soak.settleSeconds = settleSeconds;
  const auto start = std::chrono::steady_clock::now();
  soak.samples.push_back({0.0, residentMegabytes()});
  double nextSample = kSoakSampleSeconds;
  while (secondsSince(start) < seconds) {
    runScenarioFrame(scenario, soak.frames++);
    const double elapsed = secondsSince(start);
    // The second test adds a closing sample when a frame crosses the end: a 25 s run samples at
    // about 0, 10, 20 and 25 s.
    if (elapsed >= nextSample || elapsed >= seconds) {
      soak.samples.push_back({elapsed, residentMegabytes()});
      // Advancing by a fixed step, not from the elapsed time, keeps late samples from shifting the
      // later ones.
      nextSample += kSoakSampleSeconds;
    }
  }
  // Negative if memory shrank, and 0 if settling outlasts the run, since both readings are then
  // the last sample.
  soak.growthAfterSettleMegabytes =
      soak.samples.back().residentMegabytes - residentAt(soak.samples, settleSeconds);
  return soak;
}

}  // namespace hofwelt::bench
