#include "bench/figures/host_noise.h"

#include <chrono>
#include <cstdint>

#include "bench/figures/process_figures.h"

namespace figures {
namespace {

using Steady = std::chrono::steady_clock;
using Micros = std::chrono::duration<double, std::micro>;

constexpr std::chrono::milliseconds kFrame{13};

// Arithmetic on a few cache lines, as a frame's logic mostly is; the result is kept so that it
// is not left out.
std::uint32_t Work(long steps) {
  static std::uint32_t cells[256];
  std::uint32_t x = 2463534242u;
  for (long i = 0; i < steps; ++i) {
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    cells[x & 255u] += x;
  }
  return cells[x & 255u];
}

double TimedWorkMicros(long steps, volatile std::uint32_t& sink) {
  const Steady::time_point start = Steady::now();
  sink = sink + Work(steps);
  return Micros(Steady::now() - start).count();
}

}  // namespace

ScheduleSleeper::ScheduleSleeper() {
  thread_ = std::thread([this] {
    Steady::time_point due = Steady::now();
    double last = SteadySeconds();
    while (!stopping_.load(std::memory_order_relaxed)) {
      due += kFrame;
      std::this_thread::sleep_until(due);
      const double woke = SteadySeconds();
      wakes_.push_back({woke, (woke - last) * 1000});
      last = woke;
    }
  });
}

ScheduleSleeper::~ScheduleSleeper() {
  stop();
}

void ScheduleSleeper::stop() {
  stopping_ = true;
  if (thread_.joinable()) thread_.join();
}

std::vector<double> ScheduleSleeper::periodsBetween(double from, double to) const {
  std::vector<double> periods;
  // The first wake is from the start, not a period.
  for (std::size_t i = 1; i < wakes_.size(); ++i) {
    if (wakes_[i].at >= from && wakes_[i].at <= to) periods.push_back(wakes_[i].periodMs);
  }
  return periods;
}

Spread FixedWorkSpread(double micros, int runs) {
  volatile std::uint32_t sink = 0;
  // Steps for `micros`, from the median of a short series of a known length.
  constexpr long kTrialSteps = 20000;
  std::vector<double> trial;
  for (int i = 0; i < 200; ++i) trial.push_back(TimedWorkMicros(kTrialSteps, sink));
  const double trialMedian = SpreadOf(trial).median;
  const long steps =
      trialMedian > 0 ? static_cast<long>(kTrialSteps * micros / trialMedian) : kTrialSteps;
  std::vector<double> timed;
  for (int i = 0; i < runs; ++i) timed.push_back(TimedWorkMicros(steps, sink));
  return SpreadOf(timed);
}

}  // namespace figures
