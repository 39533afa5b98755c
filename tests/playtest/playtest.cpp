#include "tests/playtest/playtest.h"

#include <SDL2/SDL_hints.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <optional>

#include "data/conditions/data_parser_helper.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/platform/screen.h"
#include "tests/playtest/commands.h"
#include "tests/playtest/driver.h"
#include "tests/playtest/error_watch.h"
#include "tests/playtest/layout_check.h"
#include "tests/playtest/settling.h"
#include "tests/support/engine/temp_data_folder.h"
#include "tests/support/engine/test_start.h"
#include "ui/framework/ui_hooks.h"

namespace tavu::playtest {
namespace {

/// Each run after a `relaunch` starts so much later, which is longer than any run.
constexpr std::int64_t kRelaunchMilliseconds = 3'600'000;
constexpr std::string_view kRelaunch = "relaunch";
/// The screen a run ends on is given so long to come to rest, and then looked at twice so far apart.
constexpr float kLastRestSeconds = 5, kLastLookSeconds = 0.5f;

/// The game only shrugs at these.
void FailOnMissingContent() {
  UIHooks::Get().onMissingContent.Add([](const std::string& what) { LogError(what); });
  DataParserHelper::OnMissingMessage().Add([](int id) {
    if (id > 0) LogError("there is no message {}", id);
  });
}

/// The game turns the console down to errors as it starts, so the rest is printed from here.
void PrintLog(bool verbose) {
  SetConsoleLogThreshold(LogSeverity::Error);
  AddLogObserver([verbose](LogSeverity severity, std::string_view text) {
    if (severity == LogSeverity::Warning) fmt::print(stderr, "warning: {}\n", text);
    if (severity == LogSeverity::Info && verbose) fmt::print(stderr, "info: {}\n", text);
  });
}

/// A device of another shape, for seeing a panel on a tablet or a desktop.
void SetScreen(const std::string& screen) {
  if (screen.empty()) return;
  int width = 0, height = 0;
  if (std::sscanf(screen.c_str(), "%dx%d", &width, &height) != 2 || width <= 0 || height <= 0) {
    throw std::runtime_error("--screen takes WIDTHxHEIGHT, such as 1600x900");
  }
  screen::SetDeviceSize(width, height);
}

/// `clock_moved` is how far the runs before moved the calendar.
void SetUpProcess(const Options& options, int run, std::int64_t clock_moved) {
  SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
  SetScreen(options.screen);
  PrintLog(options.verbose);
  Random::Seed(options.seed);
  FailOnMissingContent();
  // Another server, or saves from an earlier run, live by the real calendar.
  if (options.app.entry_url.empty() && (options.app.data_dir.empty() || options.fresh_data_dir)) {
    Time::StepDateFrom(kTestStartMilliseconds + run * kRelaunchMilliseconds + clock_moved);
  } else {
    Time::StepDateFrom(Time::UnixMilliseconds() + clock_moved, Time::UtcOffsetSeconds());
  }
}

layout::Watch::Mode LayoutMode(const Options& options) {
  const std::string& name = options.layout;
  if (name.empty()) return options.screen.empty() ? layout::Watch::Mode::Fail : layout::Watch::Mode::Report;
  if (name == "off") return layout::Watch::Mode::Off;
  if (name == "report") return layout::Watch::Mode::Report;
  if (name == "fail") return layout::Watch::Mode::Fail;
  throw std::runtime_error(fmt::format("--layout takes fail, report or off, not '{}'", name));
}

/// The screen the run ends on, which no line follows, is looked at once it rests, twice as after any two lines: what
/// is still sliding or fading then shows in only one of the looks.
void LookLast(Driver& driver, layout::Watch& layout) {
  if (!layout.Looks() || !driver.Started()) return;
  for (float waited = 0; waited < kLastRestSeconds && !StillMoving().empty(); waited += Driver::kFrameSeconds) {
    driver.RunFrames();
  }
  layout.Look("the end");
  driver.Wait(kLastLookSeconds);
  layout.Look("the end");
}

/// `place` follows the run, so that a failure can say where it was. Gives how far `clock` moved the calendar.
std::int64_t PlaySteps(const Options& options, const std::vector<Step>& steps, std::string& place) {
  const auto enter = [&](const Step& step) {
    place = fmt::format("{}:{}: {}", options.script, step.Line(), step.Text());
  };
  const CommandTable commands = AllCommands();
  for (const Step& step : steps) {  // A slip in the last line shouldn't cost a whole run.
    enter(step);
    commands.Find(step);
  }

  place = options.script + ": starting";
  ErrorWatch errors;
  layout::Watch layout(LayoutMode(options));
  const std::string journey = files::Path(options.script).stem().string();
  std::int64_t clock_moved = 0;
  try {
    {
      Driver driver(options.app, errors);
      driver.fullSizeShots = options.fullSize;
      for (const Step& step : steps) {
        enter(step);
        const CommandTable::Entry& command = commands.Find(step);
        if (command.needs == CommandTable::Needs::Game) driver.StartGame();
        try {
          command.run(driver, step);
          errors.Check();
        } catch (const std::exception& error) {
          const std::string note = driver.failureNote ? driver.failureNote() : "";
          if (note.empty()) throw;
          throw std::runtime_error(fmt::format("{} ({})", error.what(), note));
        }
        layout.Look(fmt::format("{}: {}", step.Line(), step.Text()));
      }
      place = options.script + ": at the end";
      LookLast(driver, layout);
      clock_moved = driver.clockMovedMilliseconds;
    }
    errors.Check();
  } catch (const std::exception&) {
    // What the lines before found is as true as the failure, which is printed after it.
    layout.Print(journey);
    throw;
  }
  // The findings print even where an announced warning then never came.
  layout.Finish(journey);
  errors.CheckAllCame();
  return clock_moved;
}

/// The script's runs, parted by its `relaunch` lines.
std::vector<std::vector<Step>> RunsOf(const std::vector<Step>& steps) {
  std::vector<std::vector<Step>> runs(1);
  for (const Step& step : steps) {
    if (step.Command() == kRelaunch) {
      runs.emplace_back();
    } else {
      runs.back().push_back(step);
    }
  }
  return runs;
}

/// Gives how far the run moved the calendar, or nothing if it failed.
std::optional<std::int64_t> PlayRun(const Options& options, const std::vector<Step>& steps, int run,
                                    std::int64_t clock_moved) {
  std::string place = options.script;
  try {
    SetUpProcess(options, run, clock_moved);
    return PlaySteps(options, steps, place);
  } catch (const std::exception& error) {
    fmt::print(stderr, "{}: {}\n", place, error.what());
    return std::nullopt;
  }
}

/// In a process of its own, since the client runs once a process. Only the data folder and the calendar's moves
/// outlive it.
std::optional<std::int64_t> PlayRunApart(const Options& options, const std::vector<Step>& steps, int run,
                                         std::int64_t clock_moved) {
  int moves[2];
  if (::pipe(moves) != 0) throw std::runtime_error("cannot start a run");
  std::fflush(nullptr);
  const pid_t child = ::fork();
  if (child < 0) throw std::runtime_error("cannot start a run");
  if (child == 0) {
    ::close(moves[0]);
    const std::optional<std::int64_t> moved = PlayRun(options, steps, run, clock_moved);
    const bool told = moved && ::write(moves[1], &*moved, sizeof *moved) == sizeof *moved;
    std::fflush(nullptr);
    ::_exit(told ? EXIT_SUCCESS : EXIT_FAILURE);  // Leaves the data folder to the parent.
  }
  ::close(moves[1]);
  std::int64_t moved = 0;
  const bool heard = ::read(moves[0], &moved, sizeof moved) == sizeof moved;
  ::close(moves[0]);
  int status = 0;
  const bool played = ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == EXIT_SUCCESS;
  return played && heard ? std::optional(moved) : std::nullopt;
}

}  // namespace

bool Play(const Options& options) {
  try {
    const std::optional<std::string> script = files::Read(options.script);
    if (!script) throw std::runtime_error("cannot be read");
    std::optional<TempDataFolder> fresh_data;
    if (options.app.data_dir.empty()) fresh_data.emplace();
    const std::vector<std::vector<Step>> runs = RunsOf(ParseScript(*script));
    if (runs.size() == 1) return PlayRun(options, runs.front(), 0, 0).has_value();
    std::int64_t clock_moved = 0;
    for (std::size_t run = 0; run < runs.size(); ++run) {
      const std::optional<std::int64_t> moved = PlayRunApart(options, runs[run], static_cast<int>(run), clock_moved);
      if (!moved) return false;
      clock_moved += *moved;
    }
    return true;
  } catch (const std::exception& error) {
    fmt::print(stderr, "{}: {}\n", options.script, error.what());
    return false;
  }
}

}  // namespace tavu::playtest
