/*
 * Plays the campaign's story scenes when their triggers fire. Each configuration row becomes a
 * scene with up to two triggers, one for its beginning and one for its conversation. A trigger
 * starts its part only while the scene is unseen and its condition holds; the interface then plays
 * it and reports back through Module_Cutscene_Complete, which resumes the game, sends the
 * completion and unbinds what is left.
 */
#include "game/modes/story/cut_scene_manager.h"

#include "data/conditions/data_get_helper.h"
#include "data/data_storage.h"
#include "data/prototype_storage.h"
#include "engine/core/log.h"
#include "game/modes/battle_manager.h"
#include "game/modes/game_mode_singleplay.h"
#include "game/modes/story/game_event_trigger.h"
#include "game/player/player_manager.h"
#include "protocol/requests.h"

namespace tavu {
namespace {

using enum GameEventTriggerType;

/// By the code in a row's `begin_timing` or `timing`.
constexpr GameEventTriggerType kTriggerOfCode[] = {
    None,
    LevelCutSceneTrigger,
    BossFightStartTrigger,
    BossFightChallengeTrigger,
    CharacterDieTrigger,
    LevelCompleteTrigger,
};

// Code 2 gives BossFightStartTrigger; 0, -1 and 6 all give None, for which no trigger is made.
GameEventTriggerType TriggerOfCode(int code) {
  return code >= 0 && code < std::ssize(kTriggerOfCode) ? kTriggerOfCode[code] : None;
}

}  // namespace

CutScene::CutScene(Ref<cutscene_config> config)
    : Id(config->id), Description(config->description), CutSceneConfig(std::move(config)) {}

Ref<GameEventTrigger> CutScene::CreateCutSceneTrigger(const cutscene_config& config, TriggerTimingType timingType) {
  GameEventTriggerType type = None;
  if (timingType == TriggerTimingType::Beginning) type = TriggerOfCode(config.begin_timing);
  if (timingType == TriggerTimingType::Conversation) type = TriggerOfCode(config.timing);
  if (type == None) return nullptr;

  const Ref<GameEventTrigger> trigger = MakeRef<GameEventTrigger>(type);
  trigger->GameType = GameModeType::Singleplay;
  if (type == CharacterDieTrigger) trigger->checkFightBoss = CheckFightBoss::Boss;
  return trigger;
}

void CutScene::BindEvents() {
  // Lets a scene be bound again without leaving the earlier triggers subscribed.
  UnbindEvents();
  for (const auto& [timing, handler] : {std::pair{TriggerTimingType::Beginning, &CutScene::OnBeginning},
                                        std::pair{TriggerTimingType::Conversation, &CutScene::OnConversation}}) {
    const Ref<GameEventTrigger> trigger = CreateCutSceneTrigger(*CutSceneConfig, timing);
    if (!trigger) continue;
    triggers_[timing] = trigger;
    trigger->BindEvents();
    trigger->OnTrigger.Add(this, handler);
  }
}

// Leaves the trigger in the map, because UnbindEvents calls this while iterating over it.
void CutScene::UnbindEvent(TriggerTimingType timingType) {
  if (const Ref<GameEventTrigger> trigger = GetTrigger(timingType)) {
    trigger->OnTrigger.RemoveAll(this);
    trigger->UnbindEvents();
  }
}

void CutScene::UnbindEvents() {
  for (const auto& [timing, trigger] : triggers_) UnbindEvent(timing);
  triggers_.clear();
}

Ref<GameEventTrigger> CutScene::GetTrigger(TriggerTimingType timing) const {
  const auto found = triggers_.find(timing);
  return found == triggers_.end() ? nullptr : found->second;
}

// Goes by the stored list, not by State, so a scene that has just ended counts as seen only once
// its entry is there.
bool CutScene::IsSeen() const {
  return static_cast<bool>(DataStorage::Instance().my_cutscene_info_arr.Find(&cutscene_info::cutscene_id, Id));
}

bool CutScene::IsDue() const { return !IsSeen() && DataGetHelper::CheckConditionString(CutSceneConfig->condition); }

void CutScene::OnBeginning() {
  if (!IsDue()) return;
  // Set before the interface is told, so that an End set by a handler within the call isn't
  // overwritten.
  State = CutSceneStateType::Begin;
  ModeViews::Instance().OnHideBattleChat.Raise();
  BeginCutScene();
}

void CutScene::OnConversation() {
  if (!IsDue()) return;
  State = CutSceneStateType::Conversation;
  PlayConversation();
}

void CutScene::BeginCutScene() {
  LogInfo("1:BeginCutScene:{}", Id);
  ModeViews::Instance().OnStartCutscene.Raise(Id, this);
  // Unbinds just this part; the conversation's trigger stays bound for its own moment.
  UnbindEvent(TriggerTimingType::Beginning);
  BattleManager::Instance().ShowOfflineResult = false;
}

void CutScene::PlayConversation() {
  LogInfo("2:PlayConversation:{}", Id);
  const auto& startScenario = ModeViews::Instance().OnStartScenario;
  // With no interface to play it, nothing would end the pause.
  if (startScenario.Empty()) return;
  // Paused before the interface is told: a handler may complete the scene at once, and a pause
  // after that resume would never be lifted.
  GameModeSingleplay::Instance().GamePause();
  startScenario.Raise(Id, this);
  UnbindEvent(TriggerTimingType::Conversation);
  BattleManager::Instance().ShowOfflineResult = false;
}

void CutScene::Module_Cutscene_Complete() {
  GameModeSingleplay::Instance().GameResume();
  // The exchange lets the completion be sent once; a repeated call resumes the game again but
  // sends nothing.
  if (std::exchange(State, CutSceneStateType::End) != CutSceneStateType::End) Protocol_character::CutsceneComplete(Id);
  UnbindEvents();
}

CutSceneManager* CutSceneManager::Instance() {
  return PlayerManager::Instance() ? &PlayerManager::Instance()->CutSceneMgr() : nullptr;
}

void CutSceneManager::Init() {
  cutScenes_.clear();
  for (const Ref<cutscene_config>& row : PrototypeStorage::Instance().dict_cutscene_config) {
    (cutScenes_[row->id] = MakeRef<CutScene>(row))->BindEvents();
  }
}

void CutSceneManager::Release() {
  for (const auto& [id, cutScene] : cutScenes_) cutScene->UnbindEvents();
}

// Doesn't ask IsDue, so a seen scene can be replayed, and starts both parts in one call. An
// unknown id does nothing.
void CutSceneManager::PlayCutscene(int id) {
  if (const Ref<CutScene> cutScene = ValueOr(cutScenes_, id)) {
    cutScene->BeginCutScene();
    cutScene->PlayConversation();
  }
}

bool CutSceneManager::HaveNewCutscene() const {
  for (const auto& [id, cutScene] : cutScenes_) {
    const cutscene_config& row = *cutScene->CutSceneConfig;
    // Passes over scenes that have already started or ended here, and those whose beginning hangs
    // on another trigger or on none.
    if (cutScene->State != CutSceneStateType::None || TriggerOfCode(row.begin_timing) != LevelCutSceneTrigger) continue;
    if (DataGetHelper::CheckConditionString(row.condition)) return !cutScene->IsSeen();
  }
  return false;
}

}  // namespace tavu
