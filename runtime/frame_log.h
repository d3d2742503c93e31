// A line per frame shown, for the benchmarks, written only when the environment variable
// GLINT_FRAME_LOG names a file: when the frame was shown (milliseconds of the real-time clock,
// and microseconds of the steady clock), how long building, drawing and showing it took
// (microseconds, the wait for its slot left out), and the software renderer's counts (cards
// drawn, pixels written, pixels of the picture drawn again, rectangles).
#pragma once

namespace rt {

// Draws a frame with `draw`, waits with `wait` and shows it with `show`; when the log is on,
// logs when it was shown and how long drawing and showing took, the wait left out.
template <typename Draw, typename Wait, typename Show>
void drawLogged(Draw draw, Wait wait, Show show);

void logFrame(long long shownMs, long long shownMicros, long drawMicros);
bool frameLogOn();
long long realTimeMs();
long long steadyMicros();

template <typename Draw, typename Wait, typename Show>
void drawLogged(Draw draw, Wait wait, Show show) {
  if (!frameLogOn()) {
    draw();
    wait();
    show();
    return;
  }
  const long long start = steadyMicros();
  draw();
  const long long drawn = steadyMicros();
  wait();
  const long long waited = steadyMicros();
  show();
  const long long shown = steadyMicros();
  logFrame(realTimeMs(), shown, static_cast<long>(drawn - start + shown - waited));
}

}  // namespace rt
