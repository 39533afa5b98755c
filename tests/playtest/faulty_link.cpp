// A faulty network between the client and its practice server, and a patient player who confirms every notice that
// the faults bring up.
#include "tests/support/link/faulty_link.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "engine/core/text.h"
#include "engine/device/http.h"
#include "server/practice_server.h"
#include "shell/deployment.h"
#include "tests/playtest/commands.h"
#include "tests/playtest/driver.h"
#include "tests/playtest/screen_reader.h"
#include "tests/playtest/settling.h"

namespace tavu::playtest {
namespace {

/// Fifteen stalls in a row at the requests' 20 s time-out.
constexpr float kLongestRetries = 300;
std::weak_ptr<FaultyLink> theLink;

/// Confirms a notice as soon as it has opened, as a player would who wants to go on.
void ConfirmNotices(Driver& driver) {
  if (driver.Touching()) return;
  for (const Handle<UIHolder>& view : ShownViews()) {
    if (!EnumName(view->typeID).starts_with("CheckDialog") || view->animState() == UIStateType::Open) continue;
    for (const UIEvent& event : view->eventList) {
      for (const Handle<SceneObject>& target : TapTargets(event)) {
        if (const auto point = TapPoint(target)) {
          driver.Tap(*point);
          return;
        }
      }
    }
  }
}

/// The operations whose latest request the link lost, and that the game didn't send again: a step that waits for what
/// their replies would bring waits in vain.
std::string LostNote(const std::weak_ptr<FaultyLink>& weak) {
  const auto link = weak.lock();
  if (!link) return "";
  std::string lost;
  for (const auto& [operation, fault] : link->Unanswered()) {
    lost +=
        fmt::format("{}{} ({})", lost.empty() ? "" : ", ", operation, kLinkFaultNames[static_cast<std::size_t>(fault)]);
  }
  return lost.empty() ? "" : "lost on the link and not sent again: " + lost;
}

/// Whether the transfers under way are all requests that the link holds stalled, which the game gives up on only at
/// its own time-out, in game time. A stall is held from when the link draws it until the game aborts its transfer;
/// while nothing is under way none is, and the count starts afresh, so that a transfer given up for another reason,
/// which leaves the count too low, costs no more than a frame's wait for a stall until then: never a frame too few.
std::function<bool(std::size_t)> HeldBack(const std::shared_ptr<FaultyLink>& link) {
  return [weak = std::weak_ptr(link), over = link->Stalls(),
          givenUp = HttpRequest::GivenUp()](std::size_t underWay) mutable {
    const auto held = weak.lock();
    if (!held) return false;
    // Read after the count of those under way, and nothing is sent meanwhile: every stall so far is over.
    if (underWay == 0) {
      over = held->Stalls();
      givenUp = HttpRequest::GivenUp();
      return true;
    }
    const auto stalled =
        static_cast<std::int64_t>(held->Stalls() - over) - static_cast<std::int64_t>(HttpRequest::GivenUp() - givenUp);
    return static_cast<std::int64_t>(underWay) <= std::max<std::int64_t>(stalled, 0);
  };
}

/// The link and, while it lives, no limit in real time on a transfer that hears nothing: a stalled request ends at the
/// game's own time-out, in game time, however slowly a loaded machine runs the frames until then.
struct Companion {
  explicit Companion(std::shared_ptr<FaultyLink> faulty) : link(std::move(faulty)) {
    HttpRequest::SetStallLimit(std::chrono::seconds(0));
  }
  ~Companion() { HttpRequest::SetStallLimit(HttpRequest::kStallLimit); }
  Companion(const Companion&) = delete;
  Companion& operator=(const Companion&) = delete;

  std::shared_ptr<FaultyLink> link;
};

void StartFaultyLink(Driver& driver, const Step& step) {
  std::vector<LinkFault> faults;
  for (const std::string_view name : Split(step.Word(1), ",")) faults.push_back(LinkFaultNamed(name));
  // Any server on loopback, the client's own or another.
  const server::PracticeServer* own = driver.Client().Server();
  const std::string upstream = own ? own->Url() : Deployment::Current().distribution.GetEntryURL();
  auto link = std::make_shared<FaultyLink>(upstream, step.Int(0), std::move(faults));
  Deployment::Current().distribution.entryUrlOverride = link->Url();
  driver.replySeconds = kLongestRetries;
  driver.companion = std::make_shared<Companion>(link);
  theLink = link;
  driver.heldBack = HeldBack(link);
  driver.betweenFrames = ConfirmNotices;
  driver.failureNote = [weak = std::weak_ptr(link)] { return LostNote(weak); };
}

/// The game goes on sending, so the link only has to fall idle once; each retry may take the whole time-out.
void ExpectIdleLink(Driver& driver, const Step&) {
  for (float waited = 0; !BusyLink().empty(); waited += Driver::kFrameSeconds) {
    if (waited >= kLongestRetries) throw std::runtime_error("still busy with" + BusyLink());
    driver.RunFrames();
  }
}

}  // namespace

void AddLinkCommands(CommandTable& commands) {
  commands.Add("faulty-link ONE_IN FAULTS", StartFaultyLink, CommandTable::Needs::Nothing);
  commands.Add("expect-idle-link", ExpectIdleLink);
  // Before the game starts too, so that the faults may wait for the set-up lines.
  commands.Add(
      "mend-link",
      [](Driver&, const Step&) {
        if (const auto link = theLink.lock()) link->Mend();
      },
      CommandTable::Needs::Nothing);
  commands.Add(
      "break-link",
      [](Driver&, const Step&) {
        if (const auto link = theLink.lock()) link->Break();
      },
      CommandTable::Needs::Nothing);
  commands.Add(
      "next-fault OPERATION FAULT",
      [](Driver&, const Step& step) {
        const auto link = theLink.lock();
        if (!link) throw std::runtime_error("there is no faulty link");
        link->Plan(step.Word(0), LinkFaultNamed(step.Word(1)));
      },
      CommandTable::Needs::Nothing);
}

}  // namespace tavu::playtest
