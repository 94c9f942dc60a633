// The frame benchmark's command line.
#pragma once

#include <optional>
#include <string>

namespace hofwelt::bench {

struct BenchOptions {
  int frames = 300;       // measured frames per scenario
  int warmupFrames = 30;  // run before measuring, so caches, shaders and physics settle
  std::string jsonPath = "bench-results.json";
  double soakSeconds = 0.0;  // above 0: only the soak run, this long
  double soakSettleSeconds = 60.0;
  bool visible = false;
  std::string onlyScenario;      // empty: every scenario
  std::string pictureDirectory;  // non-empty: each scenario's last frame saved there
  bool silent = false;           // no sound device, for a comparison with sound
};

inline constexpr const char* kBenchUsage =
    "usage: hofwelt_frame_bench [--frames N] [--warmup N] [--json PATH] [--visible]\n"
    "                           [--scenario NAME] [--pictures DIRECTORY] [--silent]\n"
    "                           [--soak SECONDS [--soak-settle SECONDS]]\n"
    "Run it from data/. --scenario runs only one of idle, walk, spray, cow-fade.\n"
    "--pictures saves each scenario's last frame as DIRECTORY/<scenario>.ppm.\n"
    "The sound is mixed by OpenAL Soft's null output, which mixes as a device would and\n"
    "plays nothing; --silent gives the game no sound device at all.\n"
    "--soak runs only the soak: spraying with the particle store full, resident memory\n"
    "sampled every 10 s, growth reported after the settle time (default 60 s).";

// Nothing, with `error` set, for an unknown flag, a missing value or a value out of range.
std::optional<BenchOptions> parseBenchOptions(int argc, const char* const* argv,
                                              std::string& error);

}  // namespace hofwelt::bench
