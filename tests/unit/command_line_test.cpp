/*
 * Runs parseWindowSize over a table of command lines and checks its verdict and, where one is
 * promised, the size. Each row of the table becomes one run of the parameterised test, which puts
 * a program name in front of the row's arguments before it calls the parser.
 */
#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include <vector>

namespace hofwelt {
namespace {

using Outcome = WindowSizeArguments::Outcome;

struct ArgumentCase {
  std::vector<const char*> arguments;  // after the program name
  Outcome outcome;
  int width;
  int height;
};

class WindowSizeTest : public ::testing::TestWithParam<ArgumentCase> {};

TEST_P(WindowSizeTest, ParsesLikeAStreamExtraction) {
  const ArgumentCase& c = GetParam();
  // Entry 0 stands for the program name, so the parser sees a count one higher than the row's
  // arguments. No null pointer closes this array; the count alone marks its end.
  std::vector<const char*> argv{"hofwelt"};
  argv.insert(argv.end(), c.arguments.begin(), c.arguments.end());
  const WindowSizeArguments result = parseWindowSize(static_cast<int>(argv.size()), argv.data());
  EXPECT_EQ(result.outcome, c.outcome);
  // The zeros in the BadWidth and BadHeight rows are fillers: no size is promised after a failed
  // parse.
  if (c.outcome == Outcome::Given || c.outcome == Outcome::Default) {
    EXPECT_EQ(result.width, c.width);
    EXPECT_EQ(result.height, c.height);
  }
}

// Only exactly two arguments are read as a size; one or three give 800 by 800. Reading stops at
// the first character that is no digit, so "640px" gives 640. 2147483648 is one more than a 32-bit
// int holds and fails. The width is judged first, so "wide" "high" is BadWidth.
INSTANTIATE_TEST_SUITE_P(
    CommandLines, WindowSizeTest,
    ::testing::Values(ArgumentCase{{}, Outcome::Default, 800, 800},
                      ArgumentCase{{"1024"}, Outcome::Default, 800, 800},
                      ArgumentCase{{"1024", "768", "1"}, Outcome::Default, 800, 800},
                      ArgumentCase{{"1024", "768"}, Outcome::Given, 1024, 768},
                      ArgumentCase{{"wide", "768"}, Outcome::BadWidth, 0, 0},
                      ArgumentCase{{"wide", "high"}, Outcome::BadWidth, 0, 0},
                      ArgumentCase{{"640", "high"}, Outcome::BadHeight, 0, 0},
                      ArgumentCase{{" 640", "480"}, Outcome::Given, 640, 480},
                      ArgumentCase{{"640px", "480"}, Outcome::Given, 640, 480},
                      ArgumentCase{{"+640", "480"}, Outcome::Given, 640, 480},
                      ArgumentCase{{"2147483648", "480"}, Outcome::BadWidth, 0, 0},
                      ArgumentCase{{"640", "-2147483649"}, Outcome::BadHeight, 0, 0},
                      ArgumentCase{{"2147483647", "480"}, Outcome::Given, 2147483647, 480},
                      ArgumentCase{{"0", "480"}, Outcome::Given, 0, 480},
                      ArgumentCase{{"-5", "-7"}, Outcome::Given, -5, -7},
                      ArgumentCase{{"", "480"}, Outcome::BadWidth, 0, 0}));

}  // namespace
}  // namespace hofwelt
