/*
 * Sorts its own copy of the samples and picks percentiles by rank, without interpolating.
 */
#include "bench/FrameStatistics.h"

#include <algorithm>
#include <cmath>

namespace hofwelt::bench {
namespace {

double nearestRank(const std::vector<double>& sorted, double fraction) {
  // For 10 samples, 0.95 gives ceil(9.5) = 10, the last; the clamp keeps the index valid.
  const auto rank = static_cast<std::size_t>(std::ceil(fraction * sorted.size()));
  return sorted[std::clamp<std::size_t>(rank, 1, sorted.size()) - 1];
}

}  // namespace

Distribution distributionOf(std::vector<double> samples) {
  if (samples.empty()) return {};
  std::sort(samples.begin(), samples.end());
  return {nearestRank(samples, 0.50), nearestRank(samples, 0.95), nearestRank(samples, 0.99)};
}

}  // namespace hofwelt::bench
