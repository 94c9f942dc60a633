// What the benchmarks read about their own process from Linux's /proc: resident memory,
// its peak, and how long ago the process started.
#pragma once

#include <set>
#include <string>

namespace hofwelt::bench {

double residentMegabytes();

// The peak since process start or since the last resetPeakResident().
double peakResidentMegabytes();

// Lets each scenario report its own peak instead of the whole run's; older kernels
// ignore it, and the peak then covers everything before as well.
void resetPeakResident();

// Seconds since the kernel started this process (10 ms resolution), so that start-up
// includes loading the libraries, not only the time after main began.
double secondsSinceProcessStart();

// User and system time of all the process's threads, the driver's rasteriser threads
// included: unlike wall-clock time it hardly moves when other programs share the cores.
double processCpuSeconds();

// The ids of the process's threads that run now under the process's own name, none
// given to them.
std::set<int> unnamedThreadIds();

// The CPU time of those of the threads `ids` that still run.
double threadCpuSeconds(const std::set<int>& ids);

// The machine's one-minute load average: above the number of cores, other programs were
// competing for them and wall-clock figures read high.
double systemLoadAverage();

}  // namespace hofwelt::bench
