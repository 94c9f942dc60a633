// The frame benchmark: the whole scene on the real driver in a window of the game's
// default size, scripted scenarios at a fixed 1/60 s step, a clear-and-swap floor,
// start-up time and resident memory; a table on standard output and the same figures as
// JSON.
#include <GL/glew.h>

#include <stdlib.h>

#include <chrono>
#include <fstream>
#include <iostream>
#include <memory>
#include <set>

#include "app/Globals.h"
#include "app/Scene.h"
#include "audio/SoundStage.h"
#include "bench/BenchFailure.h"
#include "bench/BenchOptions.h"
#include "bench/BenchReport.h"
#include "bench/BenchWindow.h"
#include "bench/FrameDriver.h"
#include "bench/ProcessProbe.h"
#include "bench/ScenarioRunner.h"
#include "bench/Scenarios.h"

namespace hofwelt::bench {
namespace {

double secondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The sound library's null output mixes as a device would, on every machine alike; a
// driver list naming nothing it has leaves the game without a device.
void chooseSoundOutput(bool silent) { setenv("ALSOFT_DRIVERS", silent ? "none" : "null", 1); }

// Window, scene and the first presented frame, timed the way a player waits for them.
// The sound library's threads (its mixer, and one that waits for events) are among the
// unnamed threads started from the opening of the sound output on; the driver names its
// rasteriser threads ("llvmpipe-0"), but two idle helpers of the OpenGL context are
// unnamed too and are counted with them.
StartupResult startUp(bool visible, std::set<int>& soundThreads) {
  StartupResult startup;
  startup.beforeMainSeconds = secondsSinceProcessStart();
  auto phaseStart = std::chrono::steady_clock::now();
  std::unique_ptr<FileReadAhead> readAhead = readSceneFilesAhead();
  const std::set<int> threadsBefore = unnamedThreadIds();
  audio::startOpeningSoundDevice();
  openBenchWindow(defaultWindowWidth, defaultWindowHeight, visible);
  startup.windowSeconds = secondsSince(phaseStart);
  phaseStart = std::chrono::steady_clock::now();
  assembleScene();
  assembleSoundStage();
  readAhead.reset();
  for (int id : unnamedThreadIds()) {
    if (threadsBefore.count(id) == 0) soundThreads.insert(id);
  }
  startup.assemblySeconds = secondsSince(phaseStart);
  phaseStart = std::chrono::steady_clock::now();
  runSyntheticFrame(SyntheticInput{}, kBenchDeltaTime);
  startup.firstFrameSeconds = secondsSince(phaseStart);
  startup.toFirstFrameSeconds = secondsSinceProcessStart();
  return startup;
}

FrameReport measure(const BenchOptions& options) {
  FrameReport report;
  report.loadAverageAtStart = systemLoadAverage();
  chooseSoundOutput(options.silent);
  std::set<int> soundThreads;
  report.startup = startUp(options.visible, soundThreads);
  report.renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  report.width = windowWidth;
  report.height = windowHeight;
  report.deltaTimeSeconds = kBenchDeltaTime;
  if (options.soakSeconds > 0.0) {
    report.soak = runSoak(options.soakSeconds, options.soakSettleSeconds);
    report.loadAverageAtEnd = systemLoadAverage();
    return report;
  }
  report.floor = runFloor(options.warmupFrames, options.frames);
  for (const Scenario& scenario : frameScenarios()) {
    if (!options.onlyScenario.empty() && scenario.name != options.onlyScenario) continue;
    std::cout << "running " << scenario.name << ": " << scenario.description << std::endl;
    report.scenarios.push_back(runScenario(scenario, options.warmupFrames, options.frames,
                                           options.pictureDirectory, soundThreads));
  }
  if (report.scenarios.empty()) benchFailure("No scenario named " + options.onlyScenario);
  report.loadAverageAtEnd = systemLoadAverage();
  return report;
}

void writeJsonFile(const std::string& path, const FrameReport& report) {
  std::ofstream file(path);
  if (!file) benchFailure("Cannot write " + path);
  writeJson(file, report);
  if (!file) benchFailure("Cannot write " + path);
}

}  // namespace
}  // namespace hofwelt::bench

int main(int argc, char** argv) {
  using namespace hofwelt::bench;
  std::string error;
  const std::optional<BenchOptions> options = parseBenchOptions(argc, argv, error);
  if (!options) benchFailure(error + "\n" + kBenchUsage);
  const FrameReport report = measure(*options);
  printTable(std::cout, report);
  writeJsonFile(options->jsonPath, report);
  std::cout << "figures written to " << options->jsonPath << std::endl;
  hofwelt::teardownScene();
  closeBenchWindow();
  return 0;
}
