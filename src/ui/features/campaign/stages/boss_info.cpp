// BossInfo, a stage's boss, with the two boss cells that other panels show too: ItemBossSkill and ItemBossInfo.
#include "ui/features/campaign/stages/boss_info.h"

#include "data/conditions/message_ids.h"
#include "data/prototype_storage.h"
#include "game/character/character_manager.h"
#include "game/character/entity_level.h"
#include "game/character/monster.h"
#include "game/modes/stages/stage.h"
#include "game/rules/campaign/stage_rules.h"
#include "game/rules/common/lookups.h"
#include "ui/features/campaign/campaign_keys.h"
#include "ui/features/campaign/campaign_panels.h"
#include "ui/framework/panel.h"

namespace tavu {
namespace {

enum BossInfoSlot {
  Img_Icon = 1,
  Txt_BossName = 2,
  Txt_LevelTitle = 3,
  Txt_Level = 4,
  Txt_FightTitle = 5,
  Txt_Fight = 6,
  Txt_SkillTxt = 7,
  Lst_Skills = 8,
  ConLevel = 9,
  Con_Fight = 10,
  Con_Skill = 11,
  Con_Lst = 12,
  Txt_Title = 13,
  // Said in the skills' box of a boss that has none.
  Txt_NoSkills = 14,
};
enum BossInfoEvent { Close_BossInfo = 1 };
enum ItemBossSkillSlot { Txt_SkillDes = 1, Txt_SkillName = 2, Txt_SkillNameAndDes = 3 };
enum ItemBossInfoSlot { Img_Avarter = 1, Txt_Lv = 2, Txt_Name = 3 };

constexpr MessageId kTitle{13042};
constexpr MessageId kSkills{4158};
constexpr MessageId kPowerTitle{4160};
constexpr MessageId kSkillLine{10010};

std::string LevelText(int level) { return DataParserHelper::getMessage(Messages::kLevel) + ToText(level); }

/// A stage's boss. Past what the player may know yet, masks cover its level, power and skills.
class UIBinderBossInfo final : public ClosableBinder {
 public:
  void OnStart() override {
    // As tall as the stage entry it opens over, so that none of that window's rim or ribbon shows beside its own.
    if (const Handle<UIHolder> holder = UIHub::GetHolder(insID)) UIHub::CoverWindowUnder(*holder);
    onUpdateTxt(Txt_Title, kTitle);
    if (!TD::obj.Contains(kBossStageKey)) return;
    const Ref<Stage> stage = TD::obj.Take<Stage>(kBossStageKey);
    if (!stage) return;
    BossId = stage->BossId;
    const bool visible = UIFeatureBattle::CheckStageCanShowBossInfo(stage->DisplayLevel);
    const Ref<Monster> boss = CharacterManager::CreateBoss(BossId);
    onUpdateTxt(Txt_SkillTxt, kSkills);
    onUpdateTxt(Txt_LevelTitle, Messages::kLevelCaption);
    onUpdateTxt(Txt_FightTitle, kPowerTitle);
    if (!boss) return;

    onUpdateImg(Img_Icon, boss->IconName);
    onUpdateTxt(Txt_BossName, boss->Name);
    for (const int mask : {ConLevel, Con_Fight, Con_Skill}) onUpdateState_ShowOrHide(mask, !visible);
    for (const int shown : {Txt_Level, Txt_Fight, Con_Lst}) onUpdateState_ShowOrHide(shown, visible);
    onUpdateTxt(Txt_Level, LevelText(boss->Level().Level()));
    onUpdateTxt(Txt_Fight, stage->SuggestPower);
    const auto skills = UIFeatureBoss::GetBossSkillListByBossInstanceId(BossId);
    onUpdateLst(Lst_Skills, skills);
    onUpdateTxt(Txt_NoSkills, kBossHasNoSkills);
    onUpdateState_ShowOrHide(Txt_NoSkills, visible && skills.empty());
    // Made only to be read: back to the pool at once.
    boss->Recycle();
  }

  int BossId = 0;
};

/// One skill of a boss.
class UIBinderItemBossSkill final : public UIBinder {
 public:
  using UIBinder::OnStart;
  void OnStart(const AnyValue& item) override {
    skill = item.Object<skill_config>();
    if (!skill) return;
    onUpdateTxt(Txt_SkillDes, skill->descripition);
    onUpdateTxt(Txt_SkillName, skill->name);
    onUpdateTxt(Txt_SkillNameAndDes,
                Replace(DataParserHelper::getMessage(kSkillLine), "%name%", skill->name) + skill->descripition);
  }

  Ref<skill_config> skill;
};

/// A small card of a boss: its look, name and level.
class UIBinderItemBossInfo final : public UIBinder {
 public:
  using UIBinder::OnStart;
  void OnStart(const AnyValue& item) override {
    boss = item.Object<boss_config>();
    if (!boss) return;
    const Ref<monster_config> monster = UIFeatureCommon::GetMonsterByMonstreId(boss->monster_id);
    if (!monster) return;
    onUpdateImg(Img_Avarter, monster->icon);
    onUpdateTxt(Txt_Name, monster->name);
    onUpdateTxt(Txt_Lv, LevelText(boss->level));
  }

  Ref<boss_config> boss;
};

}  // namespace

void RegisterBossInfo(UIHandler& handlers) {
  handlers.Panel<UIBinderBossInfo>(UIPanelType::BossInfo).OnClose(Close_BossInfo);
  handlers.Panel<UIBinderItemBossSkill>(UIPanelType::ItemBossSkill);
  handlers.Panel<UIBinderItemBossInfo>(UIPanelType::ItemBossInfo);
}

}  // namespace tavu
