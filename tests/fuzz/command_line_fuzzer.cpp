// Arbitrary window-size arguments, split at zero bytes, against the C library's reading
// of a decimal int: both skip white space, take one sign and stop at the first non-digit.
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "tests/fuzz/FuzzCheck.h"

namespace {

using hofwelt::WindowSizeArguments;
using hofwelt::fuzz::require;
using Outcome = WindowSizeArguments::Outcome;

// One to four pieces cover counts below, at and above the two that make a size; splitAtZeroBytes
// never yields none.
constexpr std::size_t kMostArguments = 4;

// Reads through long long so that a value beyond int shows up instead of wrapping: "2147483648"
// fails the range check, twenty nines set ERANGE, "12px" gives 12, and "" or "px" leaves end at
// the start and gives nothing.
std::optional<int> decimalInt(const std::string& text) {
  // strtoll sets errno on overflow but never clears it, so an old ERANGE would reject a good
  // number.
  errno = 0;
  char* end = nullptr;
  const long long value = std::strtoll(text.c_str(), &end, 10);
  if (end == text.c_str() || errno == ERANGE || value < std::numeric_limits<int>::min() ||
      value > std::numeric_limits<int>::max()) {
    return std::nullopt;
  }
  return static_cast<int>(value);
}

std::vector<std::string> splitAtZeroBytes(const std::uint8_t* data, std::size_t size) {
  // Starting with one empty piece keeps back() valid. Empty input is one empty argument, and a
  // trailing zero byte adds another.
  std::vector<std::string> pieces(1);
  for (std::size_t i = 0; i < size; ++i) {
    if (data[i] == 0) {
      pieces.emplace_back();
    } else {
      pieces.back() += static_cast<char>(data[i]);
    }
  }
  if (pieces.size() > kMostArguments) pieces.resize(kMostArguments);
  return pieces;
}

void checkParsedSize(const std::vector<std::string>& arguments) {
  std::vector<const char*> argv{"hofwelt"};
  for (const std::string& argument : arguments) argv.push_back(argument.c_str());
  const WindowSizeArguments parsed =
      hofwelt::parseWindowSize(static_cast<int>(argv.size()), argv.data());
  if (arguments.size() != 2) {
    require(parsed.outcome == Outcome::Default && parsed.width == 800 && parsed.height == 800,
            "any count but two arguments keeps 800 x 800");
    return;
  }
  const std::optional<int> width = decimalInt(arguments[0]);
  const std::optional<int> height = decimalInt(arguments[1]);
  // The order matters: when both arguments are unreadable, the width is the one to be reported.
  if (!width) {
    require(parsed.outcome == Outcome::BadWidth, "an unreadable width is reported");
  } else if (!height) {
    require(parsed.outcome == Outcome::BadHeight, "an unreadable height is reported");
  } else {
    require(parsed.outcome == Outcome::Given && parsed.width == *width && parsed.height == *height,
            "a readable size is taken as given");
  }
  // Compares the optionals themselves, so both readings must fail together or give the same
  // number.
  for (const std::string& argument : arguments) {
    require(hofwelt::parseIntArgument(argument.c_str()) == decimalInt(argument),
            "one argument reads as a decimal int");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  checkParsedSize(splitAtZeroBytes(data, size));
  return 0;
}
