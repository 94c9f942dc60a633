#include "base/FileReadAhead.h"

#include "base/Platform.h"

namespace hofwelt {
namespace {

// exit() skips the destructors of the objects on the stack, so a fatal error during
// assembly would leave the threads reading while the libraries they call are unloaded.
FileReadAhead* running = nullptr;

struct StopWorkersAtExit {
  ~StopWorkersAtExit() {
    if (running) running->stopWorkers();
  }
} stopWorkersAtExit;

}  // namespace

FileReadAhead::FileReadAhead() {
  pool = std::make_unique<WorkerPool>(workerThreadCount());
  running = this;
}

FileReadAhead::~FileReadAhead() {
  if (running == this) running = nullptr;
  stopWorkers();
}

void FileReadAhead::stopWorkers() { pool.reset(); }

FileReadAhead* FileReadAhead::current() { return running; }

std::vector<std::string> FileReadAhead::neverTaken() const {
  std::vector<std::string> paths;
  for (const auto& reading : readings) paths.push_back(reading.first.first);
  return paths;
}

std::unique_ptr<FileReadAhead::ReadingUnderWay> FileReadAhead::remove(const std::string& path,
                                                                      const std::string& manner) {
  const auto found = readings.find({path, manner});
  if (found == readings.end()) {
    missed.push_back(path);
    return nullptr;
  }
  std::unique_ptr<ReadingUnderWay> reading = std::move(found->second);
  readings.erase(found);
  return reading;
}

}  // namespace hofwelt
