// What frames cost: update and draw time, drawn frames, nodes and live particles. `cradle
// --stats` shows it in the window's corner and logs it every second; headless runs end with a
// summary of the whole run.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace cradle {

struct FrameSample {
  double update_ms = 0;
  double draw_ms = 0;
  bool drawn = false;  // the picture was drawn (and in a window presented)
  int nodes = 0;
  int particles = 0;
  std::uint64_t decoded_bytes = 0;  // pixels the image cache holds decoded
  std::uint64_t drawn_bytes = 0;    // pixels the renderer's textures and scaled copies hold
};

class FrameStats {
 public:
  void add(const FrameSample& sample, double dt);
  // True once a second of game time has gathered; line() then describes that second.
  bool secondDone() const { return second_time_ >= 1.0; }
  std::string line() const;
  void startSecond();
  // Median, 99th percentile and longest frame of the whole run, frames over 16.7 ms and
  // drawn frames.
  std::string summary() const;
  const std::vector<double>& work() const { return work_ms_; }
  // The process's peak resident memory, and the most the pictures held at once (decoded, and
  // as textures and scaled copies).
  std::string memory() const;
  // The most the pictures held in one frame, in bytes.
  std::uint64_t mostHeld() const { return most_held_.decoded_bytes + most_held_.drawn_bytes; }

 private:
  std::vector<double> work_ms_;  // update plus draw, every frame of the run
  std::uint64_t drawn_total_ = 0;
  double second_time_ = 0;
  int second_frames_ = 0, second_drawn_ = 0;
  double second_update_ = 0, second_draw_ = 0, second_worst_ = 0;
  FrameSample last_;
  FrameSample most_held_;  // the frame whose pictures held the most
};

}  // namespace cradle
