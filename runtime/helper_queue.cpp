/*
 * Runs posted jobs one at a time, in order, on a single thread that the first post starts. Post,
 * run and the destructor share the job list and the stop flag under one mutex.
 */
#include "runtime/helper_queue.h"

#include <system_error>
#include <utility>

namespace rt {

HelperQueue::~HelperQueue() {
  {
    std::lock_guard<std::mutex> held(lock_);
    stopping_ = true;
    jobs_.clear();
  }
  wake_.notify_one();
  if (thread_.joinable()) thread_.join();
}

bool HelperQueue::post(std::function<void()> job) {
  std::lock_guard<std::mutex> held(lock_);
  if (!thread_.joinable()) {
    try {
      thread_ = std::thread([this] { run(); });
    } catch (const std::system_error&) {
      return false;
    }
  }
  jobs_.push_back(std::move(job));
  wake_.notify_one();
  return true;
}

void HelperQueue::run() {
  std::unique_lock<std::mutex> held(lock_);
  for (;;) {
    wake_.wait(held, [this] { return stopping_ || !jobs_.empty(); });
    if (stopping_) return;
    std::function<void()> job = std::move(jobs_.front());
    jobs_.pop_front();
    // Unlocked while the job runs, so posts do not wait for it.
    held.unlock();
    job();
    held.lock();
  }
}

}  // namespace rt
