// Test support for the real window: an Xvfb server of the test's own, `cradle` started on it
// as a child process, and the X calls a window manager or a person would make (resize, close,
// move the pointer and press).
#pragma once

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "tests/desktop/desktop_support.h"

namespace cradle::testing {

// Waits up to `seconds` for `done`, checking every 20 ms.
template <class F>
bool waitFor(F done, double seconds = 20) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return true;
}

class XServer {
 public:
  XServer() {
    int fds[2];
    if (pipe(fds) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      prctl(PR_SET_PDEATHSIG, SIGKILL);  // gone with the test, however the test ends
      ::close(fds[0]);
      const std::string fd = std::to_string(fds[1]);
      execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten",
             "tcp", static_cast<char*>(nullptr));
      _exit(127);
    }
    ::close(fds[1]);
    // The display's number, then a newline, perhaps in pieces.
    std::string number;
    char c = 0;
    while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    ::close(fds[0]);
    if (!number.empty()) name_ = ":" + number;
    // A busy machine may take a moment to accept the first client.
    if (!name_.empty())
      waitFor([&] { return (display_ = XOpenDisplay(name_.c_str())) != nullptr; }, 10);
    // A window the program closed as the test reached for it is no fault of the test's: Xlib
    // would end the test process on the error.
    XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
  }
  ~XServer() {
    if (display_) XCloseDisplay(display_);
    if (pid_ > 0) kill(pid_, SIGKILL), waitpid(pid_, nullptr, 0);
  }
  XServer(const XServer&) = delete;
  XServer& operator=(const XServer&) = delete;

  Display* display() const { return display_; }
  const std::string& name() const { return name_; }

  // The top-level window called `title`, once it is mapped.
  std::optional<Window> find(const std::string& title) const {
    Window root = 0, parent = 0, *kids = nullptr;
    unsigned count = 0;
    std::optional<Window> found;
    XSync(display_, False);
    if (!XQueryTree(display_, DefaultRootWindow(display_), &root, &parent, &kids, &count)) {
      return found;
    }
    for (unsigned i = 0; i < count && !found; ++i) {
      char* name = nullptr;
      XWindowAttributes attributes;
      if (XFetchName(display_, kids[i], &name) && name && title == name &&
          XGetWindowAttributes(display_, kids[i], &attributes) &&
          attributes.map_state == IsViewable) {
        found = kids[i];
      }
      if (name) XFree(name);
    }
    if (kids) XFree(kids);
    return found;
  }
  void resize(Window w, int width, int height) const {
    XResizeWindow(display_, w, unsigned(width), unsigned(height));
    XSync(display_, False);
  }
  // What the close button of a window manager sends.
  void close(Window w) const {
    XEvent e = {};
    e.xclient.type = ClientMessage;
    e.xclient.window = w;
    e.xclient.message_type = XInternAtom(display_, "WM_PROTOCOLS", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = long(XInternAtom(display_, "WM_DELETE_WINDOW", False));
    e.xclient.data.l[1] = CurrentTime;
    XSendEvent(display_, w, False, NoEventMask, &e);
    XSync(display_, False);
  }
  // The pointer moves to (x, y) of the window and the left button goes down, or up.
  void press(Window w, int x, int y, bool down) const {
    XWarpPointer(display_, None, w, 0, 0, 0, 0, x, y);
    XSync(display_, False);
    XEvent e = {};
    e.xbutton.type = down ? ButtonPress : ButtonRelease;
    e.xbutton.window = w;
    e.xbutton.root = DefaultRootWindow(display_);
    e.xbutton.x = x;
    e.xbutton.y = y;
    e.xbutton.button = Button1;
    e.xbutton.same_screen = True;
    e.xbutton.state = down ? 0 : Button1Mask;
    XSendEvent(display_, w, True, down ? ButtonPressMask : ButtonReleaseMask, &e);
    XSync(display_, False);
  }
  // What the window shows, as the picture a shot of its size would be.
  std::optional<Picture> capture(Window w, int width, int height) const {
    XImage* image =
        XGetImage(display_, w, 0, 0, unsigned(width), unsigned(height), AllPlanes, ZPixmap);
    if (!image) return std::nullopt;
    Picture picture{width, height, {}};
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        const unsigned long p = XGetPixel(image, x, y);
        picture.pixels.push_back(
            {std::uint8_t(p >> 16), std::uint8_t(p >> 8), std::uint8_t(p), 255});
      }
    }
    XDestroyImage(image);
    return picture;
  }

 private:
  pid_t pid_ = -1;
  std::string name_;
  Display* display_ = nullptr;
};

// `cradle args...` in `dir` on the display `x`, its output in dir/.stdout and dir/.stderr.
class WindowedCradle {
 public:
  WindowedCradle(const XServer& x, const fs::path& dir, const std::vector<std::string>& args,
                 const std::vector<std::string>& environment = {}) {
    pid_ = fork();
    if (pid_ != 0) return;
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (chdir(dir.c_str()) != 0) _exit(127);
    setenv("DISPLAY", x.name().c_str(), 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    for (const std::string& pair : environment) putenv(strdup(pair.c_str()));
    if (!freopen(".stdout", "w", stdout) || !freopen(".stderr", "w", stderr)) _exit(127);
    std::vector<char*> argv{strdup(cradleBinary().c_str())};
    for (const std::string& a : args) argv.push_back(strdup(a.c_str()));
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    _exit(127);
  }
  ~WindowedCradle() {
    if (pid_ > 0 && !status_) kill(pid_, SIGKILL), waitpid(pid_, nullptr, 0);
  }
  WindowedCradle(const WindowedCradle&) = delete;
  WindowedCradle& operator=(const WindowedCradle&) = delete;

  void signal(int number) const { kill(pid_, number); }
  pid_t pid() const { return pid_; }
  // The exit status once it ends within `seconds`; nullopt if it is still running (killed then)
  // or ended by a signal.
  std::optional<int> exitStatus(double seconds = 20) {
    int raw = 0;
    if (!waitFor([&] { return waitpid(pid_, &raw, WNOHANG) == pid_; }, seconds)) return {};
    status_ = true;
    if (!WIFEXITED(raw)) return {};
    return WEXITSTATUS(raw);
  }

 private:
  pid_t pid_ = -1;
  bool status_ = false;
};

}  // namespace cradle::testing
