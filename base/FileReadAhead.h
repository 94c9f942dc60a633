// Files read on worker threads while the window and its OpenGL context come up. Start-up
// queues each reading; a loader (loadImage, loadModel, loadSound, each beside its reader)
// takes its file from the read-ahead that runs, in the place and order it would have read
// it, so the uploads, the messages and the fatal errors keep their order. The read-ahead
// knows nothing of what the files hold.
#pragma once

#include <functional>
#include <future>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/WorkerPool.h"

namespace hofwelt {

class FileReadAhead {
 public:
  // Reads on as many threads as the machine has cores (where the platform has none, each
  // file as it is queued), and becomes the read-ahead the loaders consult until it is
  // destroyed.
  FileReadAhead();
  // Drops the reads not begun and waits for those under way.
  ~FileReadAhead();
  FileReadAhead(const FileReadAhead&) = delete;
  FileReadAhead& operator=(const FileReadAhead&) = delete;

  // Starts `read` of the file at `path` behind the readings queued before it. `manner`
  // tells two readings of one file apart (an image with or without its mipmap chain): a
  // loader takes the file only when it asks for it read in the same manner.
  template <typename Result>
  void queue(const std::string& path, const std::string& manner, std::function<Result()> read) {
    auto reading = std::make_unique<Reading<Result>>();
    reading->result = pool->run<Result>(std::move(read));
    readings[{path, manner}] = std::move(reading);
  }

  // For the loaders: the file read ahead for them, each handed out once; nothing when no
  // read-ahead runs or it does not hold the file read in that manner, which is then
  // listed as read on the spot.
  template <typename Result>
  static std::optional<Result> take(const std::string& path, const std::string& manner) {
    FileReadAhead* readAhead = current();
    if (!readAhead) return std::nullopt;
    const std::unique_ptr<ReadingUnderWay> reading = readAhead->remove(path, manner);
    auto* read = dynamic_cast<Reading<Result>*>(reading.get());
    if (!read) return std::nullopt;
    return read->result.get();
  }

  // Whether the readings run on threads of their own; without, each runs as it is queued,
  // on the caller's thread.
  bool readsAside() const { return pool && pool->runsAside(); }

  // The files a loader had to read itself while this ran: not read ahead, or read ahead
  // in another manner. Each one cost the caller's thread its time.
  const std::vector<std::string>& readOnTheSpot() const { return missed; }
  // The files read ahead that no loader has taken.
  std::vector<std::string> neverTaken() const;

  // Drops the reads not begun and waits for those under way. A game that ends on a fatal
  // error while a read-ahead runs calls this at exit, before the libraries the readers
  // call are unloaded.
  void stopWorkers();

 private:
  struct ReadingUnderWay {
    virtual ~ReadingUnderWay() = default;
  };
  template <typename Result>
  struct Reading : ReadingUnderWay {
    std::future<Result> result;
  };
  using Key = std::pair<std::string, std::string>;  // the path, the manner

  // The read-ahead that runs, if any.
  static FileReadAhead* current();
  // The reading queued under the key, no longer held here; null, and listed as missed,
  // when there is none.
  std::unique_ptr<ReadingUnderWay> remove(const std::string& path, const std::string& manner);

  std::unique_ptr<WorkerPool> pool;
  std::map<Key, std::unique_ptr<ReadingUnderWay>> readings;
  std::vector<std::string> missed;
};

}  // namespace hofwelt
