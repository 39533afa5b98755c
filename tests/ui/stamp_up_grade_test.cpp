#include <gtest/gtest.h>

#include "data/conditions/enum_condition_helper.h"
#include "data/data_storage.h"
#include "tests/support/engine/frames.h"
#include "tests/support/game/entered_player.h"
#include "tests/support/ui/running_ui.h"
#include "ui/features/science/stamp_common.h"
#include "ui/framework/panel.h"
#include "ui/widgets/ui_button.h"

namespace tavu {
namespace {

// The sample's Ember brow stamp: grade 2 needs stamp level 2 and one spare copy at grade 1.
constexpr int kEmberBrow = 341101;
constexpr int kSealDust = 330001;
constexpr int kUpGradeButton = 5;
constexpr int kUpGrade = 2;

int AddSpareStamp(server::Player me, int level) {
  stamp_info& stamp = me.Add<stamp_info>();
  stamp.stamp_id = kEmberBrow;
  stamp.level = level;
  stamp.tier_level = 1;
  stamp.rare = 3;
  stamp.part = 1;
  return stamp.id;
}

bool Enabled(const UIHolder& view, int slot) { return view.GetObj(slot)->GetComponent<UIButton>()->IsEnable(); }

// A spare stamp is one of its own copies, as the server counts: alone it is raised and nothing else goes. Worn, it
// needs a spare copy beside it.
TEST(StampUpGrade, ASpareStampIsItsOwnCopyAndAWornOneNeedsAnother) {
  StartUi();
  EnteredPlayer game;
  int spare = 0, worn = 0;
  game.Arrange([&](server::Player me) {
    me.SetLevel(40);
    me.Give(ENUM_CONDITION_GOLD, 100000);
    me.Give(kSealDust, 100);
    spare = AddSpareStamp(me, 2);
  });
  const auto open = [&](int id) -> UIHolder& {
    TD::val.Set(kUpGradeStampKey, id);
    UIHolder& view = OpenPanel(UIPanelType::StampUpGrade);
    StepFrames();
    return view;
  };

  UIHolder& alone = open(spare);
  ASSERT_TRUE(Enabled(alone, kUpGradeButton));
  Click(alone, kUpGrade);
  ASSERT_EQ(AwaitReplies(), 0);
  StepFrames();
  const Ref<stamp_info> after = DataStorage::Instance().my_stamp_info_arr.Find(&stamp_info::id, spare);
  ASSERT_TRUE(after);
  EXPECT_EQ(after->tier_level, 2);
  EXPECT_EQ(DataStorage::Instance().my_stamp_info_arr.Count(), 1);
  UIHub::CloseUI(alone.insID);
  StepFrames();

  game.Arrange([&](server::Player me) {
    worn = AddSpareStamp(me, 2);
    me.Rows<stamp_info>().Find(&stamp_info::id, worn)->slot = 1;
    me.One<profession_info>().stamp_slot_1 = worn;
  });
  UIHolder& lone = open(worn);
  EXPECT_FALSE(Enabled(lone, kUpGradeButton));
  UIHub::CloseUI(lone.insID);
  StepFrames();

  game.Arrange([](server::Player me) { AddSpareStamp(me, 1); });
  UIHolder& paired = open(worn);
  EXPECT_TRUE(Enabled(paired, kUpGradeButton));
}

}  // namespace
}  // namespace tavu
