#include "engine/platform/window.h"

#include <fcntl.h>
#include <gmock/gmock.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>

#if __has_feature(address_sanitizer)
#include <sanitizer/lsan_interface.h>
#endif

extern char** environ;

namespace tavu {
namespace {

using testing::HasSubstr;
using testing::ThrowsMessage;

/// What a real display's libraries, D-Bus and the GL driver, keep to the end is not ours to free.
class LibrariesMayKeepMemory {
 public:
  LibrariesMayKeepMemory() {}

 private:
#if __has_feature(address_sanitizer)
  __lsan::ScopedDisabler disabler_;
#endif
};

/// A GL driver that a window of an earlier test loaded can stay in the process (it does under the sanitizers), and is
/// then found whatever the driver path says.
bool AGlDriverIsLoaded() {
  std::ifstream maps("/proc/self/maps");
  for (std::string line; std::getline(maps, line);) {
    if (line.find("_dri.so") != std::string::npos) return true;
  }
  return false;
}

void ForgetDisplays() {
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "XDG_RUNTIME_DIR", "SDL_VIDEODRIVER"}) unsetenv(name);
}

/// An X server of the test's own, on whatever display number is free.
class VirtualDisplay {
 public:
  VirtualDisplay() {
    int ends[2];
    if (pipe(ends) != 0) return;
    const std::string report = std::to_string(ends[1]);
    const char* arguments[] = {"Xvfb",    "-displayfd", report.c_str(), "-nolisten", "tcp",
                               "-screen", "0",          "800x1400x24",  nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Not the test's own output, which CTest reads to its end.
    for (const int output : {STDOUT_FILENO, STDERR_FILENO}) {
      posix_spawn_file_actions_addopen(&actions, output, "/dev/null", O_WRONLY, 0);
    }
    if (posix_spawnp(&server_, "Xvfb", &actions, nullptr, const_cast<char**>(arguments), environ) != 0) server_ = 0;
    posix_spawn_file_actions_destroy(&actions);
    close(ends[1]);
    char digit;
    while (server_ && read(ends[0], &digit, 1) == 1 && digit != '\n') number_ += digit;
    close(ends[0]);
    if (!number_.empty()) setenv("DISPLAY", (":" + number_).c_str(), 1);
    // Also when something ends the test with exit().
    if (server_) std::atexit([] { StopServer(); });
  }
  ~VirtualDisplay() { StopServer(); }
  VirtualDisplay(const VirtualDisplay&) = delete;
  VirtualDisplay& operator=(const VirtualDisplay&) = delete;

  bool IsRunning() const { return !number_.empty(); }

 private:
  static void StopServer() {
    if (server_ && kill(server_, SIGTERM) == 0) waitpid(server_, nullptr, 0);
    server_ = 0;
  }

  static inline pid_t server_ = 0;
  std::string number_;
};

TEST(Window, WithNoDisplayOnlyTheGameSaysSo) {
  ForgetDisplays();
  testing::internal::CaptureStderr();
  EXPECT_THAT([] { Window(Window::Mode::Visible, "Tavu"); },
              ThrowsMessage<std::runtime_error>(HasSubstr("no display to open the game on")));
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST(Window, OpensInPortraitOnAnXServer) {
  ForgetDisplays();
  const VirtualDisplay display;
  if (!display.IsRunning()) GTEST_SKIP() << "needs Xvfb";
  const LibrariesMayKeepMemory libraries;
  const Window window(Window::Mode::Visible, "Tavu");
  EXPECT_TRUE(Window::AnyVisible());
  EXPECT_GT(window.ScreenArea().height, window.ScreenArea().width);
}

TEST(Window, AMissingDriverIsReportedAndEndsNothing) {
  ForgetDisplays();
  const VirtualDisplay display;
  if (!display.IsRunning()) GTEST_SKIP() << "needs Xvfb";
  if (AGlDriverIsLoaded()) GTEST_SKIP() << "needs a process that has loaded no GL driver yet";
  // Through GLX, Xlib would end the whole process here.
  const LibrariesMayKeepMemory libraries;
  setenv("LIBGL_DRIVERS_PATH", "/nonexistent", 1);
  EXPECT_THAT([] { Window(Window::Mode::Visible, "Tavu"); },
              ThrowsMessage<std::runtime_error>(HasSubstr("OpenGL ES 3.0 is not available")));
}

}  // namespace
}  // namespace tavu
