/*
 * Paces frames to 13 ms slots. Call beginNext when a frame is shown and showAt when the next is
 * drawn, alternately: the first sets the slot and the wake time, and the second learns the lead
 * from that frame's work.
 */
#include "runtime/frame_pacer.h"

#include <algorithm>

namespace rt {
namespace {

using Millis = std::chrono::duration<double, std::milli>;

}  // namespace

FramePacer::Time FramePacer::beginNext(Time now) {
  if (!anchored_ || now > showAt_ + 2 * kFrame) {
    anchored_ = true;
    showAt_ = now;  // the next frame is shown as soon as it is drawn
    began_ = now;
    return now;
  }
  showAt_ += kFrame;
  const Time wakeAt = showAt_ - std::chrono::duration_cast<Time::duration>(Millis(leadMs_));
  began_ = std::max(wakeAt, now);
  return began_;
}

FramePacer::Time FramePacer::showAt(Time now) {
  if (!anchored_) return now;
  const double workMs = Millis(now - began_).count();
  // For example, 3 ms of work with a 5 ms lead gives max(3.7, 4.95) = 4.95, which is then kept
  // between 1 and 8 ms.
  leadMs_ = std::clamp(std::max(workMs + kLeadMarginMs, leadMs_ - kLeadShrinkMs), kLeadLeastMs,
                       kLeadMostMs);
  return std::max(showAt_, now);
}

}  // namespace rt
