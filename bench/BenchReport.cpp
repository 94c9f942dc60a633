/*
 * Turns one finished report into text in two forms and measures nothing itself. Both forms go
 * through the report in the same order: the run's conditions, start-up, the floor if there is one,
 * the scenarios, and the soak if there is one. The floor's median frame time is handed down to
 * each scenario, which is shown as a multiple of it. The helpers share nothing but the stream,
 * whose number format the two public functions set before calling them.
 */
#include "bench/BenchReport.h"

#include <algorithm>
#include <iomanip>

namespace hofwelt::bench {
namespace {

// About 16.67 ms. A row is marked "yes" when its 95th percentile fits, so roughly one frame in
// twenty may still take longer.
constexpr double kFrameBudgetMilliseconds = 1000.0 / 60.0;

// Puts a backslash before quotes and backslashes, so a"b comes out as "a\"b"; other characters
// pass through unchanged.
std::string quoted(const std::string& text) {
  std::string result = "\"";
  for (const char character : text) {
    if (character == '"' || character == '\\') result += '\\';
    result += character;
  }
  return result + "\"";
}

void printDistributionColumns(std::ostream& out, const Distribution& distribution) {
  out << std::setw(8) << distribution.median << std::setw(8) << distribution.p95 << std::setw(8)
      << distribution.p99;
}

void printScenarioRow(std::ostream& out, const ScenarioResult& result, double floorMedian) {
  // A width holds for one item only, but the alignment stays until changed, so it goes back to
  // right for the numbers.
  out << std::left << std::setw(10) << result.name << std::right;
  printDistributionColumns(out, result.frame);
  out << std::setw(9) << result.update.median << std::setw(9) << result.submit.median
      << std::setw(9) << result.finish.median << std::setw(9) << result.present.median;
  // A floor median of 0 means there is nothing to compare with, and the column shows 0 instead of
  // dividing by it. With a floor of 4 ms, a median of 12 ms gives 3.00.
  out << std::setw(8) << (floorMedian > 0.0 ? result.frame.median / floorMedian : 0.0);
  out << std::setw(8) << result.meanCpuMilliseconds << std::setw(8)
      << result.meanMixerCpuMilliseconds << std::setw(9) << result.peakResidentMegabytes
      << std::setw(8) << result.meanLiveParticles << std::setw(6)
      << (result.frame.p95 <= kFrameBudgetMilliseconds ? "yes" : "no") << "\n";
}

// The first scenario's parts supply the headings for every row, so all scenarios need the same
// parts in the same order. When the first has none, the whole table is left out.
void printPassTable(std::ostream& out, const std::vector<ScenarioResult>& scenarios) {
  if (scenarios.empty() || scenarios.front().passes.empty()) return;
  out << "where the time goes: median ms of each part, the driver finishing after each\n";
  out << std::left << std::setw(10) << "scenario" << std::right;
  for (const PassTime& part : scenarios.front().passes) {
    // Two columns wider than the name, but at least 8: a nine-letter name gets 11, a three-letter
    // one 8.
    out << std::setw(std::max<int>(8, static_cast<int>(part.pass.size()) + 2)) << part.pass;
  }
  out << "\n";
  for (const ScenarioResult& result : scenarios) {
    out << std::left << std::setw(10) << result.name << std::right;
    for (std::size_t index = 0; index < result.passes.size(); ++index) {
      // Measured on the heading's name, not this row's own, to repeat the width used above. No
      // scenario may have more parts than the first, or this index runs past its end.
      const std::size_t nameWidth = scenarios.front().passes[index].pass.size() + 2;
      out << std::setw(std::max<int>(8, static_cast<int>(nameWidth)))
          << result.passes[index].medianMilliseconds;
    }
    out << "\n";
  }
}

void printStartup(std::ostream& out, const StartupResult& startup) {
  out << "start-up to first frame " << startup.toFirstFrameSeconds << " s (before main "
      << startup.beforeMainSeconds << ", window " << startup.windowSeconds << ", scene "
      << startup.assemblySeconds << ", first frame " << startup.firstFrameSeconds << ")\n";
}

void printSoak(std::ostream& out, const SoakResult& soak) {
  out << "soak: " << soak.frames << " frames of spraying\n";
  for (const MemorySample& sample : soak.samples) {
    out << "  " << std::setw(7) << sample.seconds << " s  " << std::setw(8)
        << sample.residentMegabytes << " MB resident\n";
  }
  out << "growth after the first " << soak.settleSeconds
      << " s: " << soak.growthAfterSettleMegabytes << " MB\n";
}

// Writes a key with its object and no comma on either side; the separators are the caller's, here
// and in the two section writers below.
void writeDistribution(std::ostream& out, const char* name, const Distribution& distribution) {
  out << quoted(name) << ": {\"median\": " << distribution.median
      << ", \"p95\": " << distribution.p95 << ", \"p99\": " << distribution.p99 << "}";
}

void writeScenario(std::ostream& out, const ScenarioResult& result, double floorMedian) {
  out << "{\"name\": " << quoted(result.name) << ", \"description\": " << quoted(result.description)
      << ", \"frames\": " << result.frames << ", ";
  writeDistribution(out, "frameMs", result.frame);
  out << ", ";
  writeDistribution(out, "updateMs", result.update);
  out << ", ";
  writeDistribution(out, "submitMs", result.submit);
  out << ", ";
  writeDistribution(out, "finishMs", result.finish);
  out << ", ";
  writeDistribution(out, "presentMs", result.present);
  out << ", \"ratioToFloor\": " << (floorMedian > 0.0 ? result.frame.median / floorMedian : 0.0)
      << ", \"meanCpuMs\": " << result.meanCpuMilliseconds
      << ", \"meanMixerCpuMs\": " << result.meanMixerCpuMilliseconds
      << ", \"peakResidentMB\": " << result.peakResidentMegabytes
      << ", \"meanLiveParticles\": " << result.meanLiveParticles << ", \"partsMs\": {";
  // The part names become keys of one JSON object, so they must differ within a scenario. The
  // comma goes before each entry but the first, since JSON allows none at the end; no parts give
  // {}.
  for (std::size_t index = 0; index < result.passes.size(); ++index) {
    out << (index ? ", " : "") << quoted(result.passes[index].pass) << ": "
        << result.passes[index].medianMilliseconds;
  }
  out << "}}";
}

void writeStartup(std::ostream& out, const StartupResult& startup) {
  out << "\"startup\": {\"toFirstFrameSeconds\": " << startup.toFirstFrameSeconds
      << ", \"beforeMainSeconds\": " << startup.beforeMainSeconds
      << ", \"windowSeconds\": " << startup.windowSeconds
      << ", \"assemblySeconds\": " << startup.assemblySeconds
      << ", \"firstFrameSeconds\": " << startup.firstFrameSeconds << "}";
}

void writeSoak(std::ostream& out, const SoakResult& soak) {
  out << "\"soak\": {\"frames\": " << soak.frames << ", \"settleSeconds\": " << soak.settleSeconds
      << ", \"growthAfterSettleMB\": " << soak.growthAfterSettleMegabytes << ", \"samples\": [";
  for (std::size_t index = 0; index < soak.samples.size(); ++index) {
    out << (index ? ", " : "") << "{\"seconds\": " << soak.samples[index].seconds
        << ", \"residentMB\": " << soak.samples[index].residentMegabytes << "}";
  }
  out << "]}";
}

// Without a floor this is 0, which both ratio calculations take as "no ratio".
double floorMedianOf(const FrameReport& report) {
  return report.floor ? report.floor->frame.median : 0.0;
}

}  // namespace

void printTable(std::ostream& out, const FrameReport& report) {
  // Two digits after the point for the whole table, helpers included. The notation is put back at
  // the end, but the precision of 2 stays on the stream.
  out << std::fixed << std::setprecision(2);
  out << "renderer " << report.renderer << ", " << report.width << " x " << report.height
      << ", fixed deltaTime " << report.deltaTimeSeconds * 1000.0 << " ms, load average "
      << report.loadAverageAtStart << " at start, " << report.loadAverageAtEnd << " at end\n";
  printStartup(out, report.startup);
  // A report with only a soak has no rows to stand under these headings.
  if (!report.scenarios.empty() || report.floor) {
    out << "frame times in ms (split columns are medians)\n";
    out << "scenario    median     p95     p99   update   submit   finish  present   x floor"
           "   cpu ms  mix ms  peak MB   alive  60Hz\n";
  }
  // The floor is measured against itself, so its own ratio is 1.00 whenever its median is above 0.
  if (report.floor) printScenarioRow(out, *report.floor, floorMedianOf(report));
  for (const ScenarioResult& result : report.scenarios) {
    printScenarioRow(out, result, floorMedianOf(report));
  }
  printPassTable(out, report.scenarios);
  if (report.soak) printSoak(out, *report.soak);
  out << std::defaultfloat;
}

void writeJson(std::ostream& out, const FrameReport& report) {
  // Six significant digits in the stream's default notation; on a stream left in fixed notation it
  // would mean six digits after the point. The figures must be finite, as JSON has no number for
  // NaN or infinity.
  out << std::setprecision(6);
  out << "{\"renderer\": " << quoted(report.renderer) << ", \"width\": " << report.width
      << ", \"height\": " << report.height << ", \"deltaTimeSeconds\": " << report.deltaTimeSeconds
      << ", \"loadAverageAtStart\": " << report.loadAverageAtStart
      << ", \"loadAverageAtEnd\": " << report.loadAverageAtEnd << ", ";
  writeStartup(out, report.startup);
  // An absent floor or soak leaves out its key and its comma together, while "scenarios" is
  // written even when empty, as [].
  if (report.floor) {
    out << ", \"floor\": ";
    writeScenario(out, *report.floor, floorMedianOf(report));
  }
  out << ", \"scenarios\": [";
  for (std::size_t index = 0; index < report.scenarios.size(); ++index) {
    out << (index ? ", " : "");
    writeScenario(out, report.scenarios[index], floorMedianOf(report));
  }
  out << "]";
  if (report.soak) {
    out << ", ";
    writeSoak(out, *report.soak);
  }
  out << "}\n";
}

}  // namespace hofwelt::bench
