// What the machine itself does to a program that does nothing wrong, measured beside the game's
// figures so that a loud host can be told from a slow game: a plain thread that only sleeps to
// the frames' 13 ms schedule while the game plays (how late the host wakes it), and a fixed
// piece of work as long as a frame's logic, timed over and over (how often the host interrupts
// it).
#pragma once

#include <atomic>
#include <thread>
#include <vector>

#include "bench/figures/stats.h"

namespace figures {

// Sleeps to a 13 ms schedule on a thread of its own from its making until stop().
class ScheduleSleeper {
 public:
  ScheduleSleeper();
  ~ScheduleSleeper();
  ScheduleSleeper(const ScheduleSleeper&) = delete;
  ScheduleSleeper& operator=(const ScheduleSleeper&) = delete;

  void stop();
  // After stop(): the times between its wakes, in milliseconds, of the wakes between two
  // moments of SteadySeconds.
  std::vector<double> periodsBetween(double from, double to) const;

 private:
  struct Wake {
    double at, periodMs;
  };
  std::atomic<bool> stopping_{false};
  std::vector<Wake> wakes_;
  std::thread thread_;
};

// The spread, in microseconds, of `runs` timings of a fixed piece of work that takes about
// `micros` on this machine.
Spread FixedWorkSpread(double micros, int runs);

}  // namespace figures
