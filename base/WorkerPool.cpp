/*
 * One queue under one mutex links callers to workers, who sleep on the condition variable while it
 * is empty.
 */
#include "base/WorkerPool.h"

namespace hofwelt {

WorkerPool::WorkerPool(int threadCount) {
  for (int index = 0; index < threadCount; ++index) threads.emplace_back([this] { serve(); });
}

WorkerPool::~WorkerPool() {
  {
    const std::lock_guard<std::mutex> lock(mutex);
    // Set under the mutex, so that no worker misses it between testing the condition and going to
    // sleep.
    closing = true;
    jobs.clear();
  }
  jobsChanged.notify_all();
  for (std::thread& thread : threads) thread.join();
}

void WorkerPool::push(std::function<void()> job) {
  if (threads.empty()) {
    job();
    return;
  }
  {
    const std::lock_guard<std::mutex> lock(mutex);
    jobs.push_back(std::move(job));
  }
  jobsChanged.notify_one();
}

void WorkerPool::serve() {
  for (;;) {
    std::function<void()> job;
    {
      std::unique_lock<std::mutex> lock(mutex);
      jobsChanged.wait(lock, [this] { return closing || !jobs.empty(); });
      if (closing) return;
      job = std::move(jobs.front());
      jobs.pop_front();
    }
    // The lock is released by here, so jobs can run side by side.
    job();
  }
}

}  // namespace hofwelt
