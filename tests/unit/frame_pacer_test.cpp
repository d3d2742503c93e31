// The frame pacer on made-up times: frames reach the screen on their 13 ms slots whatever
// their work took, late ones are shown at once without a burst after them, and the lead follows
// the work.
#include "runtime/frame_pacer.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using rt::FramePacer;
using Time = FramePacer::Time;

Time::duration Work(double ms) {
  return std::chrono::duration_cast<Time::duration>(std::chrono::duration<double, std::milli>(ms));
}
// Times are counted from a second in, so none is negative.
Time At(double ms) {
  return Time{} + Work(1000 + ms);
}
double Ms(Time t) {
  return std::chrono::duration<double, std::milli>(t - Time{}).count() - 1000;
}

// Runs frames whose work takes the given milliseconds (from when each is begun, the first at 0)
// and returns when each was shown; showing takes no time.
std::vector<double> ShowTimes(const std::vector<double>& workMs) {
  FramePacer pacer;
  std::vector<double> shown;
  Time now = At(0);
  for (double work : workMs) {
    now = pacer.showAt(now + Work(work));
    shown.push_back(Ms(now));
    now = pacer.beginNext(now);
  }
  return shown;
}

TEST(FramePacer, FramesAreShownOnTheirSlotsWhateverTheirWork) {
  // The first frame is shown at once, and so is the next, which starts the schedule: from then
  // on the slots are 13 ms apart. Frame 3 works longer than any before it and is late; once
  // learnt, as long work lands on its slot as short work does.
  const auto shown = ShowTimes({0, 0, 0.5, 3, 0.5, 2.5, 0.2, 3, 3, 1});
  EXPECT_EQ(shown[1], 0);
  EXPECT_GT(shown[3], 26);
  for (std::size_t i = 2; i < shown.size(); ++i) {
    if (i == 3) continue;
    EXPECT_NEAR(shown[i], 13.0 * static_cast<double>(i - 1), 1e-6) << "frame " << i;
  }
}

TEST(FramePacer, LateFramesAreShownAtOnceAndTheScheduleHolds) {
  // The 20 ms frame misses its slot (26) and the next one's (39): both are shown as soon as
  // drawn, and the frame after them is on its slot again.
  const auto shown = ShowTimes({0, 0, 1, 20, 1, 1, 1});
  EXPECT_GT(shown[3], 39);
  EXPECT_NEAR(shown[4], shown[3] + 1, 1e-6);
  EXPECT_NEAR(shown[5], 52, 1e-6);
  EXPECT_NEAR(shown[6], 65, 1e-6);
}

TEST(FramePacer, AStallStartsANewScheduleInsteadOfABurst) {
  // After 100 ms of work the missed slots are forgotten: the next frame is shown as soon as
  // drawn and the slots run 13 ms on from the stalled frame's showing.
  const auto shown = ShowTimes({0, 0, 1, 100, 1, 1, 1});
  EXPECT_NEAR(shown[4], shown[3] + 1, 1e-6);
  EXPECT_NEAR(shown[5], shown[3] + 13, 1e-6);
  EXPECT_NEAR(shown[6], shown[3] + 26, 1e-6);
}

TEST(FramePacer, TheLeadFollowsTheWorkAndShrinksSlowly) {
  FramePacer pacer;
  Time now = pacer.showAt(At(0));
  const auto frame = [&](double work) { now = pacer.showAt(pacer.beginNext(now) + Work(work)); };
  frame(0.1);
  EXPECT_DOUBLE_EQ(pacer.leadMs(), FramePacer::kLeadLeastMs);
  frame(5);
  EXPECT_NEAR(pacer.leadMs(), 5 + FramePacer::kLeadMarginMs, 1e-6);
  frame(0.1);
  EXPECT_NEAR(pacer.leadMs(), 5 + FramePacer::kLeadMarginMs - FramePacer::kLeadShrinkMs, 1e-6);
  frame(50);
  EXPECT_DOUBLE_EQ(pacer.leadMs(), FramePacer::kLeadMostMs) << "a stall sets no lead beyond it";
}

}  // namespace
