// The helper thread's queue: jobs run in the order given, and a queue going
// away drops what has not begun and waits for what has.
#include "runtime/helper_queue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <mutex>
#include <vector>

namespace {

TEST(HelperQueue, RunsJobsInTheOrderGiven) {
  std::mutex lock;
  std::vector<int> ran;
  std::promise<void> last;
  {
    rt::HelperQueue queue;
    for (int i = 0; i < 20; ++i) {
      ASSERT_TRUE(queue.post([&, i] {
        {
          std::lock_guard<std::mutex> held(lock);
          ran.push_back(i);
        }
        if (i == 19) last.set_value();
      }));
    }
    last.get_future().wait();
  }
  std::vector<int> expected;
  for (int i = 0; i < 20; ++i) expected.push_back(i);
  EXPECT_EQ(ran, expected);
}

TEST(HelperQueue, GoingAwayDropsWhatHasNotBegunAndWaitsForTheRunningJob) {
  std::promise<void> begun;
  std::atomic<bool> firstFinished{false}, secondRan{false};
  {
    rt::HelperQueue queue;
    queue.post([&] {
      begun.set_value();
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      firstFinished = true;
    });
    queue.post([&] { secondRan = true; });
    begun.get_future().wait();
  }
  EXPECT_TRUE(firstFinished) << "the running job was waited for";
  EXPECT_FALSE(secondRan) << "the queued job was dropped";
}

}  // namespace
