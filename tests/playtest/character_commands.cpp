#include <fmt/format.h>

#include <stdexcept>
#include <string>

#include "data/data_storage.h"
#include "engine/core/text.h"
#include "game/character/evolve.h"
#include "game/rules/character/chara_rules.h"
#include "shell/time_scale.h"
#include "tests/playtest/commands.h"
#include "tests/playtest/driver.h"
#include "tests/playtest/screen_reader.h"
#include "tests/playtest/settling.h"

namespace tavu::playtest {
namespace {

constexpr std::string_view kDefaultName = "Aria";
constexpr float kScreenSeconds = 600;
constexpr int kTapsPerScreen = 5;
/// How long a player looks at a screen that a tap left as it was before tapping again.
constexpr float kLookSeconds = 1;

/// The creation page's tab of the profession, named as the page shows it.
int ProfessionTab(const std::string& name) {
  const auto& offered = UIFeatureChara::GetProfs();
  std::string names;
  for (int tab = 0; tab < std::ssize(offered); ++tab) {
    if (EqualsIgnoreCase(offered[tab]->Name, name)) return tab;
    names += (tab == 0 ? "" : ", ") + offered[tab]->Name;
  }
  throw std::runtime_error(fmt::format("there is no profession {}; there are {}", name, names));
}

std::string WaitFor(std::string_view panel) { return fmt::format("wait-panel {} {}", panel, kScreenSeconds); }

/// A character that has a first-week gift to collect is offered it as it enters; a player closes the offer, once a
/// reply that a faulty link holds up no longer blocks the screen.
void DeclineFirstWeekGifts(Driver& driver) {
  if (!ShownViews(UIPanelType::SevenDaySign).empty())
    PlayLines(driver, {fmt::format("within {} tap SevenDaySign 1", kScreenSeconds), "wait-gone SevenDaySign"});
}

/// The panel is shown and at rest, with the link idle and nothing loading.
bool StillOn(UIPanelType panel) {
  const std::vector<Handle<UIHolder>> shown = ShownViews(panel);
  return !shown.empty() && shown.front()->animState() == UIStateType::None && BusyLink().empty() &&
         ShownViews(UIPanelType::Loading).empty();
}

/// Plays the tap `line` on `panel` until `next` opens. A request that the server refused, or that was lost and not
/// sent again, leaves the screen as it was, and a player taps once more after a look, as often as `kTapsPerScreen`.
/// Each wait is for replies that a faulty link may hold up for minutes.
void TapUntil(Driver& driver, UIPanelType panel, std::string_view line, std::string_view next) {
  const UIPanelType awaited = PanelTypeNamed(std::string(next));
  for (int taps = 1;; ++taps) {
    PlayLines(driver, {line});
    float still = 0;
    driver.WaitUntil(
        [&] {
          still = StillOn(panel) ? still + Driver::kFrameSeconds : 0;
          return !ShownViews(awaited).empty() || still > kLookSeconds;
        },
        next, kScreenSeconds);
    if (!ShownViews(awaited).empty()) return PlayLines(driver, {WaitFor(next)});
    if (taps == kTapsPerScreen) {
      throw std::runtime_error(fmt::format("{} taps of \"{}\" left {} as it was", taps, line, EnumName(panel)));
    }
  }
}

/// Through the login screens and the creation page, as a new player goes.
void NewCharacter(Driver& driver, const Step& step) {
  const std::string name = step.ArgumentCount() > 0 ? step.Word(0) : std::string(kDefaultName);
  // A device whose guest has played before skips the first screen.
  driver.WaitUntil(
      [] { return !ShownViews(UIPanelType::Login).empty() || !ShownViews(UIPanelType::LoginMain).empty(); },
      "the login screen", kScreenSeconds);
  if (ShownViews(UIPanelType::LoginMain).empty()) {
    PlayLines(driver, {WaitFor("Login")});
    TapUntil(driver, UIPanelType::Login, "tap Login 3", "LoginMain");
  } else {
    PlayLines(driver, {WaitFor("LoginMain")});
  }
  TapUntil(driver, UIPanelType::LoginMain, "tap LoginMain 1", "CharaCreate");
  if (step.ArgumentCount() > 1) {
    PlayLines(driver, {fmt::format("tap CharaCreate 6 {}", ProfessionTab(step.Word(1)))});
  }
  PlayLines(driver, {"type CharaCreate 3 " + name});
  TapUntil(driver, UIPanelType::CharaCreate, "tap CharaCreate 2", "BattleMain");
  PlayLines(driver, {fmt::format("wait-gone Loading {}", kScreenSeconds)});
  DeclineFirstWeekGifts(driver);
}

void SetLevel(Driver& driver, const Step& step) {
  PlayLines(driver, {"gm SetLevel " + step.Word(0)});
  const Ref<character_info>& character = DataStorage::Instance().my_character_info;
  if (!character || character->level != step.Int(0)) throw std::runtime_error("the client was not told");
}

/// Signs out and in again, since the campaign takes up the server's stage only as the character enters.
void GoToStage(Driver& driver, const Step& step) {
  {
    // A group won on the old stage meanwhile would take the character back there.
    const TimeScaleOverride still(0);
    PlayLines(driver, {"gm JumpStage " + step.Word(0), "open Setting", "tap Setting 5", "tap CheckDialog_Notify 1",
                       "wait-panel Login"});
  }
  PlayLines(driver, {"tap Login 3", "wait-panel LoginMain", "tap LoginMain 1", "wait-panel LoginCharaSelect",
                     "tap LoginCharaSelect 2", "wait-panel BattleMain", "wait-gone Loading"});
  DeclineFirstWeekGifts(driver);
  const Ref<character_info>& character = DataStorage::Instance().my_character_info;
  if (!character || character->stage != step.Int(0)) {
    throw std::runtime_error(fmt::format("the character came back on stage {}", character ? character->stage : 0));
  }
}

}  // namespace

void AddCharacterCommands(CommandTable& commands) {
  commands.Add("new-character [NAME] [PROFESSION]", NewCharacter);
  commands.Add("level N", SetLevel);
  commands.Add("stage ID", GoToStage);
}

}  // namespace tavu::playtest
