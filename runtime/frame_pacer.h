// When each frame is begun and when it is shown, so that frames reach the screen every 13 ms
// however long each one's work takes: a frame is begun a lead ahead of its slot and, drawn, waits
// for the slot. The lead is the longest recent frame's work, counted from the moment the frame
// was due to begin (so a late wake-up counts), and a little more; it shrinks slowly after a slow
// frame. A frame that is late is shown at once and the next keeps the schedule; one more than two
// frames late starts a new schedule, so a stall is never followed by a burst of frames.
#pragma once

#include <chrono>

namespace rt {

class FramePacer {
 public:
  using Time = std::chrono::steady_clock::time_point;
  static constexpr std::chrono::milliseconds kFrame{13};
  static constexpr double kLeadMarginMs = 0.7, kLeadShrinkMs = 0.05, kLeadLeastMs = 1.0,
                          kLeadMostMs = 8.0;

  // A frame was shown at `now`: when to begin the next one (`now` itself when it is due).
  Time beginNext(Time now);
  // A frame is drawn at `now`: when to show it (`now` itself when it is due or late).
  Time showAt(Time now);

  double leadMs() const { return leadMs_; }

 private:
  Time showAt_, began_;
  double leadMs_ = kLeadLeastMs;
  bool anchored_ = false;  // false until the first frame is shown: it is shown as soon as drawn
};

}  // namespace rt
