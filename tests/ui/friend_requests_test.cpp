#include <gmock/gmock.h>

#include <string>

#include "data/data_storage.h"
#include "data/records/records.h"
#include "engine/core/text.h"
#include "tests/support/data/stores.h"
#include "tests/support/engine/frames.h"
#include "tests/support/game/entered_player.h"
#include "tests/support/ui/running_ui.h"
#include "ui/framework/panel.h"

namespace tavu {
namespace {

constexpr int kFriends = 2, kAccept = 1;

// The friend rows come at entering and the friends' profiles only with a fetch, which may have been refused: the
// limit goes by the rows, and the request is then not sent.
TEST(FriendRequests, WithFiftyFriendRowsAndNoProfilesAnAcceptIsExplainedAndNotSent) {
  StartUi();
  EnteredPlayer game;
  const int me = EnteredPlayer::Me()->PlayerUID();
  std::string rows;
  for (int other = 1; other <= 50; ++other) {
    rows += fmt::format(R"({}{{"id": {}, "my_character_id": {}, "target_character_id": {}, "relationship": {}}})",
                        other == 1 ? "" : ",", other, me, 900000 + other, kFriends);
  }
  BindReply({{"friends_info", "[" + rows + "]"}});
  auto application = MakeRef<friends_info>();
  application->id = 99;
  application->my_character_id = 900099;
  application->target_character_id = me;
  application->relationship = 1;
  const Ref<UIBinder> cell = UIHub::LoadUI<UIBinder>(UIPanelType::ItemFriendApply, "UI_ItemFriendApply");
  StepFrames(2);
  cell->OnStart(AnyValue(application));
  Click(*cell->Holder(), kAccept);
  StepFrames(2);
  ASSERT_TRUE(UIHub::IsOpen(UIPanelType::CheckDialog_Notify));
  EXPECT_THAT(TextOf(*UIHub::GetHolders(UIPanelType::CheckDialog_Notify).front(), 3), testing::HasSubstr("full"));
}

}  // namespace
}  // namespace tavu
