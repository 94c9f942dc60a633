/*
 * Walks the command line once, left to right, over a set of defaults that the flags overwrite. Two
 * flags stand alone; the others take the next argument as their value, whatever it looks like. The
 * first mistake ends the walk with a message and no options, and a flag given twice keeps its last
 * value.
 */
#include "bench/BenchOptions.h"

#include <cstdlib>

namespace hofwelt::bench {
namespace {

// The whole text must be a number: "12x" leaves `end` at the x and fails. Empty text would leave
// it at the terminator and pass, hence the separate test.
bool parseWhole(const std::string& text, long& value) {
  char* end = nullptr;
  value = std::strtol(text.c_str(), &end, 10);
  return !text.empty() && *end == '\0';
}

bool parseSeconds(const std::string& text, double& value) {
  char* end = nullptr;
  value = std::strtod(text.c_str(), &end);
  // NaN compares false here, so "nan" is refused along with negative numbers.
  return !text.empty() && *end == '\0' && value >= 0.0;
}

bool parseCount(const std::string& text, int minimum, int& value) {
  long parsed = 0;
  // Tested as a long, before narrowing; strtol turns an overflowing number into the largest or
  // smallest long, which falls outside the range too.
  if (!parseWhole(text, parsed) || parsed < minimum || parsed > 1000000) return false;
  value = static_cast<int>(parsed);
  return true;
}

}  // namespace

std::optional<BenchOptions> parseBenchOptions(int argc, const char* const* argv,
                                              std::string& error) {
  BenchOptions options;
  for (int index = 1; index < argc; ++index) {
    const std::string flag = argv[index];
    if (flag == "--visible") {
      options.visible = true;
      continue;
    }
    if (flag == "--silent") {
      options.silent = true;
      continue;
    }
    if (index + 1 >= argc) {
      error = "missing value after " + flag;
      return std::nullopt;
    }
    const std::string value = argv[++index];
    bool valid = true;
    if (flag == "--frames") {
      valid = parseCount(value, 1, options.frames);
    } else if (flag == "--warmup") {
      valid = parseCount(value, 0, options.warmupFrames);
    } else if (flag == "--json") {
      options.jsonPath = value;
      valid = !value.empty();
    } else if (flag == "--scenario") {
      options.onlyScenario = value;
      valid = !value.empty();
    } else if (flag == "--pictures") {
      options.pictureDirectory = value;
      valid = !value.empty();
    } else if (flag == "--soak") {
      valid = parseSeconds(value, options.soakSeconds);
    } else if (flag == "--soak-settle") {
      valid = parseSeconds(value, options.soakSettleSeconds);
    } else {
      error = "unknown option " + flag;
      return std::nullopt;
    }
    if (!valid) {
      error = "bad value for " + flag + ": " + value;
      return std::nullopt;
    }
  }
  return options;
}

}  // namespace hofwelt::bench
