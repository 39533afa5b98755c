#include <fmt/format.h>

#include "data/data_manager.h"
#include "data/data_storage.h"
#include "data/localization.h"
#include "data/prototype_storage.h"
#include "engine/core/enum_names.h"
#include "engine/core/log.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/scenes.h"
#include "engine/scene/world.h"
#include "game/modes/game_root.h"
#include "game/modes/mode_switch.h"
#include "game/modes/mode_types.h"
#include "game/modes/stages/stage_manager.h"
#include "game/player/player_manager.h"
#include "game/skills/skill_calculator.h"
#include "protocol/requests.h"
#include "shell/game_debug.h"
#include "shell/game_log.h"
#include "shell/level_loader.h"
#include "shell/notify_mgr.h"
#include "tools/console/commands/game_command.h"
#include "tools/console/console_window.h"
#include "ui/features/lobby/game_entry.h"
#include "ui/modules/hud/vals_change_tip.h"

namespace tavu {
namespace {

constexpr int kPvpStage = 400001, kPvpRival = 907;
constexpr int kSkyTowerStage = 200001;
constexpr int kMazeCase = 3;
constexpr std::string_view kLocalGame = "LocalGameLauncher";

/// The game mode of each stage kind of the stage table.
GameModeType ModeOfStageKind(int kind) {
  switch (kind) {
    case 1:
      return GameModeType::Singleplay;
    case 2:
      return GameModeType::SkyTower;
    case 4:
      return GameModeType::PVPArena;
    case 5:
    case 7:
      return GameModeType::MazeAdventure;
    case 6:
      return GameModeType::GuildRaid;
    case 8:
      return GameModeType::EliteFight;
    case 9:
      return GameModeType::WorldBoss;
    case 10:
      return GameModeType::LadderArena;
    case 11:
      return GameModeType::TimeRushDungeon;
    case 12:
      return GameModeType::AdventurerQuest;
    case 13:
      return GameModeType::GuildWar;
    default:
      return GameModeType::None;
  }
}

/// As a panel's, a console's request is refused while another fight is on its way.
bool AskForMode(GameModeType mode, int stage, int opponent = 0) {
  if (GameManager::SetNextGameMode(mode, stage, opponent, "")) return true;
  LogWarning("Mode {} refused: another fight is on its way", static_cast<int>(mode));
  return false;
}

void TestSkyTower(const ConsoleArguments& arguments) {
  if (arguments.empty()) {
    AskForMode(GameModeType::SkyTower, kSkyTowerStage);
    return;
  }
  const int n = StrictInt(arguments[0]);
  const struct {
    GameModeType mode;
    int stage;
  } cases[] = {{GameModeType::Test, 800001},       {GameModeType::SkyTower, 200007},
               {GameModeType::GuildRaid, 603002},  {GameModeType::MazeAdventure, 730001},
               {GameModeType::EliteFight, 800001}, {GameModeType::WorldBoss, 900001}};
  if (n >= 0 && n < static_cast<int>(std::size(cases))) {
    if (AskForMode(cases[n].mode, cases[n].stage) && n == kMazeCase) Protocol_character::MazeGetInfo();
    return;
  }
  const Ref<stage_config> stage = PrototypeStorage::Instance().dict_stage_config.Get(n);
  if (!stage) return;
  const int player = PlayerManager::Instance() ? PlayerManager::Instance()->PlayerUID() : 0;
  AskForMode(ModeOfStageKind(stage->type_enum), n, player);
}

void SetLang(const ConsoleArguments& arguments) {
  if (arguments.empty()) return;
  const int number = LenientInt(arguments[0]);
  const auto language = static_cast<LanguageType>(number);
  if (LocalizationManager::instance) LocalizationManager::instance->SaveLD(language);
  const bool named = number >= static_cast<int>(LanguageType::None) && number <= static_cast<int>(LanguageType::JPN);
  UIHudText_ValsChangeTip::Instance().Show(
      fmt::format("Set Lang To:{},Need Restart", named ? EnumName(language) : ToText(number)));
}

/// A map started without the login and the lobby, in place of everything loaded.
void TestStage(const ConsoleArguments&) {
  if (const auto& release = ConsoleWindow::Instance().releaseEntrance) release();
  GameRoot::Instance().Release();
  StageManager::Instance().Release();
  LevelLoader::Instance().Release();
  for (const Handle<SceneObject>& root : World::Roots()) {
    if (root && Scenes::IsLoaded(root->Name())) Scenes::UnloadAsync(root->Name());
  }
  Scenes::Load(kLocalGame);
}

void Broadcast(const ConsoleArguments& arguments) {
  if (arguments.empty()) return;
  if (arguments.size() == 2) return Messenger::Broadcast(arguments[0], StrictInt(arguments[1]));
  Messenger::Broadcast(arguments[0]);
}

}  // namespace

void CommandGame::Register(CommandRegistry& registry) {
  registry.Add(
      {"test PVP", "", [](const ConsoleArguments&) { AskForMode(GameModeType::PVPArena, kPvpStage, kPvpRival); }});
  registry.Add({"test ST", "", &TestSkyTower});
  registry.Add({"test maze room", "", [](const ConsoleArguments& arguments) {
                  if (!arguments.empty()) LenientInt(arguments[0]);
                }});
  registry.Add({"test stage", "", &TestStage});
  registry.Add({"game speed", "", &SetGameSpeed});
  registry.Add({"gamelog out", "",
                [](const ConsoleArguments&) { GameLogManager::Instance().WriteToFile(GameLogCatergoryType::None); }});
  registry.Add(
      {"sdk log", "", [](const ConsoleArguments&) { GameDebug::ShowPlatformLog = !GameDebug::ShowPlatformLog; }});
  registry.Add({"switch server", "", [](const ConsoleArguments& arguments) {
                  if (arguments.empty()) return;
                  Protocol_login::ServerSelect(LenientInt(arguments[0]), DataManager::my_account_token());
                }});
  registry.Add({"set lang", "", &SetLang});
  registry.Add({"damage rate", "", [](const ConsoleArguments& arguments) {
                  if (arguments.empty()) return;
                  if (const float rate = LenientFloat(arguments[0]); rate > 0)
                    SkillCalculator::Instance().DamageRate = rate;
                }});
  registry.Add({"restart", "", [] { GameManager::Restart(); }});
  registry.Add({"broadcast", "", &Broadcast});
}

void CommandGame::SetGameSpeed(const ConsoleArguments& arguments) {
  if (arguments.empty()) return;
  GameDebug::SetGameSpeed(LenientFloat(arguments[0]));
}

}  // namespace tavu
