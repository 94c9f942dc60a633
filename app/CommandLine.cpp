/*
 * Turns the two optional arguments into a window size and an outcome, and separately tests whether
 * a size may be opened.
 */
#include "app/CommandLine.h"

#include <sstream>

namespace hofwelt {
namespace {

constexpr int kLargestWindowSide = 16384;

bool isOpenableWindowSide(int pixels) { return pixels >= 1 && pixels <= kLargestWindowSide; }

}  // namespace

std::optional<int> parseIntArgument(const char* text) {
  std::istringstream stream(text);
  int value = 0;
  if (!(stream >> value)) return std::nullopt;
  return value;
}

WindowSizeArguments parseWindowSize(int argc, const char* const* argv) {
  WindowSizeArguments result;
  // Three means the program name and both sides; with any other count the defaults and the Default
  // outcome stand.
  if (argc != 3) return result;
  const std::optional<int> width = parseIntArgument(argv[1]);
  if (!width) {
    result.outcome = WindowSizeArguments::Outcome::BadWidth;
    return result;
  }
  // The range is not tested here: -5 parses and is stored, and isOpenableWindowSize turns it down
  // later.
  result.width = *width;
  const std::optional<int> height = parseIntArgument(argv[2]);
  if (!height) {
    result.outcome = WindowSizeArguments::Outcome::BadHeight;
    return result;
  }
  result.height = *height;
  result.outcome = WindowSizeArguments::Outcome::Given;
  return result;
}

bool isOpenableWindowSize(int width, int height) {
  return isOpenableWindowSide(width) && isOpenableWindowSide(height);
}

}  // namespace hofwelt
