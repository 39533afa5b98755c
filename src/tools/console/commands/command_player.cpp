#include <fmt/format.h>

#include "data/conditions/data_parser_helper.h"
#include "data/conditions/eval_manager.h"
#include "data/data_storage.h"
#include "data/local_data.h"
#include "engine/core/log.h"
#include "game/actors/actor.h"
#include "game/actors/actor_manager.h"
#include "game/actors/character_movement.h"
#include "game/actors/navigation_agent.h"
#include "game/ai/ai_base.h"
#include "game/character/character_database.h"
#include "game/character/player.h"
#include "game/character/stats/actor_stat.h"
#include "game/character/stats/character_stats.h"
#include "game/modes/game_mode_base.h"
#include "game/modes/game_root.h"
#include "game/rules/campaign/elite_gathering.h"
#include "game/skills/skill.h"
#include "game/skills/skill_manager.h"
#include "net/protocol_manager.h"
#include "protocol/requests.h"
#include "shell/deployment.h"
#include "tools/console/commands/game_command.h"
#include "ui/framework/ui_hub.h"
#include "ui/modules/hud/vals_change_tip.h"

namespace tavu {
namespace {

constexpr MessageId kTipsWindow{4614};
constexpr int kGuestLogin = 0;
constexpr float kDebugSightRange = 10000;

void SetControl(Player& player, bool enabled) {
  if (const Handle<CharacterMovement> movement = player.Movement()) movement->enableControll = enabled;
}

void SetPlayerAI(const ConsoleArguments& arguments) {
  const Ref<Player> player = ActorManager::Instance().player();
  if (arguments.empty() || !player) return;
  const std::optional<bool> on = SwitchWord(arguments[0]);
  if (!on) return;
  if (*on) {
    if (player->AI()) player->AI()->Reset();
    SetControl(*player, false);
  } else {
    if (const Handle<AINaviationAgent> agent = player->AINaviAgent()) agent->Stop(nullptr, false);
    if (player->AI()) player->AI()->Stop();
    SetControl(*player, true);
  }
}

void SetPlayerHp(const ConsoleArguments& arguments) {
  if (arguments.empty()) return;
  const float health = StrictFloat(arguments[0]);
  const Ref<Player> player = ActorManager::Instance().player();
  if (!player) return;
  if (const Ref<ActorVital> vital = player->Stats().GetVital(ActorStatType::Health)) vital->SetCurrentValue(health);
}

void PlayerDie(const ConsoleArguments&) {
  const Ref<Player> player = ActorManager::Instance().player();
  if (!player) return;
  player->Die(nullptr, false);
  if (const Handle<GameModeBase> mode = GameRoot::CurrentGameMode()) mode->GameOver();
}

/// The player takes the look, default skill and stats of a character template.
void SetPlayer(const ConsoleArguments& arguments) {
  if (arguments.empty()) return;
  const int id = StrictInt(arguments[0]);
  const Ref<CharacterAsset> asset = CharacterDatabase::Instance().GetById(id);
  const Ref<Player> player = ActorManager::Instance().player();
  if (!asset || asset->ModelName.empty() || !player) return;
  const Handle<CharacterMovement> movement = player->Movement();
  const bool controlled = movement && movement->enableControll;
  player->SetPrefabName(CharacterModelType::Debug, asset->ModelName);
  player->ChangeModel();
  SkillManager& skills = player->SkillMgr();
  const Ref<Skill>& current = skills.DefaultSkill();
  if (!asset->Skills.empty() && (!current || current->Id() != asset->Skills.front())) {
    skills.SetDefaultSkill(SkillManager::CreateSkill(asset->Skills.front()));
  }
  player->Stats().ConfigurateStats(id);
  if (const Ref<ActorAttribute>& sight = player->Stats().CreateOrGetAttribute(ActorStatType::SightRange)) {
    sight->SetBaseValue(kDebugSightRange);
  }
  if (movement) movement->enableControll = controlled;
}

/// The next guest login takes the account of that character.
void SwitchAccount(const ConsoleArguments& arguments) {
  if (arguments.empty()) return;
  const int id = StrictInt(arguments[0]);
  Protocol_gm::GMHackLogin(id);
  ProtocolManager::SetHttpCallback([id] {
    const Ref<account_info>& account = DataStorage::Instance().my_account_info;
    if (!account) return;
    const Deployment& deployment = Deployment::Current();
    LD::Set(LD::kGuestAccountKey, account->account);
    LD::Set(LD::kGuestPasswordKey,
            deployment.guestPassword.empty() ? deployment.testPassword : deployment.guestPassword);
    LD::Set("LoginType", kGuestLogin);
    ShowTip(fmt::format("Account Changed For Character:{}", id));
  });
}

void OpenElitePanel(const ConsoleArguments& arguments, int& stage, UIPanelType panel) {
  if (arguments.empty()) return LogInfo("arguments error.");
  stage = StrictInt(arguments[0]);
  UIHub::LoadUI(panel);
}

}  // namespace

void CommandPlayer::Register(CommandRegistry& registry) {
  registry.Add({"show tips window", "show tips window", [](const ConsoleArguments&) { ShowTip(kTipsWindow); }});
  registry.Add({"set player level", "Set Player Level.", &SetPlayerLevel});
  registry.Add({"set player rebirth", "Set Player Rebirth level", &SetPlayerRebirth});
  registry.Add({"set player pro", "Set Player Profession", &SetPlayerProfession});
  registry.Add({"show player stats", "Show Player Stats.", [] {
                  const Ref<Player> player = ActorManager::Instance().player();
                  if (player && player->OwnerActor)
                    player->OwnerActor->debugShowStats = !player->OwnerActor->debugShowStats;
                }});
  registry.Add({"player ai", "Set player ai on / off", &SetPlayerAI});
  registry.Add({"set player hp", "Set player hp", &SetPlayerHp});
  registry.Add({"set player", "Set player", &SetPlayer});
  registry.Add({"player die", "Die", &PlayerDie});
  registry.Add({"switch account", "switch account", &SwitchAccount});
  registry.Add({"hacked character", "hacked character", &HackedCharacter});
  registry.Add({"show msg id", "Show Msg id",
                [](const ConsoleArguments&) { DataParserHelper::DisplayId = !DataParserHelper::DisplayId; }});
  registry.Add({"elite boss", "elite boss", [](const ConsoleArguments& arguments) {
                  OpenElitePanel(arguments, UIFeatureEliteStage::currStageId, UIPanelType::EliteChallengeBoss);
                }});
  registry.Add({"elite collection", "elite collection", [](const ConsoleArguments& arguments) {
                  OpenElitePanel(arguments, UIFeatureEliteStage::currCollectionStageId, UIPanelType::EliteCollection);
                }});
  registry.Add(
      {"elite main", "elite main", [](const ConsoleArguments&) { UIHub::LoadUI(UIPanelType::EliteStageMapMain); }});
  registry.Add({"eval", "eval", &Eval});
}

void CommandPlayer::SetPlayerLevel(const ConsoleArguments& arguments) {
  if (arguments.empty()) return LogInfo("arguments error.");
  const int level = StrictInt(arguments[0]);
  LogInfo("Set Player Level {}", level);
  if (level < 1) return LogInfo("Level must > 0");
  Protocol_gm::GMSetLevel(level);
}

void CommandPlayer::SetPlayerRebirth(const ConsoleArguments& arguments) {
  if (arguments.empty()) return LogInfo("arguments error.");
  const int reborn = StrictInt(arguments[0]);
  LogInfo("Set Player Level {}", reborn);
  if (reborn < 0) return LogInfo("Level must >= 0");
  Protocol_gm::GMSetReborn(reborn);
}

// Professions are taken in the game, so the command only checks its word.
void CommandPlayer::SetPlayerProfession(const ConsoleArguments& arguments) {
  if (arguments.empty()) return LogInfo("arguments error.");
  const int id = StrictInt(arguments[0]);
  LogInfo("Set Player Profession {}", id);
  if (id < 0) LogInfo("Id must >= 0");
}

void CommandPlayer::Eval(const ConsoleArguments& arguments) {
  if (arguments.empty()) return LogInfo("arguments error.");
  LogInfo("{}={}", arguments[0], EvalManager::DoEval(arguments[0], false));
}

}  // namespace tavu
