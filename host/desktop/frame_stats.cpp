/*
 * Turns frame samples into text: add() feeds two tallies, one of the current second and one of the
 * whole run. line() reads the first; summary() and memory() read the second, which startSecond()
 * leaves alone. No second ends by itself: the caller checks secondDone(), takes line(), then calls
 * startSecond().
 */
#include "host/desktop/frame_stats.h"

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>

namespace cradle {

void FrameStats::add(const FrameSample& s, double dt) {
  const double work = s.update_ms + s.draw_ms;
  work_ms_.push_back(work);
  drawn_total_ += s.drawn;
  second_time_ += dt;
  ++second_frames_;
  second_drawn_ += s.drawn;
  second_update_ += s.update_ms;
  second_draw_ += s.draw_ms;
  second_worst_ = std::max(second_worst_, work);
  last_ = s;
  // The sum is compared, so both parts memory() prints come from one frame; a tie keeps the
  // earlier.
  if (s.decoded_bytes + s.drawn_bytes > most_held_.decoded_bytes + most_held_.drawn_bytes) {
    most_held_ = s;
  }
}

void FrameStats::startSecond() {
  second_time_ = 0;
  second_frames_ = second_drawn_ = 0;
  second_update_ = second_draw_ = second_worst_ = 0;
}

std::string FrameStats::line() const {
  // Straight after startSecond() no frame is counted, and dividing by 1 prints zeros.
  const double n = std::max(second_frames_, 1);
  char text[160];
  std::snprintf(text, sizeof text,
                "update %.2f ms  draw %.2f ms  worst %.2f ms  drawn %d/s  nodes %d  particles %d",
                second_update_ / n, second_draw_ / n, second_worst_, second_drawn_, last_.nodes,
                last_.particles);
  return text;
}

std::string FrameStats::summary() const {
  if (work_ms_.empty()) return "no frames";
  std::vector<double> sorted = work_ms_;
  std::sort(sorted.begin(), sorted.end());
  const long over = std::count_if(sorted.begin(), sorted.end(), [](double w) { return w > 16.7; });
  char text[200];
  // Of 200 sorted frames the median is index 100 and p99 index 198; one frame gives index 0 for
  // both.
  std::snprintf(text, sizeof text,
                "%zu frames, %llu drawn: median %.2f ms, p99 %.2f ms, longest %.2f ms, %ld over "
                "16.7 ms",
                sorted.size(), static_cast<unsigned long long>(drawn_total_),
                sorted[sorted.size() / 2], sorted[sorted.size() * 99 / 100], sorted.back(), over);
  return text;
}

std::string FrameStats::memory() const {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  auto mb = [](std::uint64_t bytes) { return double(bytes) / (1 << 20); };
  char text[200];
  // Linux gives ru_maxrss in kilobytes, the picture counts are bytes.
  std::snprintf(text, sizeof text,
                "peak RSS %.0f MB; pictures held at most %.0f MB (%.0f MB decoded, %.0f MB "
                "textures and scaled copies)",
                double(usage.ru_maxrss) / 1024, mb(mostHeld()), mb(most_held_.decoded_bytes),
                mb(most_held_.drawn_bytes));
  return text;
}

}  // namespace cradle
