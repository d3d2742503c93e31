// A helper thread that runs background jobs one after another, in the order they were given:
// the pictures decoded ahead. One thread for all of them costs a thread's start once, and never
// takes more than one core from the thread that draws the frames.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace rt {

class HelperQueue {
 public:
  HelperQueue() = default;
  // Drops the jobs not begun and waits for the one running.
  ~HelperQueue();
  HelperQueue(const HelperQueue&) = delete;
  HelperQueue& operator=(const HelperQueue&) = delete;

  // Queues a job, starting the thread with the first; false (the job dropped) when no thread
  // can be had.
  bool post(std::function<void()> job);

 private:
  void run();

  std::mutex lock_;
  std::condition_variable wake_;
  std::deque<std::function<void()>> jobs_;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace rt
