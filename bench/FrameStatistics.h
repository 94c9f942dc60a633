// Summaries of per-frame timings: the median and the tail a player notices as stutter.
#pragma once

#include <vector>

namespace hofwelt::bench {

struct Distribution {
  double median = 0.0;
  double p95 = 0.0;
  double p99 = 0.0;
};

// Nearest-rank percentiles (each one an observed sample); all zero for no samples.
Distribution distributionOf(std::vector<double> samples);

}  // namespace hofwelt::bench
