/*
 * Takes the campaign's character into the other game modes and back. PlayFor raises it to the
 * mode's opening level while the server arranges it, and founds a guild once it is playing; Enter
 * then queues the mode and steps until its level runs. Opening levels are read from the unlock
 * table, so the tests follow the content.
 */
#include "tests/support/game/modes.h"

#include <regex>

#include "data/conditions/enum_condition_helper.h"
#include "data/prototype_storage.h"
#include "data/wire/system_unlock.h"
#include "game/character/player.h"
#include "game/modes/mode_switch.h"
#include "protocol/requests.h"
#include "tests/support/game/characters.h"

namespace tavu {
namespace {

/// What opens the mode, or 0 where its tests arrange it (the world boss's level and hours, the maze's level).
int SystemOf(GameModeType mode) {
  switch (mode) {
    case GameModeType::GuildRaid:
      return ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_GUILD_STAGE;
    case GameModeType::GuildWar:
      return ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_GUILD_BATTLE;
    case GameModeType::TimeRushDungeon:
      return ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_MELTING_STAGE;
    case GameModeType::PVPArena:
      return ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_ARENA;
    case GameModeType::LadderArena:
      return ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_PRESTIGE;
    case GameModeType::EliteFight:
      return ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_ELITE_STAGE;
    case GameModeType::AdventurerQuest:
      return ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_ADVENTURE_TASK;
    case GameModeType::SkyTower:
      return ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_TOWER;
    default:
      return 0;
  }
}

constexpr int kGuildFounding = 2000;

}  // namespace

void ModeTest::TearDown() {
  // Checked before the base takes the program down, so that only what the test itself caused is
  // judged.
  EXPECT_THAT(Refusals(), testing::IsEmpty()) << "refused by the server";
  CampaignTest::TearDown();
}

void ModeTest::ReachTheMaze(server::Player me) {
  constexpr int kMazeLevel = 20;
  me.SetLevel(kMazeLevel);
}

void ModeTest::Reach(server::Player me, GameModeType mode) {
  const int system = SystemOf(mode);
  // Nothing is raised here for a mode whose tests arrange it themselves.
  if (system == 0) return;
  const bool guild = mode == GameModeType::GuildRaid || mode == GameModeType::GuildWar;
  int level = OpeningLevel(system);
  // A guild's mode needs guilds open as well as its own system, so the higher level counts: 12 and
  // 15 give 15.
  if (guild) level = std::max(level, OpeningLevel(ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_GUILD));
  me.SetLevel(level);
  if (guild) me.Give(ENUM_CONDITION_DIAMOND, kGuildFounding);
}

void ModeTest::PlayFor(GameModeType mode, const std::function<void(server::Player)>& arrange) {
  Play([&](server::Player me) {
    Reach(me, mode);
    // Runs after Reach, so a test can override the level or add to it.
    if (arrange) arrange(me);
  });
  // Founding is a request of the player's, so it has to wait until Play has logged in.
  if (mode == GameModeType::GuildRaid || mode == GameModeType::GuildWar) FoundGuild();
}

int ModeTest::OpeningLevel(int system) {
  const Ref<system_unlock_config> row = PrototypeStorage::Instance().dict_system_unlock_config.Get(system);
  std::smatch level;
  const std::regex byLevel(R"(\(113>=(\d+)\)(\|\(105>=1\))?)");
  // The whole condition must match: "(113>=20)" and "(113>=20)|(105>=1)" both give 20, while a
  // further term throws, since raising the level alone might not open the system.
  if (!row || !std::regex_match(row->condition, level, byLevel)) {
    throw std::runtime_error("System " + std::to_string(system) + " opens by more than a level");
  }
  return std::stoi(level[1]);
}

void ModeTest::FoundGuild() {
  Protocol_guild::GuildCreate("Testers", "");
  if (AwaitReplies() != 0) throw std::runtime_error("The guild was not founded");
}

bool ModeTest::Enter(GameModeType type, int stageId, int opponentId, std::string arg) {
  if (!GameManager::SetNextGameMode(type, stageId, opponentId, std::move(arg))) return false;
  // The type is compared first: until the switch happens, the old mode is still current and its
  // level has already started.
  return StepUntil([type] { return GameRoot::CurrentModeType() == type && Current()->LevelStarted(); }, 60);
}

bool ModeTest::AwaitCampaign() {
  return StepUntil([] { return GameRoot::CurrentModeType() == GameModeType::Singleplay && Mode().LevelStarted(); }, 60);
}

bool ModeTest::AwaitFight() {
  // An empty handle counts as not there yet, and is tested before it is used.
  return StepUntil([] { return Current() && Current()->IsFightBoss() && Current()->AIActive; }, 30);
}

void ModeTest::KillHero() { Hit(Hero(), 1e9f); }

}  // namespace tavu
