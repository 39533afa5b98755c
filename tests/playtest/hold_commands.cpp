#include <fmt/format.h>

#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

#include "data/events.h"
#include "engine/core/text.h"
#include "game/events.h"
#include "net/events.h"
#include "protocol/events.h"
#include "shell/events.h"
#include "shell/notify_mgr.h"
#include "tests/playtest/commands.h"
#include "tests/playtest/driver.h"
#include "tests/playtest/press_watch.h"
#include "tests/playtest/settling.h"
#include "tools/events.h"
#include "ui/events.h"

namespace tavu::playtest {
namespace {

/// Frames in a row with nothing in flight before the press is let go.
constexpr int kIdleFrames = 10;

/// Presses the widget, plays the line while the press is down, and lets go: a tap during which a reply lands, as when
/// a quick player's finger is on the next button while the last one's reply redraws the list. It fails if the button
/// let the press go meanwhile; whether the tap then took effect is the next line's to check.
void TapAcross(Driver& driver, const Step& step) {
  // A line never starts with a number, so a third word that is one is the item.
  const bool item = TryParseInt(step.Word(2)).has_value();
  const std::string press = fmt::format("press {} {}{}", step.Word(0), step.Word(1), item ? " " + step.Word(2) : "");
  const std::string held = step.Rest(item ? 3 : 2);
  if (held.empty()) throw std::runtime_error("no line to play while the press is held");
  PlayLines(driver, {press, held});
  // A reply can start more work, a worker's or another request, before it is handled to the end.
  int idle = 0;
  driver.WaitUntil([&] { return (BusyLink().empty() ? ++idle : idle = 0) >= kIdleFrames; },
                   "the link to rest while the press is held", driver.replySeconds);
  PlayLines(driver, {"release"});
  FailIfPressLost(driver, step.Word(0));
}

/// Until the bus event next fires, with arguments of those types.
template <class... Args>
void WaitHeard(Driver& driver, const std::string& event, float seconds) {
  struct Heard : Tracked {
    bool heard = false;
  } heard;
  Messenger::AddListener(event, &heard, [&](Args...) { heard.heard = true; });
  driver.WaitUntil([&] { return heard.heard; }, event, seconds);
  driver.RunFrames();
}

/// A declared event that takes arguments is never heard by a listener without them: its broadcasts would pass by and
/// the wait would run out with no word of why.
void CheckWithoutArguments(std::string_view event) {
  for (const auto rows : {std::span<const BusEventInfo>(kShellEvents), std::span<const BusEventInfo>(kDataEvents),
                          std::span<const BusEventInfo>(kNetEvents), std::span<const BusEventInfo>(kProtocolEvents),
                          std::span<const BusEventInfo>(kGameEvents), std::span<const BusEventInfo>(kUIEvents),
                          std::span<const BusEventInfo>(kToolsEvents)}) {
    for (const BusEventInfo& row : rows) {
      if (row.name == event && !row.arguments.empty()) {
        throw std::runtime_error(
            fmt::format("{} carries {}, and only an event without arguments is heard", event, row.arguments));
      }
    }
  }
}

}  // namespace

void AddHoldCommands(CommandTable& commands) {
  commands.Add("tap-across PANEL EVENT [ITEM] TEXT", TapAcross);
  // A reply to a request that the game sent by itself, as a fight's end, has been handled.
  commands.Add("wait-reply OPERATION [SECONDS]", [](Driver& driver, const Step& step) {
    WaitHeard<int>(driver, "Server_" + step.Word(0), step.Number(1, driver.replySeconds));
  });
  // As a store's change that a reply brought (`Storage_my_item_info_arr`).
  commands.Add("wait-event EVENT [SECONDS]", [](Driver& driver, const Step& step) {
    CheckWithoutArguments(step.Word(0));
    WaitHeard<>(driver, step.Word(0), step.Number(1, driver.replySeconds));
  });
}

}  // namespace tavu::playtest
