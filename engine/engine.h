// The engine context: one per running game (and one per test). It owns the director, the
// audio engine, the image cache, the host bridge and the debug log, and runs frames.
#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/core/decode_budget.h"
#include "engine/core/geometry.h"
#include "engine/director/director.h"
#include "engine/host/host_bridge.h"
#include "engine/host/scene_files.h"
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
  // The language the game speaks ("de", "pt-BR"): images are looked for in the pack's
  // i18n/<language>/ folder first, then in the pack itself (English).
  std::string language = "en";
  std::string host_activity_class = "org/cradle/game/AppActivity";
  std::uint64_t decode_budget = kDecodeBudgetBytes;
  // One-switch play: the game's highlight moves by itself and one key acts on it.
  bool switch_scanning = false;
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
  // Which scenes' files are still on their way (the browser's first visit).
  SceneFiles& sceneFiles() { return scene_files_; }
  ImageCache& images() { return images_; }
  // What decoded pictures and sounds may hold in all; a sound device counts against it too.
  DecodeBudget& budget() { return budget_; }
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
  // The longest step a frame takes: a longer one (after a stall: a debugger, a hidden tab, a
  // slow device) is cut to this, so the game resumes where it stopped instead of jumping.
  static constexpr float kLongestStep = 0.1f;
  // A frame's timed events are played in at most this many slices; past it, the rest of the
  // frame is one slice (only a frame with that many actions ending inside it gets there).
  static constexpr int kMaxSlices = 1000;
  // Live, without decoding threads: what a frame spends decoding pictures on the game thread.
  static constexpr std::chrono::microseconds kDecodeSlice{4000};

  // One frame of `dt` seconds (at most kLongestStep): input, then the timed events in the
  // order of their due times (callbacks and the ends of actions), particles, a pending
  // scene change.
  void step(float dt);
  // Draws the current picture into `renderer` (the same path for window and screenshots).
  void draw(Renderer& renderer, bool debug_overlay = false);

  // For play on a real screen: pictures are decoded ahead of the scenes that will need them
  // (ImageCache::prefetch), and a fade whose next scene's pictures are not ready at its middle
  // holds its dark frame, drawn each frame with no game time passing, until they are. Off (a
  // headless run), the fade's middle waits for them, so every run is the same frame for
  // frame however fast the decoders are.
  void setLivePictures(bool live);
  bool livePictures() const { return live_pictures_; }
  // The last step was held at a fade's middle for the next scene's pictures.
  bool holdingForPictures() const { return holding_; }
  // The last step took no input, had no finger down and ran no scene change: the picture
  // may still move, but nothing the child started is under way (a host may pace it slower).
  bool lastStepCalm() const { return calm_; }

  // The listeners of `node` stop listening: a touch they claimed is cancelled for them, once.
  void cancelClaimsOf(const Node& node);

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
  bool claimed(const EventListener* listener) const;
  // The finger down is gone without an end: its claimers hear of it as cancelled.
  void cancelTouch();
  std::vector<Listening> listenersByPriority() const;
  struct NodeRef {
    Node* node;
    std::weak_ptr<void> life;
  };
  bool runDueCallbacks(const std::vector<NodeRef>& nodes, float dt);
  void runTimedEvents(float dt);
  std::vector<NodeRef> snapshot() const;
  void prepareIncoming(Renderer& renderer);
  // The pictures the scene faded to draws first, found once per scene at `width` x `height`.
  void listIncoming(int width, int height);
  // Every picture of the scene coming on screen is decoded and, where drawn, prepared.
  bool incomingReady();
  void decodeIncomingFor(std::chrono::microseconds slice);
  // A live step that would show a scene (at a fade's middle, or at once without a fade)
  // before it can be drawn.
  bool holdForPictures(float dt);
  // The frame the oldest scene still alive was made in.
  std::uint64_t oldestSceneFrame() const;

  EngineConfig config_;
  Log log_;
  double time_ = 0;
  std::uint64_t frame_ = 0;
  Audio audio_;
  HostBridge host_;
  SceneFiles scene_files_;
  DecodeBudget budget_;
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
  std::uint64_t oldest_scene_ = 0;   // oldestSceneFrame() when pictures were last let go
  std::vector<ImageDraw> incoming_;  // pictures of the scene faded to, not yet prepared
  const Scene* incoming_scene_ = nullptr;
  int drawn_width_ = 0, drawn_height_ = 0;  // the last renderer's size
  bool live_pictures_ = false;
  const Scene* arrived_ = nullptr;  // live: the last scene shown with its pictures ready
  bool holding_ = false;
  bool calm_ = false;
  std::unique_ptr<Application> application_;  // last, so it goes first
};

// Walks `root` in drawing order (negative z children, the node, the other children).
void visitInDrawOrder(Node* root, const std::function<void(Node*)>& visit);

}  // namespace engine
