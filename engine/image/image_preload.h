// Decodes pictures on worker threads, or, with none (a browser without threads), on the game
// thread a few milliseconds a frame. The image cache hands out an image with its size read
// from the file's header at once and its pixels later: a scene built during a fade has them
// before its first frame, and the game thread never waits for a decode it does not draw.
#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/image/image.h"

namespace engine {

struct PixelSize {
  int width = 0, height = 0;
};

// The size a PNG file declares, or nullopt when the file cannot be read or is no PNG.
std::optional<PixelSize> pngFileSize(const std::string& path);

// Whether this build can run decoding threads at all (a WebAssembly build without threads
// decodes on the spot instead).
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
inline constexpr bool kCanDecodeAhead = false;
#else
inline constexpr bool kCanDecodeAhead = true;
#endif

class ImagePreloader {
 public:
  using DecoderFactory = std::function<std::unique_ptr<ImageDecoder>()>;
  // Each worker (and a waiting caller) decodes with its own decoder from `make_decoder`.
  // With no threads, decodes wait for decodeFor, or for whoever needs the pixels first.
  ImagePreloader(DecoderFactory make_decoder, int threads);
  // Drops decodes not yet begun and waits for those running.
  ~ImagePreloader();
  ImagePreloader(const ImagePreloader&) = delete;
  ImagePreloader& operator=(const ImagePreloader&) = delete;

  // Decodes `path` into `image`, whose name and size are set and which must outlive this.
  // Sets image.pixels_ready; its pixels must not be read before that is ready.
  void queue(Image& image, std::string path);
  struct Failure {
    std::string name;
    std::string why;  // the decoder's reason, "" if it gave none
  };
  // Waits for every queued decode, helping with those not yet begun; returns the images that
  // did not decode, in the order they were queued.
  std::vector<Failure> finishAll();
  // The decodes finished so far, taken off the list without waiting for the others; returns
  // those that failed.
  std::vector<Failure> takeFinished();
  // Without threads: decodes queued pictures, oldest first, until `slice` has been spent (at
  // least one; a picture once begun is finished). False when none is left waiting.
  bool decodeFor(std::chrono::microseconds slice);
  int threads() const { return int(workers_.size()); }

 private:
  struct Outcome;
  struct Job {
    Image* image;
    std::string path;
    std::promise<void> done;
    std::shared_ptr<Outcome> outcome;  // written before `done` is set
  };
  struct Outcome {
    bool ok = false;
    std::string why;
  };
  struct Record {
    std::string name;
    std::shared_future<void> done;
    std::shared_ptr<Outcome> outcome;
  };

  void work();
  // Without threads: a decode that runs when its pixels are first waited for.
  void defer(Job job);
  std::optional<Job> take(bool block);
  void run(Job& job, ImageDecoder& decoder);

  DecoderFactory make_decoder_;
  std::unique_ptr<ImageDecoder> own_decoder_;  // for the caller of finishAll
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Job> queue_;
  std::vector<Record> records_;  // the game thread's alone
  bool stop_ = false;
  std::vector<std::thread> workers_;
};

}  // namespace engine
