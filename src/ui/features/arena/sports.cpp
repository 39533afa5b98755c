// Sports, the ladder's first fifty across servers with the player's own place; and ItemLastRank, one of its rows.
#include <string>
#include <vector>

#include "data/conditions/data_parser_helper.h"
#include "data/conditions/message_ids.h"
#include "data/data_storage.h"
#include "data/wire/leader_board.h"
#include "engine/core/text.h"
#include "game/rules/common/lookups.h"
#include "net/protocol_manager.h"
#include "protocol/requests.h"
#include "ui/features/arena/arena_panels.h"
#include "ui/features/common/helpers/ui_feature_common.h"
#include "ui/framework/panel.h"

namespace tavu {
namespace {

// The ladder board lists points, where the worship panel above it shows power.
constexpr MessageId kTitle{10589};
// The number of rows asked of the server, and the last place that is shown as a medal instead of a
// number.
constexpr int kRows = 50, kMedals = 3;

class UIBinderSports final : public ClosableBinder {
 public:
  enum Slot { Txt_Title = 1, Txt_MyRank = 2, Lst_Rank = 3 };
  enum Event { CloseSports = 1 };

  void OnStart() override {
    onUpdateTxt(Txt_Title, kTitle);
    // Blank until the reply comes, and it stays blank for a player without a place.
    onUpdateTxt(Txt_MyRank, "");
    // Emptied before the request, so that rows from an earlier opening are not listed along with
    // the new reply.
    DataStorage::Instance().dict_lb_ladder_info.Clear();
    Protocol_utility::GetTopLeaderBoard(kLeaderBoardWorshipLadder, 0, kRows);
    ProtocolManager::SetHttpCallback(this, &UIBinderSports::GetTopLeaderBoardCallBack);
  }

  /// In the order of the reply: the board is not sorted here.
  void GetTopLeaderBoardCallBack() {
    const DataStorage& store = DataStorage::Instance();
    // Reads the store that OnStart emptied, so the rows must have been stored before this callback
    // runs.
    challenges = store.dict_lb_ladder_info.ToVector();
    onUpdateLst(Lst_Rank, challenges);
    const Ref<character_challenge_info>& mine = store.my_character_challenge_info;
    // A place below 1 means none, and the line keeps the blank text set in OnStart.
    if (!mine || mine->rank < 1) return;
    onUpdateTxt(Txt_MyRank, Replace(DataParserHelper::getMessage(Messages::kYourRank), "%num%", ToText(mine->rank)));
  }

  std::vector<Ref<lb_ladder_info>> challenges;
};

class UIBinderItemLastRank final : public ItemBinder<Ref<lb_ladder_info>> {
 public:
  enum Slot { Img_Medal = 1, Txt_Rank = 2, Txt_Server = 3, Txt_Score = 4, Txt_Name = 5 };

  // Orders 1 to 3 show a medal and 4 onwards the number. An order below 1 also takes the medal
  // branch, but gets no numbered icon.
  void Refresh() override {
    if (!data) return;
    const lb_ladder_info& row = *data;
    const bool medal = row.order <= kMedals;
    onUpdateState_ShowOrHide(Img_Medal, medal);
    onUpdateState_ShowOrHide(Txt_Rank, !medal);
    if (medal) {
      onUpdateImg(Img_Medal, row.order >= 1 ? "UI_Icon_Ranking_No" + ToText(row.order) : "");
    } else {
      onUpdateTxt(Txt_Rank, row.order);
    }
    onUpdatePlayerTxt(Txt_Name, row.name);
    // The row's server is derived from the character id, since the cell takes no server name from
    // the row.
    onUpdateTxt(Txt_Server, UIFeatureCommon::GetServerNameByCharacterId(row.character_id));
    onUpdateTxt(Txt_Score, DataParserHelper::getMessage(Messages::kPointsCaption) + " " + ToText(row.ladder_score));
  }
};

}  // namespace

// The close event is bound to OnBtnClose directly, to the same end as the other panels' OnClose.
void RegisterSports(UIHandler& handlers) {
  handlers.Panel<UIBinderSports>(UIPanelType::Sports).On(UIBinderSports::CloseSports, &UIBinderSports::OnBtnClose);
  handlers.Panel<UIBinderItemLastRank>(UIPanelType::ItemLastRank);
}

}  // namespace tavu
