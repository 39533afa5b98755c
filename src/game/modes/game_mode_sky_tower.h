#pragma once

#include <vector>

#include "game/modes/game_mode_base.h"

namespace tavu {

struct DamageEventArgs;
struct guide_config;

/// The tower's lesson on the first visit, which the battle interface gives: it hides the bars, points at the first
/// enemy cast bar and then at the skill buttons. The mode ends it when a skill is pressed.
class ISkyTowerGuide {
 public:
  /// The interface sets itself here for as long as it exists.
  static inline ISkyTowerGuide* current = nullptr;

  /// The guide module repeats lessons already learnt.
  virtual bool IsTest() const = 0;
  /// `steps` are those of the lesson's guide group, in table order.
  virtual void Start(std::vector<Ref<guide_config>> steps) = 0;
  /// Shows the bars again and counts the group as done.
  virtual void End(int groupId) = 0;

 protected:
  ~ISkyTowerGuide() = default;
};

/// The tower: a floor is one fight against its boss, after a show in which nobody moves. The first visit also swaps
/// the player's skills for three of the profession's and teaches the skill button.
class GameModeSkyTower final : public GameModeBase {
  TAVU_REFLECTED(GameModeSkyTower);

  static GameModeSkyTower& Instance();

  GameModeType ModeType() const override { return GameModeType::SkyTower; }
  bool CanSpeedUp() const override { return true; }

  void SetEnable(bool flag) override;
  void GameModeOver() override;
  void RegisterEvents() override;
  void UnRegisterEvents() override;
  void FightBoss() override;
  void InitPlayer() override;
  void TriggerLevelInitComplete() override;
  void Release() override;

  void InitGuide();
  void RemoveGuide();
  bool GuideInited() const { return guideInited; }
  /// Any skill button ends the lesson.
  void OnClickSkillButton(int slotId);

  int guideGroupId = 22;
  Handle<Monster> Boss() const { return boss_; }

 private:
  void OnCharacterKilled(const DamageEventArgs& args);
  const std::vector<Ref<guide_config>>& GuideConfigs() const { return guideConfigs_; }

  std::vector<Ref<guide_config>> guideConfigs_;
  bool guideInited = false;
  std::vector<int> oldSkills_;
  bool oldAutoCast_ = true;
  Handle<Monster> boss_;
};

}  // namespace tavu
