#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/signal.h"
#include "game/buffs/buff_types.h"
#include "game/skills/game_parameters.h"
#include "game/skills/skill_result.h"
#include "shell/object_pool.h"

namespace tavu {

namespace gui {
struct Sprite;
}
class BuffAsset;
class BuffBehaviour;
class BuffCondition;
class BuffParameter;
class CharacterState;
class Job;
class Routine;
class StatReadings;
class TimingNode;
struct buff_info;
struct skill_patch_config;

struct BuffEventArg {
  Ref<Buff> BuffObj;
};

/// What a buff merely stores. Recycling puts all of it back as it is here.
struct BuffFields : BuffSettings {
  Ref<BuffAsset> buffAsset;
  /// The cast that gave it, if one did.
  Ref<Skill> SrcSkill;
  std::string Name;
  int Level = 0;
  /// On the clock of `TimeManager::Seconds`.
  double StartTime = 0;
  double EndTime = 0;

  /// Whom its latest sphere check found.
  std::vector<Ref<Character>> BehaviourResults;
  /// The last hit that it heard of, whose damage may still be changed while that is being announced.
  SkillResultArgs lastSkillResult;
  /// The same, as it was then. `Result` is empty before the first.
  SkillResultArgs lastSkillResultCopy;
};

/// A lasting effect on a character (docs/buffs.md). `SkillManager::CreateBuff` makes one, and `BuffContainer::AddBuff`
/// takes it over. It is recycled a frame after its end, so keep only a `Handle` to it.
class Buff final : public IObjectPoolMethods, public BuffFields {
 public:
  Buff() = default;
  Buff(const Buff&) = delete;
  Buff& operator=(const Buff&) = delete;

  // Setting up

  /// Does nothing without an asset.
  void InitWithAsset(const Ref<BuffAsset>& asset);
  /// The pool calls it when given an asset.
  void SetupObject(const Ref<BuffAsset>& asset) { InitWithAsset(asset); }
  /// Takes the rules and copies of the nodes as they are tuned now, but no times, level or characters.
  void CopyFrom(const Buff& buff);
  void PreloadAssets();
  /// Takes its duration and times from the server's record.
  void UpdateByStorage(const buff_info& info);
  void UpdateTimeLeft(std::string_view startTime, std::string_view endTime);

  /// Empty once the caster has been recycled, which a buff may well outlast.
  Ref<Character> Caster() const;
  void SetCaster(const Ref<Character>& caster);
  /// The same caster, or what is kept of it once it has gone.
  void SetCasterAs(const Buff& other);
  /// The caster's stats: its latest while it stays, then as they stood when its object went. Empty without a
  /// caster.
  const Ref<const StatReadings>& CasterStats();
  /// Its caster has gone, and what was kept of it stays.
  bool KeepsGoneCaster() const { return !life_.caster && life_.casterStats; }
  const Ref<Character>& Owner() const { return life_.owner; }
  void SetOwner(const Ref<Character>& owner) { life_.owner = owner; }
  /// It stops when that one ends.
  void SetMasterBuff(Handle<Buff> buff);

  const std::vector<Ref<BuffBehaviour>>& BuffBehaviours() const { return life_.behaviours; }
  const std::vector<Ref<BuffCondition>>& BuffConditions() const { return life_.conditions; }
  const std::vector<Ref<BuffParameter>>& Parameters() const { return life_.parameters; }
  const std::vector<Ref<TimingNode>>& TimingNodes() const { return life_.timingNodes; }
  /// Its icon, or the dummy icon.
  Ref<gui::Sprite> Icon() const;
  bool IsControlDebuff() const;

  // Tuning, normally before it is added (buff_parameter.cpp)

  /// These two turn the parameters of that number.
  void SetParam(int id, const ParameterValue& value);
  void AddParam(int id, const ParameterValue& value);
  /// These two change the behaviours' input parameters of that id.
  void SetInputParam(int id, const ParameterValue& value);
  void AddInputParam(int id, const ParameterValue& value);
  /// Sets parameters 1 to 3 from `buff_parameter_config`, except those that it gives as 0.
  void SetupParamsByLevel(int level);
  void ApplyPatch(const skill_patch_config& patch);
  void DescribeParameters(GameParameters& parameters);

  // Life

  /// Whether it may be put on its owner now.
  bool CheckCondition();
  /// The container calls it, once.
  void Perform();
  /// Does nothing unless it is running. `instant` also cuts its effects short.
  void StopBuff(bool instant);
  /// These two restart its time, and perform nothing again.
  void Refresh(float duration);
  void RefreshByServerTime(double startTime, double endTime);
  void ClearCallbacks();
  void Recycle() override;

  bool IsRunning() const { return life_.running; }
  bool UseServerTime() const { return buffType == BuffType::System || buffType == BuffType::Maze; }
  /// In seconds.
  float TimeLeft() const;
  /// A number that its behaviours, its conditions and damage modifiers share.
  int SavedValue() const { return life_.savedValue; }
  void SetSavedValue(int value);

  // Timings (buff_timings.cpp)

  /// `timingName` counts only for `Custom`.
  void PerformByTiming(BuffTiming timing, std::string_view timingName = {});

  Signal<const BuffEventArg&> OnBuffBegin;
  Signal<const BuffEventArg&> OnBuffEnd;
  Signal<const BuffEventArg&> OnSavedValueChange;

 private:
  /// The private state of one stay outside the pool.
  struct Life {
    std::vector<Ref<BuffBehaviour>> behaviours;
    std::vector<Ref<BuffCondition>> conditions;
    std::vector<Ref<BuffParameter>> parameters;
    std::vector<Ref<TimingNode>> timingNodes;
    Handle<Character> caster;
    // Its damage keeps the caster's strength after it has gone.
    Ref<const StatReadings> casterStats;
    Ref<Character> owner;
    Handle<Buff> masterBuff;
    Handle<Job> buffJob;
    float timePassed = 0;
    int savedValue = 0;
    bool running = false;
    bool ending = false;
  };

  void TakeCopiesOf(const std::vector<Ref<BuffBehaviour>>& behaviours,
                    const std::vector<Ref<BuffCondition>>& conditions,
                    const std::vector<Ref<BuffParameter>>& parameters);
  /// By position, since performing one behaviour may recycle the buff.
  template <class Visitor>
  void ForEachBehaviour(Visitor visit) {
    const Handle<Buff> self = this;
    for (std::size_t i = 0; self && i < life_.behaviours.size(); ++i) visit(*Ref(life_.behaviours[i]));
  }

  void StartBuffTimeJob();
  Routine BuffJob();
  Routine BuffNormalJob();
  void PerformEnd(bool instant);

  void Prepare();
  void UnbindEvents();
  /// Only those whose `TimingValue` is `value`.
  void PerformByTimingValue(BuffTiming timing, int value);
  bool KeepResult(const SkillResultArgs& args);
  void OnBuffResultCallback(const SkillResultArgs& args);
  void PerformHitBehaviours(const SkillResult& result);
  void PerformOutcome(const SkillResult& result, BuffTiming own, BuffTiming dealt, BuffTiming taken);
  void PerformResultBehaviour(BuffTiming timing, const SkillResult& result);
  void PerformDamageBehaviour(BuffTiming timing, const SkillResult& result);
  void PerformBeResultBehaviour(BuffTiming timing, const SkillResult& result);
  void OnBeforeApplyDamageCallcack(const SkillResultArgs& args);
  void OnAddBuffCallback(const Ref<Buff>& added);
  void OnCharacterAddStateCallback(const Ref<CharacterState>& state);
  void OnCharacterRemoveStateCallback(const Ref<CharacterState>& state);
  void OnBeDeadCallback() { PerformByTiming(BuffTiming::BeDead); }
  void OnMasterBuffEndCallback() { StopBuff(false); }
  void ReadCasterStats();

  Life life_;
};

}  // namespace tavu
