#pragma once

#include <map>
#include <string>

#include "engine/core/ordered_map.h"
#include "engine/core/ref.h"
#include "game/modes/mode_views.h"

namespace tavu {

class GameEventTrigger;
struct cutscene_config;

enum class CutSceneStateType { None, Begin, Conversation, End };
enum class TriggerTimingType { None, Beginning, Conversation, Ending };

/// A story scene of the campaign: an opening and a dialogue, each started by its own trigger.
class CutScene final : public ICutsceneTrigger {
 public:
  explicit CutScene(Ref<cutscene_config> config);

  /// Empty if the row's code for that phase names no trigger.
  static Ref<GameEventTrigger> CreateCutSceneTrigger(const cutscene_config& config, TriggerTimingType timingType);

  void BindEvents();
  void UnbindEvents();
  Ref<GameEventTrigger> GetTrigger(TriggerTimingType timing) const;

  /// The server lists it as seen.
  bool IsSeen() const;
  void BeginCutScene();
  /// Pauses the campaign until the module completes.
  void PlayConversation();
  void Module_Cutscene_Complete() override;

  int Id = 0;
  std::string Description;
  Ref<cutscene_config> CutSceneConfig;
  CutSceneStateType State = CutSceneStateType::None;

 private:
  void UnbindEvent(TriggerTimingType timingType);
  bool IsDue() const;
  void OnBeginning();
  void OnConversation();

  std::map<TriggerTimingType, Ref<GameEventTrigger>> triggers_;
};

/// The player's cutscenes.
class CutSceneManager {
 public:
  /// The current player manager's; null without one.
  static CutSceneManager* Instance();

  void Init();
  void Release();

  const OrderedMap<int, Ref<CutScene>>& CutScenes() const { return cutScenes_; }
  /// Plays both phases now, seen or not.
  void PlayCutscene(int id);
  /// Whether the first opening cutscene whose condition holds is still to be seen.
  bool HaveNewCutscene() const;

 private:
  OrderedMap<int, Ref<CutScene>> cutScenes_;
};

}  // namespace tavu
