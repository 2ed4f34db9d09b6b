// cradle: the game on the desktop, in a window or headless.
#include <SDL.h>

#include <cerrno>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/sdl/sdl_mixer_device.h"
#include "engine/core/language.h"
#include "game/shared/navigation.h"
#include "host/desktop/asset_check.h"
#include "host/desktop/asset_search.h"
#include "host/desktop/demo_scene.h"
#include "host/desktop/driver.h"
#include "host/desktop/game_entry.h"
#include "host/desktop/kept_settings.h"
#include "host/desktop/monkey.h"
#include "host/desktop/session_language.h"
#include "host/desktop/stop_signals.h"
#include "host/desktop/user_dirs.h"
#include "host/desktop/window.h"

namespace {

struct Options {
  cradle::DriverOptions driver;
  bool headless = false;
  bool demo = false;
  bool check_assets = false;
  std::string check_dir;
  std::string replay, record;
  std::string language;     // --lang, over the session's own
  bool debug = false;       // the developer keys F1 and F12
  bool fullscreen = false;  // start full screen (F11 toggles)
  std::string screenshots;  // where F12 saves
  bool help = false;
  bool version = false;
  bool monkey = false;
  std::uint64_t monkey_seed = 0, monkey_events = 0;
};

const char* kUsage =
    "usage: cradle [--headless] [--replay FILE] [--record FILE] [--size WxH] [--stretch]\n"
    "              [--assets DIR] [--log FILE] [--quiet] [--stats] [--full-redraw] [--debug]\n"
    "              [--screenshots DIR] [--demo] [--check-assets [DIR]] [--monkey SEED EVENTS]\n"
    "              [--jitter SEED] [--lang CODE] [--scan] [--fullscreen] [--help] [--version]\n";

// What `--help` prints, and through help2man the manual page: a usage line, a paragraph,
// then one option a line.
const char* kHelp =
    "Usage: cradle [OPTION]...\n"
    "Cradle is a care game for young children. A child drags care tools (a hair band, a\n"
    "spoon, a cloth, a bottle) from the panel onto the baby, hears a chime, sees a burst of\n"
    "stars and ticks the task off a checklist, level after level. It plays in a window with\n"
    "the mouse as the finger (a tap on a tool, then on the baby, works too); Tab and the\n"
    "arrow keys move a highlight, Enter or Space taps it; Escape or Backspace goes back (on\n"
    "the title, Escape quits), F11 toggles full screen and Ctrl+Q quits. A grown-up's\n"
    "three-second hold on the lock of the title screen turns the child lock on or off.\n"
    "\n"
    "Options take their value as the next word or after '=' (--size=450x800).\n"
    "  --size WxH             window size in pixels (default 600x800)\n"
    "  --stretch              stretch the picture to the window on each axis, as older builds\n"
    "                         did (default: one scale, the scene continued to the edges)\n"
    "  --assets DIR           asset pack to load (default: the installed one)\n"
    "  --headless             no window: step fixed 1/60 s frames, for scripts and tests\n"
    "  --replay FILE          play a replay script, then exit (headless) or play on (window)\n"
    "  --record FILE          write what is done in the window as a replay script\n"
    "  --log FILE             copy the debug log to FILE\n"
    "  --quiet                do not echo the debug log on standard error\n"
    "  --stats                frame times, frames per second, nodes and particles each second\n"
    "  --full-redraw          draw every frame whole (to compare with changed-region drawing)\n"
    "  --fullscreen           start full screen (F11 toggles)\n"
    "  --debug                developer keys: F1 shows every node's box, F12 saves a screenshot\n"
    "  --screenshots DIR      where F12 saves (default: the XDG pictures folder)\n"
    "  --demo                 the engine's demo scene instead of the game\n"
    "  --check-assets [DIR]   check a pack: one line per problem; exit 0 only when complete\n"
    "  --monkey SEED EVENTS   headless random play that checks the game after every frame\n"
    "  --jitter SEED          headless: frames of seeded uneven lengths, 1/120 s to 1/15 s\n";
// After the --lang option, which names the pack's languages.
const char* kHelpEnd =
    "  --scan                 one-switch play: the highlight moves every 1.5 s, Space acts\n"
    "  -h, --help             show this help and exit\n"
    "  --version              show the version and exit\n"
    "\n"
    "Exit status: 0 on success, 1 when the game cannot start or a check fails, 2 for a bad\n"
    "option or replay script.\n";

// Exactly "WxH" with whole sides 1..8192; nothing before, between or after.
bool parseSize(const std::string& text, int& w, int& h) {
  constexpr int kMaxSide = 8192;
  const char* end = text.data() + text.size();
  auto side = [&](const char* from, int& out) {
    // The end test comes first, so "600x" fails on its missing height. The digit test turns away a
    // sign before from_chars sees it.
    if (from == end || *from < '0' || *from > '9') return static_cast<const char*>(nullptr);
    auto [stop, ec] = std::from_chars(from, end, out);
    return ec == std::errc() && out >= 1 && out <= kMaxSide ? stop : nullptr;
  };
  // For "600x800" the first call stops at the 'x' and the second at the end. "600x800 " stops at
  // the space, which is not the end, so it fails. The width may already be written when the height
  // fails, so the sides count only on true.
  const char* x = side(text.data(), w);
  if (!x || x == end || *x != 'x') return false;
  return side(x + 1, h) == end;
}

bool parseCount(const std::string& text, std::uint64_t& out) {
  // from_chars reads no minus sign for an unsigned type and reports overflow through ec. "12a"
  // stops at the 'a', short of the end, and fails too.
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return !text.empty() && ec == std::errc() && end == text.data() + text.size();
}

// --jitter SEED: headless frames of seeded uneven lengths.
bool parseJitter(const std::string& a, int& i, int argc, char** argv, Options& o,
                 std::string& error) {
  std::uint64_t seed = 0;
  if (i + 1 >= argc || !parseCount(argv[i + 1], seed)) {
    error = a + " needs a whole number SEED";
    if (i + 1 < argc) error += ", not " + cradle::shortened(argv[i + 1]);
    return false;
  }
  // Steps past SEED, or the loop in parseArgs would read it as the next option.
  ++i;
  o.driver.jitter_seed = seed;
  return true;
}

bool parseArgs(int argc, char** argv, Options& o, std::string& error) {
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    // "--size=450x800" is "--size 450x800".
    std::optional<std::string> attached;
    if (std::size_t eq = a.find('='); a.rfind("--", 0) == 0 && eq != std::string::npos) {
      attached = a.substr(eq + 1);
      a.resize(eq);
    }
    auto value = [&](std::string& out) {
      if (attached) return out = *attached, attached.reset(), true;
      if (i + 1 >= argc) return error = a + " needs a value", false;
      out = argv[++i];
      return true;
    };
    std::string size;
    if (a == "--headless")
      o.headless = true;
    else if (a == "--quiet")
      o.driver.echo_log = false;
    else if (a == "--stats")
      o.driver.stats = true;
    else if (a == "--full-redraw")
      o.driver.full_redraw = true;
    else if (a == "--demo")
      o.demo = true;
    else if (a == "--stretch")
      o.driver.stretch = true;
    else if (a == "--scan")
      o.driver.scan = true;
    else if (a == "--help" || a == "-h")
      o.help = true;
    else if (a == "--version")
      o.version = true;
    else if (a == "--debug")
      o.debug = true;
    else if (a == "--fullscreen")
      o.fullscreen = true;
    else if (a == "--screenshots") {
      if (!value(o.screenshots)) return false;
    } else if (a == "--assets") {
      if (!value(o.driver.assets)) return false;
    } else if (a == "--replay") {
      if (!value(o.replay)) return false;
    } else if (a == "--record") {
      if (!value(o.record)) return false;
    } else if (a == "--lang") {
      if (!value(o.language)) return false;
    } else if (a == "--log") {
      if (!value(o.driver.log_file)) return false;
    } else if (a == "--size") {
      if (!value(size)) return false;
      if (!parseSize(size, o.driver.width, o.driver.height))
        return error = "bad --size " + cradle::shortened(size) + " (needs WxH, sides 1 to 8192)",
               false;
    } else if (a == "--monkey") {
      std::string seed, events;
      if (!value(seed) || !value(events)) return error = "--monkey needs SEED and EVENTS", false;
      if (!parseCount(seed, o.monkey_seed) || !parseCount(events, o.monkey_events)) {
        return error = "--monkey needs two whole numbers, not " + cradle::shortened(seed) + " " +
                       cradle::shortened(events),
               false;
      }
      o.monkey = true;
    } else if (a == "--jitter") {
      if (!parseJitter(a, i, argc, argv, o, error)) return false;
    } else if (a == "--check-assets") {
      o.check_assets = true;
      if (attached) {
        o.check_dir = *attached;
        attached.reset();
      } else if (i + 1 < argc && argv[i + 1][0] != '-') {
        o.check_dir = argv[++i];
      }
    } else {
      return error = "unknown option " + cradle::shortened(a), false;
    }
    if (attached) return error = a + " takes no value", false;
  }
  return true;
}

// Plays the seeded run and prints either its failure, on standard error with status 1, or one line
// of totals on standard output. Only the time and rate in that line depend on the machine's clock.
int runMonkey(cradle::Driver& driver, const Options& o) {
  auto start = std::chrono::steady_clock::now();
  cradle::MonkeyResult result = cradle::runMonkey(driver, o.monkey_seed, o.monkey_events);
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (!result.ok) {
    std::cerr << "cradle: monkey: " << result.failure << "\n";
    return 1;
  }
  std::cout << "monkey: seed " << o.monkey_seed << ": " << result.events << " events, "
            << result.frames << " frames, " << result.scene_changes << " screens; levels entered";
  // Levels count from 1 and index level_entries directly; it holds levelCount() + 1 entries, so
  // the last level is in range.
  for (int level = 1; level <= cradle::levelCount(); ++level) {
    std::cout << " " << level << ":" << result.level_entries[std::size_t(level)];
  }
  std::cout << "; " << result.end_starts << " end-of-level starts, " << result.popups << " popups, "
            << result.touch_holds << " touch holds, " << result.effects << " effects ("
            << result.looping_effects << " looping); " << seconds << " s, "
            << std::lround(double(result.events) / seconds) << " events/s\n";
  return 0;
}

// Picks what a headless run plays: the monkey first, then a replay script, else a fixed stretch of
// play. Gives the exit status, 1 from a failed monkey run and 2 for a script that does not load or
// does not play to its end.
int playHeadless(cradle::Driver& driver, const Options& o) {
  if (o.monkey) return runMonkey(driver, o);
  if (o.replay.empty()) {
    // With the fixed step this is 600 frames; with --jitter, uneven ones until the ten seconds
    // have passed.
    driver.playFor(10);  // ten seconds of play, then stop
    return 0;
  }
  std::string error;
  auto script = cradle::loadReplay(o.replay, &error);
  // The script is dereferenced only once it has loaded; either failure leaves its reason in
  // `error`.
  if (!script || !driver.runScript(*script, &error)) {
    std::cerr << "cradle: " << o.replay << ": " << error << "\n";
    return 2;
  }
  return 0;
}

int runHeadless(cradle::Driver& driver, const Options& o) {
  int status = playHeadless(driver, o);
  // Printed whatever the status, so a failed run still shows what its frames cost.
  if (o.driver.stats) {
    std::cerr << "stats: " << driver.stats().summary() << "\n";
    std::cerr << "stats: " << driver.stats().memory() << "\n";
  }
  return status;
}

void reportNoPack(const std::vector<std::string>& looked) {
  std::cerr << "cradle: no asset pack found; looked in:\n";
  for (const std::string& dir : looked) std::cerr << "  " << dir << "\n";
}

// Settles which pack to play or check; false, after saying which folders were tried, when
// there is none. Said even with --quiet: a game of placeholders is no game.
bool findPack(Options& o, const char* argv0) {
  // The folder to check goes before the one to play. A folder that was named is never swapped for
  // a found one: if it has a problem, the program stops.
  const std::string& asked = o.check_dir.empty() ? o.driver.assets : o.check_dir;
  if (!asked.empty()) {
    if (o.demo) return true;  // the demo draws none of the pack
    const std::string problem = cradle::packFolderProblem(asked);
    if (problem.empty()) return true;
    reportNoPack({asked + " (" + problem + ")"});
    return false;
  }
  cradle::AssetSearch search = cradle::findAssets(cradle::executablePath(argv0));
  if (!search.found) {
    reportNoPack(search.looked);
    std::cerr << "give one with --assets DIR\n";
    return false;
  }
  // Stored where the language choice, the asset check and the driver read it.
  o.driver.assets = *search.found;
  return true;
}

// The help names the languages of the pack the program would play (none found: it says so).
void printHelp(const Options& o, const char* argv0) {
  std::string pack = o.driver.assets;
  if (pack.empty()) {
    if (auto found = cradle::findAssets(cradle::executablePath(argv0)).found) pack = *found;
  }
  const auto codes = pack.empty() ? std::vector<std::string>{} : engine::packLanguages(pack);
  std::cout << kHelp << cradle::languageHelp(codes) << kHelpEnd;
}

}  // namespace

// What went to standard output, checked: a full disk or a closed pipe is an error, never a
// success with nothing written.
int outputChecked(int status) {
  if (std::cout.flush()) return status;
  std::cerr << "cradle: cannot write to standard output: " << std::strerror(errno) << "\n";
  return status != 0 ? status : 1;
}

// Every write the program makes (shots, dumps, the recording, the log) that fails ends it
// with an error naming the file; this one checks the log's copy.
int withLogChecked(cradle::Driver& driver, int status) {
  // Called with the status of a finished run, so it sees write errors made at any time during
  // play.
  const std::string error = driver.logWriteError();
  if (error.empty()) return status;
  std::cerr << "cradle: " << error << "\n";
  // A failure already found keeps its own status: 2 stays 2, while 0 becomes 1.
  return status != 0 ? status : 1;
}

int main(int argc, char** argv) {
  // SDL would turn SIGINT and SIGTERM into a quit event that nothing reads without a window.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  // The window's class (X11) and app id (Wayland) are the menu entry's id, so the desktop
  // puts the window under the entry's name and icon; the sound mixer shows the game's name.
  setenv("SDL_VIDEO_X11_WMCLASS", CRADLE_APP_ID, 0);  // the user's own choice stands
  setenv("SDL_VIDEO_WAYLAND_WMCLASS", CRADLE_APP_ID, 0);
  SDL_SetHint(SDL_HINT_APP_NAME, CRADLE_APP_ID);
  SDL_SetHint(SDL_HINT_AUDIO_DEVICE_APP_NAME, "Cradle");
  Options o;
  std::string error;
  if (!parseArgs(argc, argv, o, error)) {
    std::cerr << "cradle: " << error << "\n" << kUsage;
    return 2;
  }
  if (o.help) return printHelp(o, argv[0]), outputChecked(0);
  if (o.version) return std::cout << "cradle " << CRADLE_VERSION << "\n", outputChecked(0);
  if (!findPack(o, argv[0])) return 1;
  o.driver.language = cradle::sessionLanguage(
      o.language, engine::packLanguages(o.driver.assets),
      [](const char* name) { return std::getenv(name); }, std::cerr);
  if (o.check_assets) {
    const std::string& pack = o.check_dir.empty() ? o.driver.assets : o.check_dir;
    return outputChecked(cradle::checkAssets(pack, std::cout) == 0 ? 0 : 1);
  }
  std::optional<cradle::ReplayScript> script;
  if (!o.replay.empty() && !o.headless) {
    script = cradle::loadReplay(o.replay, &error);
    if (!script) return std::cerr << "cradle: " << o.replay << ": " << error << "\n", 2;
  }
  if (o.monkey && o.demo) {
    std::cerr << "cradle: --monkey plays the game, not the demo\n";
    return 2;
  }
  if (o.driver.jitter_seed && !o.headless && !o.monkey) {
    std::cerr << "cradle: --jitter steps headless frames; a window steps real time (add "
                 "--headless)\n";
    return 2;
  }
  if (o.monkey) {
    o.headless = true;  // a child at a screen nobody sees, and no log to read as it plays
    o.driver.echo_log = false;
  }
  if (o.headless && !o.record.empty()) {
    std::cerr << "cradle: cannot record to " << o.record
              << " headless: --record writes what is done in a window (drop --headless)\n";
    return 2;
  }
  if (!o.headless) cradle::catchStopSignals();
  if (!o.headless && !cradle::canOpenWindow(&error)) {
    std::cerr << "cradle: no display to open a window on (" << error << "); run headless: "
              << "cradle --headless --replay tests/replays/level1_playthrough.txt\n";
    return 1;
  }
  cradle::Driver driver(o.driver, o.demo ? cradle::demoGame() : cradle::cradleGame());
  if (!driver.logWriteError().empty()) return withLogChecked(driver, 1);
  // The child lock is kept in the user's config folder; a random run keeps nothing.
  if (!o.monkey) {
    driver.engine().host().setServices(
        std::make_unique<cradle::DesktopServices>(cradle::settingsFolder(), driver.engine().log()));
  }
  std::unique_ptr<engine::SdlMixerDevice> device;
  if (!o.headless) {
    device = engine::SdlMixerDevice::open(driver.engine().log(), &driver.engine().budget());
    driver.engine().audio().setDevice(device.get());
  }
  if (!driver.launch()) return std::cerr << "cradle: the game did not start\n", 1;
  if (o.headless) return withLogChecked(driver, outputChecked(runHeadless(driver, o)));
  cradle::WindowOptions window{o.record, script ? &*script : nullptr, o.replay, o.debug,
                               o.screenshots.empty() ? cradle::picturesFolder() : o.screenshots};
  window.title = cradle::windowTitle(o.driver.assets, o.driver.language);
  window.fullscreen = o.fullscreen;
  const int status = withLogChecked(driver, cradle::runWindow(driver, o.driver, window));
  // Every file is written by now. Closing the sound device waits on its thread for a buffer
  // or two, so a closed window or a signal would take longer than a person waits; the system
  // frees the device, the window and the memory at once.
  std::fflush(nullptr);
  std::_Exit(status);
}
