// cradle in the browser: wires the page's events to the web host and runs one game frame
// per animation frame. The page reaches the host through the cradle_* functions.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <cstring>
#include <utility>

#include "engine/event/listener.h"
#include "host/web/web_host.h"

namespace {

using cradle::WebHost;

constexpr const char* kCanvas = "#canvas";
constexpr int kMouseFinger = -2;  // never a touch identifier

WebHost& hostOf(void* data) {
  return *static_cast<WebHost*>(data);
}

EM_BOOL onTouch(int type, const EmscriptenTouchEvent* e, void* data) {
  WebHost& host = hostOf(data);
  for (int i = 0; i < e->numTouches; ++i) {
    const EmscriptenTouchPoint& t = e->touches[i];
    if (!t.isChanged) continue;
    const int finger = int(t.identifier);
    const double x = double(t.targetX), y = double(t.targetY);
    if (type == EMSCRIPTEN_EVENT_TOUCHSTART)
      host.touchDown(finger, x, y);
    else if (type == EMSCRIPTEN_EVENT_TOUCHMOVE)
      host.touchMove(finger, x, y);
    else
      host.touchUp(finger, x, y);  // end and cancel both lift the finger
  }
  return EM_TRUE;  // no scrolling, zooming or emulated mouse events on the canvas
}

EM_BOOL onMouse(int type, const EmscriptenMouseEvent* e, void* data) {
  WebHost& host = hostOf(data);
  if (e->button != 0 && type != EMSCRIPTEN_EVENT_MOUSEMOVE) return EM_FALSE;
  const double x = double(e->targetX), y = double(e->targetY);
  if (type == EMSCRIPTEN_EVENT_MOUSEDOWN)
    host.touchDown(kMouseFinger, x, y);
  else if (type == EMSCRIPTEN_EVENT_MOUSEMOVE)
    host.touchMove(kMouseFinger, x, y);
  else
    host.touchUp(kMouseFinger, x, y);
  return EM_TRUE;
}

// The keys that move the highlight and tap what it shows; Shift+Tab goes back as Up does.
int highlightKey(const EmscriptenKeyboardEvent* e) {
  static constexpr std::pair<const char*, int> kKeys[] = {
      {"Tab", engine::kKeyTab},         {"Enter", engine::kKeyEnter},
      {" ", engine::kKeySpace},         {"ArrowUp", engine::kKeyUp},
      {"ArrowDown", engine::kKeyDown},  {"ArrowLeft", engine::kKeyLeft},
      {"ArrowRight", engine::kKeyRight}};
  for (const auto& [name, code] : kKeys) {
    if (std::strcmp(e->key, name) != 0) continue;
    return code == engine::kKeyTab && e->shiftKey ? engine::kKeyUp : code;
  }
  return 0;
}

EM_BOOL onKeyUp(int, const EmscriptenKeyboardEvent* e, void* data) {
  if (const int code = highlightKey(e)) {
    hostOf(data).key(code);
    return EM_TRUE;
  }
  if (std::strcmp(e->key, "Escape") != 0) return EM_FALSE;
  hostOf(data).back();
  return EM_TRUE;
}

// The page keeps these keys for the game: Tab does not leave the canvas, Space does not scroll.
EM_BOOL onKeyDown(int, const EmscriptenKeyboardEvent* e, void*) {
  return highlightKey(e) != 0 ? EM_TRUE : EM_FALSE;
}

EM_BOOL onVisibility(int, const EmscriptenVisibilityChangeEvent* e, void* data) {
  hostOf(data).setVisible(!e->hidden);
  return EM_FALSE;
}

EM_BOOL onResize(int, const EmscriptenUiEvent*, void* data) {
  hostOf(data).fitCanvas();
  return EM_FALSE;
}

void listen(WebHost* host) {
  emscripten_set_touchstart_callback(kCanvas, host, EM_FALSE, onTouch);
  emscripten_set_touchmove_callback(kCanvas, host, EM_FALSE, onTouch);
  emscripten_set_touchend_callback(kCanvas, host, EM_FALSE, onTouch);
  emscripten_set_touchcancel_callback(kCanvas, host, EM_FALSE, onTouch);
  emscripten_set_mousedown_callback(kCanvas, host, EM_FALSE, onMouse);
  emscripten_set_mousemove_callback(kCanvas, host, EM_FALSE, onMouse);
  emscripten_set_mouseup_callback(kCanvas, host, EM_FALSE, onMouse);
  emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, host, EM_FALSE, onKeyUp);
  emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, host, EM_FALSE, onKeyDown);
  emscripten_set_visibilitychange_callback(host, EM_FALSE, onVisibility);
  emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, host, EM_FALSE, onResize);
}

void tick(void* data) {
  hostOf(data).tick();
}

}  // namespace

int main() {
  // Lives as long as the page; the cradle_* functions reach it through Module.cradleHost.
  auto* host = new WebHost;
  if (!host->start()) {
    EM_ASM(if (Module.cradleFailed) Module.cradleFailed(););
    return 1;
  }
  listen(host);
  EM_ASM({ Module.cradleHost = $0; }, host);
  emscripten_set_main_loop_arg(tick, host, 0, EM_TRUE);
  return 0;
}
