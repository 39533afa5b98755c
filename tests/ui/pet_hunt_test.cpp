#include <gtest/gtest.h>

#include "data/data_storage.h"
#include "data/temp_data.h"
#include "protocol/requests.h"
#include "tests/support/engine/frames.h"
#include "tests/support/game/entered_player.h"
#include "tests/support/ui/running_ui.h"
#include "ui/framework/panel.h"

namespace tavu {
namespace {

constexpr int kOffered = 20, kTutorialStage = 1, kFox = 301;
constexpr int kLineUp = 5, kStartSeek = 4;

Ref<pet_adventure_info> Mission(int id) {
  return DataStorage::Instance().my_pet_adventure_info_arr.Find(&pet_adventure_info::id, id);
}

// With as many missions under way as may run at once, a start is refused on the client with its notice: nothing is
// sent, and the detail keeps its team.
TEST(PetHuntDetail, AStartBeyondTheRunningLimitIsRefusedWithItsNoticeAndKeepsTheTeam) {
  EnteredPlayer game;
  game.Arrange([](server::Player me) {
    me.SetLevel(16);
    for (int id = 1; id <= 9; ++id) {
      pet_adventure_info& mission = me.Add<pet_adventure_info>();
      mission.id = id == 9 ? kOffered : id;
      mission.character_id = me.Id();
      mission.adventure_stage = kTutorialStage;
      mission.duration = 60;
      mission.started = id == 9 ? 0 : 1;
      mission.final_duration = 60;
      mission.start_time = id == 9 ? "" : "2099-01-01 00:00:00";
    }
  });
  ASSERT_TRUE(Mission(kOffered));
  StartUi();
  TD::obj.Set("PetAdventureMission_InHuntingMain", Mission(kOffered));
  UIHolder& detail = OpenPanel(UIPanelType::PetTreasureHuntDetail);
  Click(detail, kLineUp);
  const Ref<std::vector<int>> team = TD::obj.Get<std::vector<int>>("UsedPetId_InHuntDetail");
  ASSERT_TRUE(team);
  ASSERT_EQ(*team, std::vector<int>{kFox});

  Click(detail, kStartSeek);
  ASSERT_TRUE(StepUntil([] { return !UIHub::GetHolders(UIPanelType::CheckDialog_Notify).empty(); }, 5));
  EXPECT_EQ(TextOf(*UIHub::GetHolders(UIPanelType::CheckDialog_Notify).front(), 3),
            "As many hunts as you can run are under way.");
  EXPECT_EQ(AwaitReplies(), 0);
  EXPECT_EQ(Mission(kOffered)->started, 0);
  EXPECT_FALSE(UIHub::GetHolders(UIPanelType::PetTreasureHuntDetail).empty());
  EXPECT_EQ(*TD::obj.Get<std::vector<int>>("UsedPetId_InHuntDetail"), std::vector<int>{kFox});
}

}  // namespace
}  // namespace tavu
