/*
 * Runs a tower floor as a single boss fight, with a skill lesson laid over it until the lesson has
 * been learnt. InitPlayer starts the level and then InitGuide, which notes the player's auto-cast
 * setting and equipped skills before replacing them. FightBoss calls the stage's boss, and
 * OnCharacterKilled turns its death into a win. The lesson ends in two steps: a pressed skill
 * button closes the screen part through RemoveGuide, while the borrowed skills stay until
 * GameModeOver hands the old ones back. guideInited guards the first step and a non-empty
 * oldSkills_ the second.
 */
#include "game/modes/game_mode_sky_tower.h"

#include <array>

#include "data/data_storage.h"
#include "data/prototype_storage.h"
#include "engine/animation/animator.h"
#include "engine/core/reflect.h"
#include "engine/scene/singleton.h"
#include "game/actors/actor_manager.h"
#include "game/actors/audio/music_manager.h"
#include "game/ai/ai_normal.h"
#include "game/character/monster.h"
#include "game/character/player.h"
#include "game/events.h"
#include "game/modes/game_root.h"
#include "game/modes/stages/spawners.h"
#include "game/modes/stages/stage.h"
#include "game/rules/guide_state.h"
#include "game/skills/skill.h"
#include "game/skills/skill_collection.h"
#include "game/skills/skill_manager.h"
#include "protocol/requests.h"
#include "shell/notify_mgr.h"

namespace tavu {
namespace {

constexpr float kBossShowSeconds = 6;
/// The equip slots that the lesson fills; slot 0 is the basic attack.
constexpr int kLessonSlots = 3;

// The order is the slot order: a mage's 2001 goes to slot 1, 2002 to slot 2 and 2003 to slot 3. A
// class without a case of its own gets the default set.
std::array<int, kLessonSlots> ClassSkills(CharacterClassType type) {
  switch (type) {
    case CharacterClassType::Mage:
      return {2001, 2002, 2003};
    case CharacterClassType::Assassin:
      return {3001, 3002, 3003};
    default:
      return {1001, 1002, 1003};
  }
}

Ref<AI_Normal> NormalAI(Character& chara) { return chara.AI().As<AI_Normal>(); }

}  // namespace

TAVU_REFLECT(GameModeSkyTower, GameModeBase, guideGroupId);

GameModeSkyTower& GameModeSkyTower::Instance() {
  if (const auto mode = GameRoot::ModeInSlot(GameModeType::SkyTower).As<GameModeSkyTower>()) return *mode;
  return Singleton<GameModeSkyTower>::FindOrCreate("GameModeSkyTower");
}

void GameModeSkyTower::RegisterEvents() {
  if (registered_) return;
  GameModeBase::RegisterEvents();
  ActorManager::Instance().OnCharacterKilled.Add(this, &GameModeSkyTower::OnCharacterKilled);
}

void GameModeSkyTower::UnRegisterEvents() {
  GameModeBase::UnRegisterEvents();
  ActorManager::Instance().OnCharacterKilled.Remove(this, &GameModeSkyTower::OnCharacterKilled);
}

void GameModeSkyTower::InitPlayer() {
  GameModeBase::InitPlayer();
  LevelStart();
  InitGuide();
}

void GameModeSkyTower::TriggerLevelInitComplete() {
  MusicManager::Instance().OnChallengeLevelInit(false);
  GameModeBase::TriggerLevelInitComplete();
}

void GameModeSkyTower::InitGuide() {
  const ISkyTowerGuide* view = ISkyTowerGuide::current;
  // A view in test mode skips the completion check, so a finished lesson can be run again; with no
  // view at all, a completed group still ends here.
  if (!(view && view->IsTest()) && GuideState::HasCompleted(guideGroupId)) return;
  const Ref<Player> player = ActorManager::Instance().player();
  if (!player->AI()) player->SetAI(kNormalAI);
  if (const Ref<AI_Normal> ai = NormalAI(*player)) {
    oldAutoCast_ = ai->AutoCastSkill();
    ai->SetAutoCastSkill(false);
  }

  EquipableSkillBag& bag = player->SkillMgr().activeEquipBag();
  // An empty slot is stored as 0, so that the index in oldSkills_ stays equal to the slot number;
  // GameModeOver relies on that.
  for (const Ref<Skill>& skill : bag.Skills()) oldSkills_.push_back(skill ? skill->Id() : 0);
  const std::array<int, kLessonSlots> lesson = ClassSkills(player->ClassType);
  Protocol_character::UpdateSkillSlot(lesson[0], lesson[1], lesson[2], 0, 0, 0);
  // The bag is filled at once, alongside the request. A lesson skill that the lookup doesn't find
  // leaves its slot as it was.
  for (int slot = 1; slot <= kLessonSlots; ++slot) {
    if (const Ref<Skill> skill = player->SkillMgr().skillBag().GetSkillById(lesson[slot - 1], false)) {
      bag.EquipSkill(skill, slot);
    }
  }

  guideConfigs_.clear();
  for (const Ref<guide_config>& step : PrototypeStorage::Instance().dict_guide_config) {
    // The first match matters: RemoveGuide reports the lesson as complete by the id at the front.
    if (step->group == guideGroupId) guideConfigs_.push_back(step);
  }
  NotifyMgr::AddListener(Events::UiClickSkillButton, this, &GameModeSkyTower::OnClickSkillButton);
  if (ISkyTowerGuide::current) ISkyTowerGuide::current->Start(guideConfigs_);
  guideInited = true;
}

void GameModeSkyTower::OnClickSkillButton(int /*slotId*/) {
  if (!guideInited) return;
  SetCurrentGameSpeed(-1);
  RemoveGuide();
}

// Closes the lesson once; later calls return at the flag, so GameModeOver can call it whether or
// not a button was pressed. The skills aren't restored here.
void GameModeSkyTower::RemoveGuide() {
  if (!guideInited) return;
  NotifyMgr::RemoveListeners(Events::UiClickSkillButton, this);
  if (ISkyTowerGuide::current) ISkyTowerGuide::current->End(guideGroupId);
  if (!guideConfigs_.empty()) Protocol_character::GuideComplete(guideConfigs_.front()->id);
  guideInited = false;
}

void GameModeSkyTower::FightBoss() {
  const Handle<Monster> boss = CallStageBoss(false);
  if (!boss) return;
  boss_ = boss;
  AddBossBuff(*boss);
  TurnTowards(*ActorManager::Instance().player(), *boss);
  StartBossShow(kBossShowSeconds, boss);
}

void GameModeSkyTower::OnCharacterKilled(const DamageEventArgs& args) {
  Character& target = *args.DamageTarget;
  if (IsReviving(target)) return;
  // The player's death is the base's to report, from the death that follows this blow.
  const Ref<Player> player = ActorManager::Instance().player();
  if (!fightBoss_ || levelComplete_) return;
  const Ref<Monster> monster = args.DamageTarget.As<Monster>();
  // The boss is recognised by comparing its BossId with the stage's, not by the boss_ handle. If
  // the player is already dead, the kill wins nothing.
  if (!monster || !CurrentStage || monster->BossId != CurrentStage->BossId || player->IsDead()) return;
  EndBattle(BattleResultType::Win, true);
  LevelComplete();
}

void GameModeSkyTower::SetEnable(bool flag) {
  // Switched off by a sign-out: the lesson goes from the screen, with nothing sent for a player who has left.
  if (!flag && std::exchange(guideInited, false)) {
    NotifyMgr::RemoveListeners(Events::UiClickSkillButton, this);
    if (ISkyTowerGuide::current) ISkyTowerGuide::current->End(guideGroupId);
    // With this list empty and the flag down, a later GameModeOver sends neither the completion
    // nor a slot update.
    oldSkills_.clear();
  }
  GameModeBase::SetEnable(flag);
}

void GameModeSkyTower::GameModeOver() {
  GameModeBase::GameModeOver();
  RemoveGuide();
  boss_ = nullptr;
  if (oldSkills_.empty()) return;
  // With old skills {5, 11, 0, 13} the request carries 11, 0, 13: index 0 is the basic attack and
  // is left out, and missing entries count as 0.
  std::array<int, 4> slots{};
  for (std::size_t i = 0; i < slots.size() && i < oldSkills_.size(); ++i) slots[i] = oldSkills_[i];
  Protocol_character::UpdateSkillSlot(slots[1], slots[2], slots[3], 0, 0, 0);
  const Ref<Player> player = ActorManager::Instance().player();
  if (!player) return oldSkills_.clear();
  // The lesson only lent its skills. The records hold the player's own, even when the reply changed none.
  player->SkillMgr().UpdateByStorage(DataStorage::Instance().my_skill_info_arr);
  if (const Ref<AI_Normal> ai = NormalAI(*player)) ai->SetAutoCastSkill(oldAutoCast_);
  oldSkills_.clear();
}

void GameModeSkyTower::Release() {
  GameModeBase::Release();
  NotifyMgr::RemoveListeners(Events::UiClickSkillButton, this);
}

}  // namespace tavu
