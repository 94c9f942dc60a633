// How a benchmark stops when it cannot measure: a message and exit code 1, never a
// console pause, since benchmarks run from scripts.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>

namespace hofwelt::bench {

[[noreturn]] inline void benchFailure(const std::string& message) {
  std::fprintf(stderr, "%s\n", message.c_str());
  std::exit(1);
}

}  // namespace hofwelt::bench
