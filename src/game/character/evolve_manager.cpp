/*
 * Turns the profession and rebirth rows of the owner's rebirth level into a linked list of steps.
 * BuildChain makes them in order and Append links each to the next; when quests are wanted, a step
 * with something to do also gets one in the Evolve collection of QuestManager. CanUpgrade and
 * CanRebirth start from the current profession and ask whether the quest of the step after it is
 * complete. A rebirth makes the chain out of date, so BindCallbacks has InitQuest build it again.
 */
#include "game/character/evolve_manager.h"

#include "data/conditions/data_parser_helper.h"
#include "data/conditions/enum_condition_helper.h"
#include "data/prototype_storage.h"
#include "game/character/player.h"
#include "game/player/player_manager.h"
#include "game/player/quests/quest_manager.h"

namespace tavu {
namespace {

// A step with nothing to do has no quest, and so is never available.
Ref<Quest> MakeEvolveQuest(std::string_view conditions, int minLevel) {
  const auto quest = MakeRef<QuestEvolve>();
  EvolveManager::UpdateQuestConditions(*quest, conditions);
  // A minimum of 0 or 1 adds no objective, so a step with a minimum of 1 and no conditions ends up
  // without a quest.
  if (minLevel > 1) quest->Objectives().AddObjective(QuestManager::CreateObjective(ENUM_CONDITION_LEVEL, minLevel));
  if (quest->Objectives().Count() == 0) return nullptr;
  QuestManager::Instance().GetQuests(QuestType::Evolve).AddQuest(quest);
  return quest;
}

template <class Step>
bool IsNextStepReady(Character* chara) {
  const Ref<Profession> current = chara ? chara->profession() : nullptr;
  // The type of the next step decides: if a rebirth comes next, asking for a Profession gives
  // nothing, and the answer is false.
  const Ref<Step> next = current ? current->NextEvolve.As<Step>() : nullptr;
  return next && next->UpgradeQuest && next->UpgradeQuest->Completed();
}

}  // namespace

Handle<EvolveManager> EvolveManager::Instance() {
  const Ref<Player> player = PlayerManager::LocalPlayer();
  return player ? &player->EvolveMgr() : nullptr;
}

Ref<Profession> EvolveManager::GetProfession(CharacterClassType classType, int proLevel, int rebirth) {
  return ProfessionDatabase::Instance().CreateProfessionInstance(classType, proLevel, rebirth);
}

const std::vector<Ref<Profession>>& EvolveManager::GetAvailableBaseProfessions() {
  static std::vector<Ref<Profession>> professions;
  const Ref<server_setting>& setting = PrototypeStorage::Instance().s_server_setting;
  // The list is built once and then shared. While the settings are missing it stays empty, and a
  // later call tries again.
  if (!professions.empty() || !setting) return professions;
  for (const int career : DataParserHelper::getIntListFromString(setting->careers)) {
    if (auto base = GetProfession(static_cast<CharacterClassType>(career), 0, 0)) professions.push_back(base);
  }
  return professions;
}

void EvolveManager::UpdateQuestConditions(Quest& quest, std::string_view conStr) {
  // The loop owns this vector, so the further calls to DataParserHelper in its body can't change
  // it.
  for (const condition& goal : std::vector(DataParserHelper::getConditionsFromString(conStr))) {
    const Ref<CommonObjective> objective = QuestManager::CreateObjective(goal.id, TruncateToInt(goal.value));
    objective->Description = DataParserHelper::getConditionDescription(goal, DataParserHelper::ConditionText::Base);
    quest.Objectives().AddObjective(objective);
  }
}

void EvolveManager::Init() {
  if (ParentChara->CharaType() == CharacterType::Player) UpdateByPrototype();
}

void EvolveManager::InitQuest() {
  if (!ParentChara || !ParentChara->IsLocalPlayer()) return;
  QuestCollection& quests = QuestManager::Instance().GetQuests(QuestType::Evolve);
  // Cleared before the build, because MakeEvolveQuest adds the new quests to this same collection;
  // Init follows the build, when they are all there.
  quests.Clear();
  BuildChain(true);
  quests.Init();
}

void EvolveManager::FollowRebirthLevel() {
  if (chainRebirthLevel_ != ParentChara->RebirthLevel()) Init();
}

void EvolveManager::BuildChain(bool withQuests) {
  evolves_.clear();
  chainRebirthLevel_ = ParentChara->RebirthLevel();
  const CharacterClassType classType = ParentChara->ClassType;
  const PrototypeStorage& tables = PrototypeStorage::Instance();

  for (const auto& row : tables.dict_profession_config.FindAll(&profession_config::reborn, chainRebirthLevel_)) {
    if (row->career != static_cast<int>(classType)) continue;
    const Ref<Profession> step = GetProfession(classType, ProfessionLevelOf(row->profession_id), chainRebirthLevel_);
    // A row that the database has no profession for is left out, and the steps around it are
    // linked to each other.
    if (!step) continue;
    step->ProfessionId = row->profession_id;
    if (withQuests) step->UpgradeQuest = MakeEvolveQuest(row->condition, row->minlevel);
    Append(step);
  }
  for (const auto& row : tables.dict_reborn_config.FindAll(&reborn_config::reborn, chainRebirthLevel_)) {
    const auto step = MakeRef<Rebirth>();
    step->UpdateByPrototype(*row);
    if (withQuests) step->UpgradeQuest = MakeEvolveQuest(row->condition, 0);
    Append(step);
  }
}

void EvolveManager::Append(const Ref<Evolve>& step) {
  // Done before the push, while back() is still the preceding step.
  if (!evolves_.empty()) evolves_.back()->NextEvolve = step;
  evolves_.push_back(step);
}

void EvolveManager::BindCallbacks() {
  // Binding twice would otherwise run InitQuest twice for each rebirth.
  UnBindCallbacks();
  ParentChara->OnCharacterRebirth.Add(this, &EvolveManager::InitQuest);
}

void EvolveManager::UnBindCallbacks() {
  if (ParentChara) ParentChara->OnCharacterRebirth.RemoveAll(this);
}

void EvolveManager::Release() {
  // The member is emptied first, so code reached from a step's Release finds no half-released
  // chain.
  for (const Ref<Evolve>& step : std::exchange(evolves_, {})) step->Release();
}

Ref<Profession> EvolveManager::GetEvolveProfession(int professionId, int rebirthLevel) const {
  for (const Ref<Evolve>& step : evolves_) {
    const Ref<Profession> profession = step.As<Profession>();
    if (profession && profession->ProfessionId == professionId && step->RebirthLevel == rebirthLevel) return profession;
  }
  // If the chain starts with a rebirth, as it does without professions, this is empty too.
  return evolves_.empty() ? nullptr : evolves_.front().As<Profession>();
}

Ref<Rebirth> EvolveManager::GetEvolveRebirth(int rebirth) const {
  for (const Ref<Evolve>& step : evolves_) {
    if (step.As<Rebirth>() && step->RebirthLevel == rebirth) return step.As<Rebirth>();
  }
  return nullptr;
}

bool EvolveManager::CanUpgrade() const { return IsNextStepReady<Profession>(ParentChara.Get()); }

bool EvolveManager::CanRebirth() const { return IsNextStepReady<Rebirth>(PlayerManager::LocalPlayer().Get()); }

}  // namespace tavu
