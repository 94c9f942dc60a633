// The fuzz targets' assertion: a broken promise of the code under test is reported as a
// crash, with the promise named, so libFuzzer keeps the input that broke it.
#pragma once

#include <cstdio>
#include <cstdlib>

namespace hofwelt::fuzz {

inline void require(bool kept, const char* promise) {
  if (kept) return;
  std::fprintf(stderr, "broken promise: %s\n", promise);
  std::abort();
}

}  // namespace hofwelt::fuzz
