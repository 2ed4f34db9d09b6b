/*
 * Decodes queued pictures on worker threads or, when there are none, inside deferred futures that
 * run on the thread that first waits for them. Either way run() fills the image and its outcome
 * before the future becomes ready, so both can be read after a wait. The mutex guards only the job
 * queue and the stop flag; the records stay with the queueing thread, which collects failures from
 * them.
 */
#include "engine/image/image_preload.h"

#include <cstdint>
#include <cstdio>

#include "engine/core/pack_file.h"
#include "engine/image/png_header.h"

namespace engine {

std::optional<PixelSize> pngFileSize(const std::string& path) {
  std::uint8_t header[kPngHeaderBytes];
  // A file the pack may not hold is decoded at once too, where it is refused with its reason.
  std::FILE* file = openPackFile(path, kMaxPngFileBytes, nullptr);
  if (!file) return std::nullopt;
  const bool read = std::fread(header, 1, sizeof header, file) == sizeof header;
  std::fclose(file);
  if (!read) return std::nullopt;
  // Past the image limits it is decoded at once, where the decoder refuses it with a reason.
  if (!checkPngHeader(header, sizeof header).empty()) return std::nullopt;
  // This has a value, since checkPngHeader refuses whatever pngHeaderSize cannot read, and sides
  // within the limit fit an int.
  std::optional<PngSize> size = pngHeaderSize(header, sizeof header);
  return PixelSize{int(size->width), int(size->height)};
}

ImagePreloader::ImagePreloader(DecoderFactory make_decoder, int threads)
    : make_decoder_(std::move(make_decoder)) {
  for (int i = 0; i < threads; ++i) {
    workers_.emplace_back([this] { work(); });
  }
}

ImagePreloader::~ImagePreloader() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
    // Destroying a job's promise makes its future ready with an error, so a wait on it still
    // returns, though no pixels were decoded.
    queue_.clear();
  }
  wake_.notify_all();
  for (std::thread& t : workers_) t.join();
}

void ImagePreloader::queue(Image& image, std::string path) {
  Job job{&image, std::move(path), {}, std::make_shared<Outcome>()};
  if (workers_.empty()) return defer(std::move(job));
  // The future is taken before the job moves into the queue, where a worker may claim it at once.
  image.pixels_ready = job.done.get_future().share();
  records_.push_back({image.name, image.pixels_ready, job.outcome});
  {
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(job));
  }
  wake_.notify_one();
}

std::optional<ImagePreloader::Job> ImagePreloader::take(bool block) {
  std::unique_lock lock(mutex_);
  if (block) wake_.wait(lock, [this] { return stop_ || !queue_.empty(); });
  // Once stopping, no job is handed out, and the empty result ends the worker's loop.
  if (stop_ || queue_.empty()) return std::nullopt;
  Job job = std::move(queue_.front());
  queue_.pop_front();
  return job;
}

void ImagePreloader::run(Job& job, ImageDecoder& decoder) {
  std::optional<Image> decoded = decoder.decodeFile(job.path);
  // The size was promised from the header; pixels of any other size are not these.
  if (decoded && decoded->width == job.image->width && decoded->height == job.image->height) {
    job.image->rgba = std::move(decoded->rgba);
    job.outcome->ok = true;
  } else {
    job.outcome->why =
        decoded ? "its pixels are not the size its header declares" : decoder.lastError();
    // Its size was handed out already, so it keeps that size, but shows the fault.
    paintPlaceholder(*job.image);
  }
  job.done.set_value();
}

void ImagePreloader::defer(Job job) {
  auto shared = std::make_shared<Job>(std::move(job));
  Image& image = *shared->image;
  // Starts no thread: the first wait() runs the decode, using this preloader's own decoder. run()
  // also sets the job's promise, but here the future handed out is the async one.
  image.pixels_ready = std::async(std::launch::deferred, [this, shared] {
                         if (!own_decoder_) own_decoder_ = make_decoder_();
                         run(*shared, *own_decoder_);
                       }).share();
  records_.push_back({image.name, image.pixels_ready, shared->outcome});
}

bool ImagePreloader::decodeFor(std::chrono::microseconds slice) {
  const auto start = std::chrono::steady_clock::now();
  bool spent = false;
  for (Record& r : records_) {
    if (r.done.wait_for(std::chrono::seconds(0)) != std::future_status::deferred) continue;
    // Tested only on meeting another waiting picture, so true means work is left. With a 4 ms
    // slice and 3 ms decodes, two run (6 ms) and the third returns true.
    if (spent) return true;
    r.done.wait();  // runs the decode here
    spent = std::chrono::steady_clock::now() - start >= slice;
  }
  return false;
}

std::vector<ImagePreloader::Failure> ImagePreloader::takeFinished() {
  std::vector<Failure> failed;
  std::erase_if(records_, [&](const Record& r) {
    // A deferred decode nobody has waited for reports deferred, not ready, so it stays listed.
    if (r.done.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return false;
    if (!r.outcome->ok) failed.push_back({r.name, r.outcome->why});
    return true;
  });
  return failed;
}

void ImagePreloader::work() {
  std::unique_ptr<ImageDecoder> decoder = make_decoder_();
  while (std::optional<Job> job = take(true)) run(*job, *decoder);
}

std::vector<ImagePreloader::Failure> ImagePreloader::finishAll() {
  while (std::optional<Job> job = take(false)) {
    if (!own_decoder_) own_decoder_ = make_decoder_();
    run(*job, *own_decoder_);
  }
  std::vector<Failure> failed;
  for (Record& r : records_) {
    // Waits for decodes a worker had already taken; without threads the queue was empty and this
    // wait runs each deferred decode.
    r.done.wait();
    if (!r.outcome->ok) failed.push_back({r.name, r.outcome->why});
  }
  records_.clear();
  return failed;
}

}  // namespace engine
