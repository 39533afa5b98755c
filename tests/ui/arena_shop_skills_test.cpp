/*
 * Checks how the arena shop presents skills, first as data and then in a dialog. Both tests
 * replace the player's skills and runes and the skill and shop tables with a small fixed set, so
 * the expected names, levels and counts follow from rows written here. The first asks for skills
 * by id and compares their fields; the second hands one skill to the dialog through the shared
 * temporary store, opens the panel and reads the cells it makes.
 */
#include <gtest/gtest.h>

#include <string>

#include "data/data_storage.h"
#include "data/prototype_storage.h"
#include "data/temp_data.h"
#include "game/rules/arena/arena_shop_rules.h"
#include "game/skills/skill.h"
#include "tests/support/data/stores.h"
#include "tests/support/ui/running_ui.h"
#include "ui/framework/panel.h"

namespace tavu {
namespace {

// 1001 has a table row and a learnt entry at level 4, 1002 has only the row, and 1099 has neither:
// it must still give a skill, with level 0 and empty texts.
constexpr int kKnown = 1001, kUnlearnt = 1002, kUnknown = 1099;
// Slots count within one holder: the 3 of the heading cell and the 3 of the dialog are different
// objects.
constexpr int kHeadingLevel = 3, kHeadingOwned = 5, kHeadingLock = 6, kDialogTitle = 3, kDialogConfirm = 1;

void ArrangeSkills() {
  DataStorage& store = DataStorage::Instance();
  store.my_character_info = MakeRef<character_info>();
  store.my_character_info->career = 1;
  store.my_skill_info_arr.Clear();
  store.my_rune_info_arr.Clear();
  PrototypeStorage& tables = PrototypeStorage::Instance();
  tables.dict_skill_config.Clear();
  tables.dict_ladder_shop_config.Clear();
  AddTableRows("message_config", R"json([{"id": 4227, "chs": "Lv."}, {"id": 4461, "chs": "Locked"},
      {"id": 4462, "chs": "Runes owned: %str%"}, {"id": 13162, "chs": "Skill Runes"}, {"id": 4015, "chs": "OK"}])json");
  AddTableRows("skill_config", R"json([
      {"id": 1001, "name": "Cleave", "icon": "Icon_Skill_1001", "descripition": "Sweeps the ground ahead."},
      {"id": 1002, "name": "Whirl", "icon": "Icon_Skill_1002", "descripition": "Spins."}])json");
  // Rows 1 and 2 offer runes of skill 1002 to career 1, the player's; row 3 offers one to career 2
  // and must stay out of the dialog's count, which is therefore out of 2 and not 3.
  AddTableRows("ladder_shop_config", R"json([
      {"id": 1, "career": 1, "skill_id": 1002, "rune_id": 10021, "item_id": 460021, "price": 120},
      {"id": 2, "career": 1, "skill_id": 1002, "rune_id": 10022, "item_id": 460022, "price": 120},
      {"id": 3, "career": 2, "skill_id": 1002, "rune_id": 10023, "item_id": 460023, "price": 120}])json");
  auto learnt = MakeRef<skill_info>();
  learnt->skill_id = kKnown;
  learnt->skill_level = 4;
  store.my_skill_info_arr.Add(learnt);
}

// The shop's skills are made for showing: the player's level of them, and what the skill table says.
TEST(ArenaShopSkills, ASkillToShowHasThePlayersLevelAndTheTablesTexts) {
  StartUi();
  ArrangeSkills();
  struct Case {
    int id, level;
    std::string name, icon, description;
  };
  for (const Case& c : {Case{kKnown, 4, "Cleave", "Icon_Skill_1001", "Sweeps the ground ahead."},
                        Case{kUnlearnt, 0, "Whirl", "Icon_Skill_1002", "Spins."}, Case{kUnknown, 0, "", "", ""}}) {
    SCOPED_TRACE(c.id);
    const Ref<Skill> skill = UIFeatureArena::GetSkillBySkillId(c.id);
    ASSERT_TRUE(skill);
    EXPECT_EQ(skill->Id(), c.id);
    EXPECT_EQ(skill->Level(), c.level);
    EXPECT_EQ(skill->Name, c.name);
    EXPECT_EQ(skill->IconName, c.icon);
    EXPECT_EQ(skill->Description, c.description);
  }
}

// The skill's dialog shows the skill handed to it once: an unlearnt one at level 1, locked, with its runes counted.
TEST(ArenaShopSkills, TheSkillDialogTakesItsSkillOnceAndCountsTheRunesOfThePlayersClass) {
  StartUi();
  ArrangeSkills();
  auto rune = MakeRef<rune_info>();
  rune->rune_id = 10022;
  DataStorage::Instance().my_rune_info_arr.Add(rune);
  // The skill must be in the store before the panel opens, since opening takes it out again.
  TD::obj.Set("ShowSkillInfo_InArenaShop", UIFeatureArena::GetSkillBySkillId(kUnlearnt));
  const UIHolder& dialog = OpenPanel(UIPanelType::ShowSkillInfo);
  EXPECT_FALSE(TD::obj.Contains("ShowSkillInfo_InArenaShop"));
  EXPECT_EQ(TextOf(dialog, kDialogTitle), "Skill Runes");
  EXPECT_EQ(TextOf(dialog, kDialogConfirm), "OK");
  const auto cells = UIHub::GetHolders(UIPanelType::ItemSkillInfo_InArenaShop);
  ASSERT_EQ(cells.size(), 1u);
  EXPECT_EQ(TextOf(*cells[0], kHeadingLevel), "Lv.1");
  EXPECT_TRUE(cells[0]->GetObj(kHeadingLock)->ActiveSelf());
  EXPECT_EQ(TextOf(*cells[0], kHeadingLock), "Locked");
  // The owned rune 10022 is one of the two offered to career 1, 10021 and 10022, so %str% becomes
  // 1/2.
  EXPECT_EQ(TextOf(*cells[0], kHeadingOwned), "Runes owned: 1/2");
  EXPECT_EQ(UIHub::GetHolders(UIPanelType::ItemRune_InArenaShop).size(), 2u);
  UIHub::CloseUI(dialog.insID);

  // Opened again with nothing handed over, it shows its own texts and no skill.
  const UIHolder& empty = OpenPanel(UIPanelType::ShowSkillInfo);
  EXPECT_EQ(TextOf(empty, kDialogTitle), "Skill Runes");
  EXPECT_TRUE(UIHub::GetHolders(UIPanelType::ItemSkillInfo_InArenaShop).empty());
}

}  // namespace
}  // namespace tavu
