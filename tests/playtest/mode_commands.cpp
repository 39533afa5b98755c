#include <cmath>
#include <stdexcept>
#include <tuple>

#include <fmt/format.h>

#include "data/data_storage.h"
#include "data/temp_data.h"
#include "engine/core/enum_names.h"
#include "engine/core/text.h"
#include "engine/core/time.h"
#include "engine/gui/image.h"
#include "game/modes/game_mode_world_boss.h"
#include "game/modes/game_root.h"
#include "game/modes/mode_switch.h"
#include "shell/fade_manager.h"
#include "tests/playtest/commands.h"
#include "tests/playtest/driver.h"
#include "ui/features/battle/main/battle_main.h"
#include "ui/features/common/helpers/shared_keys.h"

namespace tavu::playtest {
namespace {

/// "challenger3" is the third that the ranking arena offers.
int ChallengerNamed(const std::string& word) {
  const Ref<character_prestige_info>& prestige = DataStorage::Instance().my_character_prestige_info;
  if (!prestige) throw std::runtime_error("the character has no ranking-arena challengers");
  const int cards[] = {prestige->match_id_1, prestige->match_id_2, prestige->match_id_3, prestige->match_id_4,
                       prestige->match_id_5};
  const int card = ParseInt(word.substr(10));
  if (card < 1 || card > 5) throw std::runtime_error("the challengers are challenger1 to challenger5");
  return cards[card - 1];
}

/// "rival2" is the second opponent that the arena matched, as the arena's panel would choose it.
int OpponentNamed(const std::string& word) {
  const Ref<character_challenge_info>& challenge = DataStorage::Instance().my_character_challenge_info;
  if (word.starts_with("challenger")) return ChallengerNamed(word);
  if (!word.starts_with("rival")) return ParseInt(word);
  if (!challenge) throw std::runtime_error("the character has no arena matches");
  const int matches[] = {challenge->match_id_1, challenge->match_id_2, challenge->match_id_3, challenge->match_id_4};
  const int slot = ParseInt(word.substr(5));
  if (slot < 1 || slot > 4) throw std::runtime_error("the rivals are rival1 to rival4");
  return matches[slot - 1];
}

/// Hands the mode what its panel would, and queues it.
GameModeType QueueMode(Driver& driver, const Step& step) {
  const std::optional<GameModeType> mode = ParseEnum<GameModeType>(step.Word(0));
  if (!mode) throw std::runtime_error("there is no such mode");
  const int opponent = step.ArgumentCount() > 2 ? OpponentNamed(step.Word(2)) : 0;
  // The world boss's panel hands over the state of the boss that the server has just let the player challenge.
  if (*mode == GameModeType::WorldBoss) {
    GameModeWorldBoss::Instance()->SetBossInfo(DataStorage::Instance().my_world_boss_info);
  }
  // The melting dungeon's panel names its stage for the battle panel.
  if (*mode == GameModeType::TimeRushDungeon) TD::val.Set(kMeltingChallengeKey, step.Int(1));
  // The arena's challenge card leaves the challenge for the result.
  if (*mode == GameModeType::PVPArena) {
    TD::obj.Set("ArenaChallengeInfo_InArena", DataStorage::Instance().my_character_challenge_info);
  }
  if (!GameManager::SetNextGameMode(*mode, step.Int(1), opponent, step.ArgumentCount() > 3 ? step.Rest(3) : "")) {
    throw std::runtime_error("the mode was refused: another fight is on its way");
  }
  driver.RunFrames();
  return *mode;
}

void WaitForFight(Driver& driver, GameModeType mode, float seconds) {
  driver.WaitUntil(
      [&] {
        const Handle<GameModeBase> current = GameRoot::CurrentGameMode();
        return current && current->ModeType() == mode && current->LevelStarted();
      },
      "the mode's fight", seconds);
}

/// The same, and then waits until its opening is over.
void EnterMode(Driver& driver, const Step& step) { WaitForFight(driver, QueueMode(driver, step), 90); }

/// Until that mode runs, past its opening, as when a challenge has ended and the campaign is back.
void WaitMode(Driver& driver, const Step& step) {
  const std::optional<GameModeType> mode = ParseEnum<GameModeType>(step.Word(0));
  if (!mode) throw std::runtime_error("there is no such mode");
  WaitForFight(driver, *mode, step.Number(1, Driver::kDefaultTimeout));
}

/// Until the running mode's last enemy has fallen, when its win's show begins.
void WaitLevelComplete(Driver& driver, const Step& step) {
  driver.WaitUntil(
      [] {
        const Handle<GameModeBase> current = GameRoot::CurrentGameMode();
        return current && current->LevelCompleted();
      },
      "the level's last enemy to fall", step.Number(0, Driver::kDefaultTimeout));
}

/// The running and the queued mode, `None` for no mode.
void ExpectModes(Driver&, const Step& step) {
  for (const auto& [index, type, what] :
       {std::tuple{0, GameRoot::CurrentModeType(), "running"}, std::tuple{1, GameRoot::NextModeType(), "queued"}}) {
    if (EnumName(type) != step.Word(index))
      throw std::runtime_error(fmt::format("the {} mode is {}", what, EnumName(type)));
  }
}

void ExpectTimeScale(Driver&, const Step& step) {
  if (Time::Scale() != step.Number(0)) throw std::runtime_error("the time scale is " + ToText(Time::Scale()));
}

/// Within the step's patience, the cover over the game view stands at that opacity: 0 shows the world, 1 hides it.
void ExpectGameCover(Driver& driver, const Step& step) {
  const Handle<FadeImage> fader = FadeManager::Instance().FaderGame;
  if (!fader || !fader->fadeImage) throw std::runtime_error("the game view has no cover");
  const double wanted = step.Number(0);
  driver.WaitUntil([&] { return std::abs(fader->fadeImage->GetColor().a - wanted) < 0.01; },
                   fmt::format("the game view's cover at {}", wanted), driver.patience);
}

/// The running mode holds still as under a boss's award: nobody moves and nothing spawns, so no kill's gold,
/// experience or level-up tip comes over the pages that a journey shoots above the campaign.
void PauseFight(Driver& driver, const Step&) {
  const Handle<GameModeBase> current = GameRoot::CurrentGameMode();
  if (!current) throw std::runtime_error("no mode is running");
  current->GamePause();
  driver.RunFrames();
}

}  // namespace

void AddModeCommands(CommandTable& commands) {
  commands.Add("mode MODE STAGE [OPPONENT] [TEXT]", [](Driver& driver, const Step& step) { QueueMode(driver, step); });
  commands.Add("enter-mode MODE STAGE [OPPONENT] [TEXT]", EnterMode);
  commands.Add("wait-mode MODE [SECONDS]", WaitMode);
  commands.Add("wait-level-complete [SECONDS]", WaitLevelComplete);
  commands.Add("expect-time-scale SCALE", ExpectTimeScale);
  commands.Add("expect-game-cover OPACITY", ExpectGameCover);
  commands.Add("expect-modes RUNNING QUEUED", ExpectModes);
  commands.Add("pause-fight", PauseFight);
}

}  // namespace tavu::playtest
