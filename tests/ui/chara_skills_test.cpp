#include <gmock/gmock.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "data/records/records.h"
#include "data/temp_data.h"
#include "engine/core/text.h"
#include "game/events.h"
#include "game/player/quests/quest_manager.h"
#include "game/rules/character/skill_rules.h"
#include "game/skills/skill.h"
#include "game/tips/tips_manager.h"
#include "shell/notify_mgr.h"
#include "tests/support/engine/frames.h"
#include "tests/support/game/entered_player.h"
#include "tests/support/ui/running_ui.h"
#include "ui/features/character/chara_skills.h"
#include "ui/framework/panel.h"
#include "ui/framework/ui_hub.h"

namespace tavu {
namespace {

/// Stands in for the skill cell and notes which skill each place of the list shows.
class ListedSkills final : public UIBinder {
 public:
  using UIBinder::OnStart;
  void OnStart(const AnyValue& info) override {
    if (const Ref<Skill> skill = info.Object<Skill>()) shown[curIdxInList()] = skill->Id();
  }
  static std::vector<int> InOrder() {
    std::vector<int> ids;
    for (const auto& [place, id] : shown) ids.push_back(id);
    return ids;
  }
  static inline std::map<int, int> shown;
};

void SetTip(int unlockId, bool lit) {
  TipsManager& tips = TipsManager::Instance();
  tips.AddTipsItem(ENUM_TIPS_TYPE::TIPS_PARENT, 0, 0, lit, "", "8_" + ToText(unlockId));
  tips.UpdateDictCount();
}

// Past its first level a skill's current-level tip says nothing: the next level's tip alone puts it among the
// upgradable ones, and without that it stays among the rest rather than dropping out of the list.
TEST(SkillList, ASkillPastItsFirstLevelIsGroupedByItsNextLevelsTipAlone) {
  StartUi();
  EnteredPlayer game;
  int raisedId = 0;
  // Entering again gives the skills of the new level.
  game.Arrange([](server::Player me) { me.SetLevel(30); });
  game.Arrange([&](server::Player me) {
    // The last learned one, so that the rest come before it in source order.
    Ref<skill_info> raised;
    for (const Ref<skill_info>& skill : me.Rows<skill_info>()) {
      if (skill->skill_level > 0 && (!raised || skill->skill_id > raised->skill_id)) raised = skill;
    }
    raised->skill_level = 2;
    raisedId = raised->skill_id;
  });
  const int cur = UIFeatureChara_Skill::GetSkillUnLockConfigId(raisedId, 2);
  const int next = UIFeatureChara_Skill::GetSkillUnLockConfigId(raisedId, 3);
  ASSERT_GT(cur, 0);
  ASSERT_GT(next, 0);
  StandInPanels stands;
  stands.Put<ListedSkills>(UIPanelType::ItemSkill);

  struct Case {
    bool curLit, nextLit, upgradable;
  };
  for (const Case& c :
       {Case{true, true, true}, Case{false, true, true}, Case{true, false, false}, Case{false, false, false}}) {
    SCOPED_TRACE(testing::Message() << "cur " << c.curLit << ", next " << c.nextLit);
    SetTip(cur, c.curLit);
    SetTip(next, c.nextLit);
    ListedSkills::shown.clear();
    UIHolder& panel = OpenPanel(UIPanelType::CharaSkills);
    StepFrames(2);
    const std::vector<int> listed = ListedSkills::InOrder();
    const auto at = std::ranges::find(listed, raisedId);
    ASSERT_NE(at, listed.end()) << "the raised skill is listed";
    // Without other tips lit the upgradable group comes first and the rest follow in source order.
    if (c.upgradable) {
      EXPECT_EQ(at, listed.begin());
    } else {
      EXPECT_NE(at, listed.begin());
    }
    UIHub::CloseUI(panel.insID);
    StepFrames(2);
  }
}

}  // namespace
}  // namespace tavu

namespace tavu {
namespace {

// Below the arena's level the skills' arena set says what opens it; below the suits' level the hero's card has no
// suit tab.
TEST(SkillList, TheArenaSetAndTheSuitTabStayLockedWhileTheirSystemsAre) {
  StartUi();
  EnteredPlayer game;
  game.Arrange([](server::Player me) { me.SetLevel(10); });
  UIHolder& skills = OpenPanel(UIPanelType::CharaSkills);
  StepFrames(2);
  EXPECT_TRUE(skills.GetObj(29)->ActiveSelf()) << "the arena set's lock";
  EXPECT_NE(TextOf(skills, 30).find("Arena"), std::string::npos);
  UIHub::CloseUI(UIPanelType::CharaSkills);
  OpenPanel(UIPanelType::CharaMain);
  StepFrames(2);
  const auto cards = UIHub::GetHolders(UIPanelType::ItemCharaInfoInCharaMain);
  ASSERT_EQ(cards.size(), 1u);
  EXPECT_FALSE(cards.front()->GetObj(9)->ActiveSelf()) << "no suit tab while suits are closed";
}

}  // namespace
}  // namespace tavu

namespace tavu {
namespace {

// Entering the game makes the skills' level-up quests before any panel opens. Made while the list is being filled,
// each new quest announces itself, and a list rebuilt inside its own filling would list the next locked skill twice
// and gather the read ids again and again.
TEST(SkillList, QuestsMadeWhileTheListFillsListEachSkillOnceAndReadEachTipOnce) {
  StartUi();
  EnteredPlayer game;
  // The second step of the profession brings the fifth skill within reach, at level 20.
  game.Arrange([](server::Player me) {
    me.SetLevel(19);
    me.Info().profession = 102;
  });
  StandInPanels stands;
  stands.Put<ListedSkills>(UIPanelType::ItemSkill);
  const int next = UIFeatureChara_Skill::GetSkillUnLockConfigId(1001, 2);
  ASSERT_GT(next, 0);
  SetTip(next, true);
  QuestManager::Instance().GetQuests(QuestType::Skill).Clear();
  int announced = 0;
  NotifyMgr::AddListener(Events::GameSkillQuestUpdate, [&](const Ref<Quest>&) { ++announced; });
  ListedSkills::shown.clear();
  OpenPanel(UIPanelType::CharaSkills);
  StepFrames(2);
  ASSERT_GT(announced, 0) << "the quests were made as the list filled";
  std::vector<int> listed = ListedSkills::InOrder();
  EXPECT_EQ(listed.size(), 5u);
  std::ranges::sort(listed);
  EXPECT_EQ(std::ranges::adjacent_find(listed), listed.end()) << "a skill listed twice";
  EXPECT_EQ(TD::obj.Value<std::string>(CharaSkillKeys::kReadNewKey), ToText(next));
}

}  // namespace
}  // namespace tavu
