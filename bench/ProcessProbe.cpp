/*
 * Takes each figure fresh from the kernel, by a system call or by parsing a /proc text file, and
 * keeps nothing between calls. The CPU readings are running totals, so a caller takes one before
 * and one after the work and subtracts. Thread ids are gathered by one function and handed back to
 * another, which looks up each thread's own entry.
 */
#include "bench/ProcessProbe.h"

#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

namespace hofwelt::bench {
namespace {

constexpr double kBytesPerMegabyte = 1024.0 * 1024.0;
constexpr double kKilobytesPerMegabyte = 1024.0;

// A line such as "VmHWM:	  123456 kB" of /proc/self/status; 0 when it is missing.
double statusKilobytes(const std::string& field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    // The colon belongs to the match, so a field whose name merely begins alike is passed over.
    if (line.rfind(field + ":", 0) != 0) continue;
    std::istringstream values(line.substr(field.size() + 1));
    double kilobytes = 0.0;
    values >> kilobytes;
    return kilobytes;
  }
  return 0.0;
}

// Field 22 of /proc/self/stat, in clock ticks after boot. The command name (field 2) may
// hold spaces, so counting starts after its closing parenthesis.
double processStartTicks() {
  std::ifstream statFile("/proc/self/stat");
  const std::string stat((std::istreambuf_iterator<char>(statFile)),
                         std::istreambuf_iterator<char>());
  // The last ')' counts, since the name may itself hold one; the 2 skips it and the space after
  // it.
  std::istringstream fields(stat.substr(stat.rfind(')') + 2));
  std::string field;
  // The first word left is field 3, so 19 reads (fields 3 to 21) stop just before field 22.
  for (int number = 3; number < 22; ++number) fields >> field;
  double ticks = 0.0;
  fields >> ticks;
  return ticks;
}

}  // namespace

double residentMegabytes() {
  std::ifstream statm("/proc/self/statm");
  double totalPages = 0.0;
  double residentPages = 0.0;
  statm >> totalPages >> residentPages;
  // The file counts pages: 25600 pages of 4096 bytes make 100 MB.
  return residentPages * static_cast<double>(sysconf(_SC_PAGESIZE)) / kBytesPerMegabyte;
}

double peakResidentMegabytes() { return statusKilobytes("VmHWM") / kKilobytesPerMegabyte; }

void resetPeakResident() {
  std::ofstream clearRefs("/proc/self/clear_refs");
  clearRefs << "5";
}

double secondsSinceProcessStart() {
  timespec now{};
  // This clock includes time spent suspended, as the start ticks do, so the two can be subtracted.
  clock_gettime(CLOCK_BOOTTIME, &now);
  const double nowSeconds = static_cast<double>(now.tv_sec) + now.tv_nsec * 1e-9;
  return nowSeconds - processStartTicks() / static_cast<double>(sysconf(_SC_CLK_TCK));
}

double systemLoadAverage() {
  std::ifstream loadAverage("/proc/loadavg");
  double oneMinute = 0.0;
  loadAverage >> oneMinute;
  return oneMinute;
}

double processCpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  const auto seconds = [](const timeval& time) {
    return static_cast<double>(time.tv_sec) + time.tv_usec * 1e-6;
  };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

std::set<int> unnamedThreadIds() {
  std::string processName;
  std::getline(std::ifstream("/proc/self/comm"), processName);
  std::set<int> ids;
  std::error_code error;
  for (const auto& task : std::filesystem::directory_iterator("/proc/self/task", error)) {
    std::string name;
    std::getline(std::ifstream(task.path() / "comm"), name);
    // On Linux a new thread inherits its creator's name, so an equal name means none was set. The
    // main thread matches too.
    if (name == processName) ids.insert(std::stoi(task.path().filename().string()));
  }
  return ids;
}

double threadCpuSeconds(const std::set<int>& ids) {
  double seconds = 0.0;
  for (int id : ids) {
    // Its first field is the time the thread has run, in nanoseconds.
    double nanoseconds = 0.0;
    // A thread that has ended has no such file; the read then fails and it adds 0.
    std::ifstream("/proc/self/task/" + std::to_string(id) + "/schedstat") >> nanoseconds;
    seconds += nanoseconds * 1e-9;
  }
  return seconds;
}

}  // namespace hofwelt::bench
