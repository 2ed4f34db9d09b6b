// The desktop conventions of the real window under an X server of the test's own: --fullscreen
// and F11 fill the screen and the picture and touches refit, the child lock holds the full
// screen and keeps Escape from quitting, Ctrl+Q and Escape on the title quit with status 0,
// the game pauses its music while another window has the keyboard, and the window's class is
// the menu entry's StartupWMClass.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>

#include "tests/desktop/x_display.h"

namespace cradle {
namespace {

namespace fs = std::filesystem;
using testing::WindowedCradle;
using testing::XServer;

constexpr int kScreenWidth = 1280, kScreenHeight = 1024;  // the test server's screen

// What a window manager does with a window's wish for full screen (_NET_WM_STATE): fills the
// screen with it, or gives it back its size. The test's server has no manager of its own; this
// one answers on a connection of its own whenever the test looks at the window.
class FullScreenManager {
 public:
  explicit FullScreenManager(const std::string& name) : display_(XOpenDisplay(name.c_str())) {
    if (!display_) return;
    XSelectInput(display_, DefaultRootWindow(display_), SubstructureNotifyMask);
    state_ = XInternAtom(display_, "_NET_WM_STATE", False);
    fullscreen_ = XInternAtom(display_, "_NET_WM_STATE_FULLSCREEN", False);
    XSync(display_, False);
  }
  ~FullScreenManager() {
    if (display_) XCloseDisplay(display_);
  }
  FullScreenManager(const FullScreenManager&) = delete;
  FullScreenManager& operator=(const FullScreenManager&) = delete;

  // Answers the wishes that have arrived.
  void serve() {
    while (XPending(display_)) {
      XEvent e;
      XNextEvent(display_, &e);
      if (e.type != ClientMessage || e.xclient.message_type != state_) continue;
      if (Atom(e.xclient.data.l[1]) != fullscreen_ && Atom(e.xclient.data.l[2]) != fullscreen_) {
        continue;
      }
      const long action = e.xclient.data.l[0];  // 0 remove, 1 add, 2 toggle
      const Window w = e.xclient.window;
      full_ = action == 1 || (action == 2 && !full_);
      if (full_) {
        XMoveResizeWindow(display_, w, 0, 0, kScreenWidth, kScreenHeight);
        XChangeProperty(display_, w, state_, XA_ATOM, 32, PropModeReplace,
                        reinterpret_cast<unsigned char*>(&fullscreen_), 1);
      } else {
        XMoveResizeWindow(display_, w, 340, 112, 600, 800);
        XDeleteProperty(display_, w, state_);
      }
      XSync(display_, False);
    }
  }

  Display* display_;
  Atom state_ = 0, fullscreen_ = 0;
  bool full_ = false;
};

class WindowKeysTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!x_.display())
      GTEST_SKIP() << "no Xvfb to open windows on (display \"" << x_.name() << "\")";
    manager_.emplace(x_.name());
    testing::writeText(dir_ / "start.txt", "dump started.json\n");
  }
  // `cradle` in the window, playing live once it has said that it started.
  WindowedCradle start(std::vector<std::string> args) {
    args.insert(args.end(), {"--quiet", "--replay", "start.txt"});
    return WindowedCradle(x_, dir_.path(), args, environment());
  }
  std::vector<std::string> environment() const {
    return {"XDG_CONFIG_HOME=" + (dir_ / "config").string()};
  }
  // The game's window, once the game plays in it (the window first made may be replaced by
  // one fit for the renderer).
  std::optional<Window> window() {
    std::optional<Window> w;
    testing::waitFor([&] {
      manager_->serve();
      return fs::exists(dir_ / "started.json") && (w = x_.find("Cradle"));
    });
    return w;
  }
  // The window's size as the server has it, once the manager has answered.
  std::pair<int, int> size(Window w) {
    manager_->serve();
    XWindowAttributes a{};
    XGetWindowAttributes(x_.display(), w, &a);
    return {a.width, a.height};
  }
  bool becomes(Window w, int width, int height) {
    return testing::waitFor([&] { return size(w) == std::pair{width, height}; }, 10);
  }
  void key(Window w, KeySym sym, bool down, unsigned state = 0) {
    XEvent e = {};
    e.xkey.type = down ? KeyPress : KeyRelease;
    e.xkey.window = w;
    e.xkey.root = DefaultRootWindow(x_.display());
    e.xkey.keycode = XKeysymToKeycode(x_.display(), sym);
    e.xkey.state = state;
    e.xkey.same_screen = True;
    XSendEvent(x_.display(), w, True, down ? KeyPressMask : KeyReleaseMask, &e);
    XSync(x_.display(), False);
  }
  void press(Window w, KeySym sym) {
    key(w, sym, true);
    key(w, sym, false);
  }
  void ctrlQ(Window w) {
    key(w, XK_Control_L, true);
    key(w, XK_q, true, ControlMask);
    key(w, XK_q, false, ControlMask);
    key(w, XK_Control_L, false, ControlMask);
  }
  // Whether a press at the window's (x, y) is recorded, soon, at the middle of the design
  // frame: the game may take a frame or two to follow a new size.
  bool pressLandsInTheMiddle(Window w, int x, int y) {
    return testing::waitFor(
        [&] {
          manager_->serve();
          const std::size_t before = testing::readText(dir_ / "rec.txt").size();
          x_.press(w, x, y, true);
          x_.press(w, x, y, false);
          std::string recorded;
          if (!testing::waitFor(
                  [&] {
                    recorded = testing::readText(dir_ / "rec.txt");
                    return recorded.find("up ", before) != std::string::npos;
                  },
                  2)) {
            return false;
          }
          float dx = 0, dy = 0;
          const std::size_t down = recorded.find("down ", before);
          return down != std::string::npos &&
                 std::sscanf(recorded.c_str() + down, "down %f %f", &dx, &dy) == 2 &&
                 std::abs(dx - 384) < 1 && std::abs(dy - 512) < 1;
        },
        10);
  }
  std::string log() { return testing::readText(dir_ / "log.txt"); }
  void keepLockOn() {
    fs::create_directories(dir_ / "config/cradle");
    testing::writeText(dir_ / "config/cradle/settings.json", "{\"child_lock\": \"on\"}\n");
  }

  XServer x_;
  std::optional<FullScreenManager> manager_;
  testing::ScratchDir dir_;
};

TEST_F(WindowKeysTest, FullscreenAndF11FillTheScreenAndThePictureAndTouchesRefit) {
  WindowedCradle cradle = start({"--fullscreen", "--record", "rec.txt"});
  std::optional<Window> w = window();
  ASSERT_TRUE(w);
  EXPECT_TRUE(becomes(*w, kScreenWidth, kScreenHeight)) << size(*w).first;
  // The middle of the screen is the middle of the frame: the touches follow the new size.
  EXPECT_TRUE(pressLandsInTheMiddle(*w, kScreenWidth / 2, kScreenHeight / 2));
  press(*w, XK_F11);
  EXPECT_TRUE(becomes(*w, 600, 800));
  EXPECT_TRUE(pressLandsInTheMiddle(*w, 300, 400));
  press(*w, XK_F11);
  EXPECT_TRUE(becomes(*w, kScreenWidth, kScreenHeight));
  ctrlQ(*w);
  EXPECT_EQ(cradle.exitStatus(), 0) << testing::readText(dir_ / ".stderr");
}

TEST_F(WindowKeysTest, EscapeOnTheTitleQuitsWithTheLockOff) {
  WindowedCradle cradle = start({});
  std::optional<Window> w = window();
  ASSERT_TRUE(w);
  // The first scene may still be fading in, when the game takes no keys: Escape again until
  // the window closes.
  std::optional<int> status;
  for (int tries = 0; tries < 40 && !status; ++tries) {
    press(*w, XK_Escape);
    status = cradle.exitStatus(0.5);
  }
  EXPECT_EQ(status, 0) << testing::readText(dir_ / ".stderr");
}

TEST_F(WindowKeysTest, TheLockHoldsTheFullScreenAndEscapeStaysButCtrlQQuits) {
  keepLockOn();
  WindowedCradle cradle = start({"--log", "log.txt"});
  std::optional<Window> w = window();
  ASSERT_TRUE(w);
  EXPECT_TRUE(becomes(*w, kScreenWidth, kScreenHeight))
      << "a kept lock starts full screen " << testing::readText(dir_ / ".stderr") << log();
  // Escape now and then for three seconds, past the first scene's fade-in: the game stays.
  for (int i = 0; i < 6; ++i) {
    press(*w, XK_Escape);
    EXPECT_FALSE(cradle.exitStatus(0.5)) << "Escape quit a locked game";
  }
  press(*w, XK_F11);
  EXPECT_TRUE(testing::waitFor([&] {
    return log().find("keeps the game full screen") != std::string::npos;
  })) << log();
  EXPECT_EQ(size(*w), (std::pair{kScreenWidth, kScreenHeight}));
  ctrlQ(*w);
  EXPECT_EQ(cradle.exitStatus(), 0) << testing::readText(dir_ / ".stderr");
}

TEST_F(WindowKeysTest, TheMusicPausesWhileAnotherWindowHasTheKeyboard) {
  WindowedCradle cradle = start({"--log", "log.txt"});
  std::optional<Window> w = window();
  ASSERT_TRUE(w);
  Display* d = x_.display();
  const Window other = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 100, 100, 0, 0, 0);
  XMapWindow(d, other);
  XSync(d, False);
  auto focus = [&](Window to) {
    XSetInputFocus(d, to, RevertToParent, CurrentTime);
    XSync(d, False);
  };
  ASSERT_TRUE(testing::waitFor([&] {
    focus(*w);  // the game's window has the keyboard first, as a window manager gives it
    focus(other);
    return log().find("the window is away: the music is paused") != std::string::npos;
  })) << log();
  ASSERT_TRUE(testing::waitFor([&] {
    focus(*w);
    return log().find("the window is back: the music is playing") != std::string::npos;
  })) << log();
  ctrlQ(*w);
  EXPECT_EQ(cradle.exitStatus(), 0);
}

// The menu entry's StartupWMClass, "" when it has none.
std::string startupClass() {
  std::ifstream in(testing::sourcePath("host/desktop/share/org.cradle.Cradle.desktop"));
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("StartupWMClass=", 0) == 0) return line.substr(15);
  }
  return "";
}

TEST_F(WindowKeysTest, TheWindowsClassIsTheMenuEntrysStartupWmClass) {
  WindowedCradle cradle = start({});
  std::optional<Window> w = window();
  ASSERT_TRUE(w);
  const std::string command =
      "xprop -display " + x_.name() + " -id " + std::to_string(*w) + " WM_CLASS 2>&1";
  std::string said;
  if (FILE* p = popen(command.c_str(), "r")) {
    char buffer[256];
    while (fgets(buffer, sizeof buffer, p)) said += buffer;
    pclose(p);
  }
  if (said.find("not found") != std::string::npos && said.find("WM_CLASS") == std::string::npos) {
    GTEST_SKIP() << "no xprop: " << said;
  }
  const std::string entry_class = startupClass();
  ASSERT_EQ(entry_class, "org.cradle.Cradle") << "the entry's class is its id";
  EXPECT_EQ(said, "WM_CLASS(STRING) = \"" + entry_class + "\", \"" + entry_class + "\"\n");
  ctrlQ(*w);
  EXPECT_EQ(cradle.exitStatus(), 0);
}

}  // namespace
}  // namespace cradle
