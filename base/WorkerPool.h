// A few threads that run handed-over work in the order it was handed over; a pool of no
// threads runs each piece of work as it is handed over.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace hofwelt {

class WorkerPool {
 public:
  explicit WorkerPool(int threadCount);
  // Work not yet begun is dropped, and its futures report a broken promise; work under
  // way is finished first, so that no thread outlives the libraries it calls.
  ~WorkerPool();
  WorkerPool(const WorkerPool&) = delete;
  WorkerPool& operator=(const WorkerPool&) = delete;

  // Whether the work runs on threads of the pool's, rather than as it is handed over.
  bool runsAside() const { return !threads.empty(); }

  template <typename Result>
  std::future<Result> run(std::function<Result()> work) {
    auto task = std::make_shared<std::packaged_task<Result()>>(std::move(work));
    std::future<Result> result = task->get_future();
    push([task] { (*task)(); });
    return result;
  }

 private:
  void push(std::function<void()> job);
  void serve();

  std::mutex mutex;
  std::condition_variable jobsChanged;
  std::deque<std::function<void()>> jobs;
  bool closing = false;
  std::vector<std::thread> threads;
};

}  // namespace hofwelt
