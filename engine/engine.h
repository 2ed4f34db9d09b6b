// The engine context: one per running game (and one per test). It owns the director, the
// audio engine, the image cache, the host bridge and the debug log, and runs frames.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/core/geometry.h"
#include "engine/director/director.h"
#include "engine/host/host_bridge.h"
#include "engine/image/image.h"
#include "engine/log/log.h"
#include "engine/render/draw_list.h"

namespace engine {

class Application;

class AudioDevice;
class EventListener;
class Node;
class ParticleLibrary;
class Renderer;
class Scene;

struct EngineConfig {
  std::string asset_root;  // folder that image, particle and sound names are relative to
  std::string host_activity_class = "org/cradle/game/AppActivity";
};

// What an input source feeds in: view pixels, y down.
enum class InputKind { kTouchDown, kTouchMove, kTouchUp, kTouchCancel, kKeyReleased };
struct InputEvent {
  InputKind kind;
  Vec2 pixels;
  int key_code = 0;
  int pointer = 0;  // which finger; the engine follows only the one that went down first
};

class Engine {
 public:
  Engine(EngineConfig config, ImageDecoder& decoder, AudioDevice* audio_device = nullptr);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  Log& log() { return log_; }
  Audio& audio() { return audio_; }
  HostBridge& host() { return host_; }
  ImageCache& images() { return images_; }
  ParticleLibrary& particles() { return *particles_; }
  Director& director() { return director_; }
  const EngineConfig& config() const { return config_; }
  // The game's one application object; the engine owns it from the start hook on.
  void setApplication(std::unique_ptr<Application> application);
  Application* application() { return application_.get(); }

  double time() const { return time_; }
  std::uint64_t frame() const { return frame_; }

  // Queued input is delivered at the start of the next frame.
  void postInput(InputEvent event) { input_.push_back(event); }
  // One frame: input, due callbacks, actions, particles, a pending scene change.
  void step(float dt);
  // Draws the current picture into `renderer` (the same path for window and screenshots).
  void draw(Renderer& renderer, bool debug_overlay = false);

  // Counters that make arrival order and scheduling order exact and per engine.
  std::uint64_t nextArrival() { return ++arrivals_; }
  std::uint64_t nextSequence() { return ++sequences_; }
  std::uint32_t nextSeed() { return 0x9E3779B9u * static_cast<std::uint32_t>(++seeds_); }

 private:
  struct Claim {
    std::weak_ptr<void> life;
    Node* node;
    EventListener* listener;
  };

  // A node with listeners as it stood when an event arrived: handlers may add or destroy
  // nodes and listeners, so each is checked for life before it is used.
  struct Listening {
    std::weak_ptr<void> life;
    Node* node;
    std::vector<EventListener*> listeners;
  };

  void dispatch(const InputEvent& event);
  void touchBegan(Vec2 points, int pointer);
  void touchFollow(InputKind kind, Vec2 points, int pointer);
  void keyReleased(int code);
  void forgetTouch();
  // The finger down is gone without an end: its claimers hear of it as cancelled.
  void cancelTouch();
  std::vector<Listening> listenersByPriority() const;
  void runDueCallbacks(float dt);
  void stepNodes(float dt);
  void prepareIncoming(Renderer& renderer);

  EngineConfig config_;
  Log log_;
  double time_ = 0;
  std::uint64_t frame_ = 0;
  Audio audio_;
  HostBridge host_;
  ImageCache images_;
  std::unique_ptr<ParticleLibrary> particles_;
  Director director_;
  std::deque<InputEvent> input_;
  std::vector<Claim> claims_;
  bool touch_down_ = false;
  int touch_pointer_ = 0;
  Vec2 touch_points_{0, 0};  // where the finger down was last seen, in points
  std::uint64_t arrivals_ = 0, sequences_ = 0, seeds_ = 0;
  Scene* shown_ = nullptr;           // the scene on screen after the last step
  std::vector<ImageDraw> incoming_;  // pictures of the scene faded to, not yet prepared
  const Scene* incoming_scene_ = nullptr;
  std::unique_ptr<Application> application_;  // last, so it goes first
};

// Walks `root` in drawing order (negative z children, the node, the other children).
void visitInDrawOrder(Node* root, const std::function<void(Node*)>& visit);

}  // namespace engine
