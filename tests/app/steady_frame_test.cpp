// The heap allocations of a steady frame of the campaign's own battle, counted as the benchmark counts them: a frame
// allocates next to nothing, also while a notice shows and the notices read the screen beneath it.
#include <algorithm>
#include <iostream>
#include <vector>

#include "game/character/character_states.h"
#include "game/character/player.h"
#include "game/player/player_manager.h"
#include "tests/playtest/commands.h"
#include "tests/playtest/driver.h"
#include "tests/playtest/error_watch.h"
#include "tests/playtest/script.h"
#include "tests/support/allocation_count.h"
#include "tests/support/engine/temp_data_folder.h"
#include "ui/framework/ui_hub.h"
#include "ui/modules/hud/change_tips.h"

namespace tavu::playtest {
namespace {

/// The budget of a frame, as a median.
constexpr long kMedianBudget = 10;
/// About one frame in four reads the screen again beneath a notice, which costs no more than the reading's own lists.
constexpr long kNinetiethPercentile = 120;

bool ValueTipShows() {
  const auto shown = [](const auto& tip) { return tip->place.Shown(); };
  return std::ranges::any_of(UIHub::GetBinders<UIBinderTipValsChange>(UIPanelType::Tip_ValsChange), shown) ||
         std::ranges::any_of(UIHub::GetBinders<UIBinderTipStrsChange>(UIPanelType::Tip_StrsChange), shown);
}

TEST(SteadyFrame, AllocatesWithinItsBudgetWhileANoticeShows) {
  if (!CountsAllocations()) GTEST_SKIP() << "the address sanitizer keeps its own allocator";
  const TempDataFolder data;
  ErrorWatch errors;
  Driver driver({}, errors);
  const CommandTable commands = AllCommands();
  driver.StartGame();
  for (const Step& step : ParseScript(kRoadToCampaignBattle)) commands.Find(step).run(driver, step);
  // The hero stands whatever the battle does, so that it goes on.
  PlayerManager::LocalPlayer()->CharaStates().AddState(CharacterStateType::Invincible, nullptr);
  driver.Wait(2);

  constexpr int kFrames = 1000;
  std::vector<long> counts;
  int withTips = 0;
  for (int frame = 0; frame < kFrames; ++frame) {
    const long before = ThreadAllocations();
    driver.RunFrames();
    counts.push_back(ThreadAllocations() - before);
    withTips += ValueTipShows() ? 1 : 0;
  }
  // Else the notices' reading would go uncounted.
  EXPECT_GT(withTips, kFrames / 10);
  std::ranges::sort(counts);
  // The figures, for a change to be measured against.
  std::cout << "allocations a frame: median " << counts[counts.size() / 2] << ", 90th percentile "
            << counts[counts.size() * 9 / 10] << ", slowest " << counts.back() << "; " << withTips
            << " frames with tips\n";
  EXPECT_LE(counts[counts.size() / 2], kMedianBudget);
  EXPECT_LE(counts[counts.size() * 9 / 10], kNinetiethPercentile);
}

}  // namespace
}  // namespace tavu::playtest
