// The real clock: a steady monotonic clock read in microseconds, and frame pacing by sleeping
// (never spinning) as the frame pacer says.
#include <chrono>
#include <thread>

#include "runtime/clock.h"
#include "runtime/frame_pacer.h"

namespace rt {
namespace {

using Steady = std::chrono::steady_clock;

class RealClock final : public Clock {
 public:
  std::int64_t counter() const override {
    return std::chrono::duration_cast<std::chrono::microseconds>(Steady::now() - start_).count();
  }
  std::int64_t frequency() const override { return 1000000; }

  void pace() override { sleepUntil(pacer_.beginNext(Steady::now())); }
  void awaitShow() override { sleepUntil(pacer_.showAt(Steady::now())); }

 private:
  static void sleepUntil(Steady::time_point when) {
    if (when > Steady::now()) std::this_thread::sleep_until(when);
  }

  // Starts one second in, as the virtual clock does, so no tick difference is negative.
  Steady::time_point start_ = Steady::now() - std::chrono::seconds(1);
  FramePacer pacer_;
};

}  // namespace

std::unique_ptr<Clock> makeRealClock() {
  return std::make_unique<RealClock>();
}

}  // namespace rt
