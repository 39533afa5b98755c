#include <gtest/gtest.h>

#include <limits>

#include "data/records/records.h"
#include "engine/core/math.h"
#include "game/rules/maze/plunder_results.h"
#include "shell/time_manager.h"
#include "tests/support/engine/frames.h"
#include "tests/support/ui/running_ui.h"
#include "ui/features/maze/plunder_units.h"
#include "ui/framework/ui_holder.h"
#include "ui/framework/ui_linker.h"

namespace tavu {
namespace {

TEST(PlunderUnits, CountsATargetsSecondsLeftWithinAnInt) {
  TimeManager::SyncServerTime("2024-05-02 12:00:00");
  rob_target_info target;
  target.over_time = "2024-05-02 12:01:30";
  EXPECT_EQ(PlunderPanels::SecondsLeft(target), 90);
  target.over_time = "2024-05-02 11:59:00";
  EXPECT_EQ(PlunderPanels::SecondsLeft(target), -60);
  // Further off than an int's seconds: held at the largest, still a target that may be raided.
  target.over_time = "9999-12-31 23:59:59";
  EXPECT_EQ(PlunderPanels::SecondsLeft(target), std::numeric_limits<int>::max());
  target.over_time = "";
  EXPECT_EQ(PlunderPanels::SecondsLeft(target), 0);
}

// A raid's details mark a fallen unit clear of its face and of an awakened pet's mark, both in the picture's top.
TEST(PlunderUnits, AFallenAwakenedPetsMarkLeavesItsFaceAndAwakeningClear) {
  enum Slot { Img_Icon = 1, Img_Die = 7, Img_Awaken = 10 };
  StartUi();
  UIFeaturePlunder::PlunderUnitResult pet;
  pet.avter = "Icon_Monster_302";
  pet.Star = 5;
  pet.Awaken = 1;
  pet.Quality = 3;
  UIHolder& cell = *UILinker::LoadUI4ChildHolder(UIPanelType::ItemPetInfo_InPlunderDeatil)->GetComponent<UIHolder>();
  UILinker::SetHolderItemInfo(cell.insID, AnyValue(pet));
  StepFrames(1);
  ASSERT_TRUE(cell.GetObj(Img_Die)->ActiveSelf() && cell.GetObj(Img_Awaken)->ActiveSelf());
  const Rect fallen = OnScreen(*cell.GetObj(Img_Die));
  EXPECT_TRUE(fallen.Intersection(OnScreen(*cell.GetObj(Img_Awaken))).IsEmpty());
  EXPECT_TRUE(fallen.Intersection(OnScreen(*cell.GetObj(Img_Icon))).IsEmpty());
}

}  // namespace
}  // namespace tavu
