// The ranking arena's board: the dialog RankingArenaRank, which hosts its content ItemRankingArenaRank, the first
// three as figures on a podium, every other place as a row ItemCharaInfo_InRankingArenaRank, and the player's own row.
// The leaderboards host the same content.
#include <algorithm>
#include <string>
#include <vector>

#include "data/conditions/data_parser_helper.h"
#include "data/conditions/message_ids.h"
#include "data/data_storage.h"
#include "data/temp_data.h"
#include "engine/core/text.h"
#include "game/rules/common/costs.h"
#include "game/rules/common/lookups.h"
#include "net/protocol_manager.h"
#include "protocol/requests.h"
#include "ui/events.h"
#include "ui/features/arena/arena_panels.h"
#include "ui/features/arena/podium.h"
#include "ui/features/common/helpers/jump_to.h"
#include "ui/framework/panel.h"

namespace tavu {
namespace {

// Draws the arena's board from the prestige rows the server sends. The dialog only sets a title
// and hosts the content; the content hides the podium, empties the shared rows, requests new ones
// and, on the reply, splits them into the first three and the rest. The player's own row is built
// from the character's records, so it does not depend on being on the board. Tapping a row asks
// for that character's details, and the reply comes back through an event.
constexpr MessageId kTitle{4264};

std::string Message(MessageId id) { return DataParserHelper::getMessage(id); }

class UIBinderRankingArenaRank final : public ClosableBinder {
 public:
  enum Slot { Son_Content = 1, Txt_Title = 2 };
  enum Event { Close_RankingArenaRank = 1 };

  void OnStart() override {
    onUpdateTxt(Txt_Title, kTitle);
    // The 1 is only the int that the content's binder type requires; its Refresh never reads it.
    onUpdateSonItem(Son_Content, 1);
  }
};

class UIBinderItemRankingArenaRank final : public ItemBinder<int> {
 public:
  enum Slot {
    Lst_Rank = 1,
    Con_Place1 = 2,
    RImg_Place1 = 3,
    Txt_Power1Title = 4,
    Txt_Name1 = 5,
    Txt_Power1 = 6,
    Txt_MyRankInfoTitle = 17,
    Son_MyRank = 18,
  };
  // The distance between places, equal to the five slots from Con_Place1 to Txt_Power1. The third
  // place ends at 6 + 5 * 2 = 16, just before Txt_MyRankInfoTitle at 17, so a sixth slot for each
  // place would run into it.
  static constexpr int kPlaceSlots = 5;
  enum Event {
    LookInfo1_ItemRankingArenaRank = 1,
    LookInfo2_ItemRankingArenaRank = 2,
    LookInfo3_ItemRankingArenaRank = 3
  };

  void Refresh() override {
    for (int place = 0; place < Podium::kPlaces; ++place) {
      // All places are hidden until the reply, which shows just those it has a row for. On a board
      // with two players, the third place stays hidden.
      onUpdateState(Con_Place1 + kPlaceSlots * place, UIStateType::Hide);
      onUpdateTxt(Txt_Power1Title + kPlaceSlots * place, Messages::kRivalPower);
    }
    onUpdateTxt(Txt_MyRankInfoTitle, Messages::kYourPlace);
    // Rows of an earlier board would stay at places they have lost.
    DataStorage::Instance().dict_lb_prestige_info.Clear();
    Protocol_utility::PrestigeGetTop(0);
    ProtocolManager::SetHttpCallback(this, &UIBinderItemRankingArenaRank::PrestigeGetTopCallBack);
  }

  void OnEnd() override { podium.Release(); }

  void PrestigeGetTopCallBack() {
    InitMyRank();
    // Both lists are members and the content can be refreshed again, so they are emptied first;
    // otherwise the rows would pile up with each reply.
    lbs.clear();
    lbs1to3.clear();
    // Ranks 1 to 3 go to the podium and all others to the list. Rows ranked 5, 2, 1 and 4 become
    // 1, 2 above and 4, 5 below once both lists are sorted.
    for (const Ref<lb_prestige_info>& row : DataStorage::Instance().dict_lb_prestige_info) {
      (row->rank >= 1 && row->rank <= Podium::kPlaces ? lbs1to3 : lbs).push_back(row);
    }
    std::ranges::stable_sort(lbs1to3, {}, &lb_prestige_info::rank);
    for (const Ref<lb_prestige_info>& row : lbs1to3) {
      // The split guarantees a rank of 1 to 3, so the offset is 0, 5 or 10. Rank 2 fills image
      // slot 8, name 10 and power 11, and then shows container 7.
      const int offset = kPlaceSlots * (row->rank - 1);
      podium.Fill(*this, row->rank, row->character_id, RImg_Place1 + offset);
      onUpdateTxt(Txt_Power1 + offset, row->battle_power);
      onUpdatePlayerTxt(Txt_Name1 + offset, row->name);
      onUpdateState(Con_Place1 + offset, UIStateType::Show);
    }
    std::ranges::stable_sort(lbs, {}, &lb_prestige_info::rank);
    onUpdateLst(Lst_Rank, lbs);
  }

  // Needs both the prestige record, for the rank, and the character record, for the rest; without
  // either the row is hidden and neither is read. The row is a new object, so the board's own rows
  // are not changed. A rank of 0 is passed on as it is and shown as unranked by the row.
  void InitMyRank() {
    const DataStorage& store = DataStorage::Instance();
    const bool ranked = store.my_character_prestige_info && store.my_character_info;
    onUpdateState_ShowOrHide(Son_MyRank, ranked);
    if (!ranked) return;
    const character_info& me = *store.my_character_info;
    auto mine = MakeRef<lb_prestige_info>();
    mine->rank = store.my_character_prestige_info->rank;
    mine->character_id = me.id;
    mine->avatar = me.avatar;
    mine->is_vip = me.is_vip;
    mine->level = me.level;
    mine->name = me.name;
    mine->career = me.career;
    mine->battle_power = me.battle_power;
    onUpdateSonItem(Son_MyRank, mine);
  }

  std::vector<Ref<lb_prestige_info>> lbs1to3, lbs;
  Podium podium;
};

class UIBinderItemCharaInfo_InRankingArenaRank final : public ItemBinder<Ref<lb_prestige_info>> {
 public:
  enum Slot {
    Txt_Rank = 1,
    Img_Avar = 2,
    Img_IsVip = 3,
    Txt_LevelTitle = 4,
    Txt_Level = 5,
    Txt_Name = 6,
    Txt_CareerTitle = 7,
    Txt_Career = 8,
    Txt_FightTitle = 9,
    Txt_Fight = 10,
  };
  enum Event { Avter_ItemCharaInfo_InRankingArenaRank = 1 };

  void Refresh() override {
    userinfo = data;
    // The request state starts afresh with the new data, so a question asked for the character
    // shown before is not carried over to this one. It is reset even when there is no data to
    // show.
    NeedShowCharaInfo = CardRequest();
    if (!userinfo) return;
    onUpdateImg(Img_Avar, userinfo->avatar);
    onUpdateTxt(Txt_Rank,
                userinfo->rank < 1 ? "<size=28>" + Message(Messages::kUnranked) + "</size>" : ToText(userinfo->rank));
    onUpdateState_ShowOrHide(Img_IsVip, userinfo->is_vip >= 1);
    // The badge image is looked up only from level 1, the same limit that shows the badge.
    if (userinfo->is_vip >= 1) onUpdateImg(Img_IsVip, UIFeatureCommon::getVipImgByVipLv(userinfo->is_vip));
    onUpdateTxt(Txt_LevelTitle, Messages::kLevelWord);
    onUpdateTxt(Txt_Level, userinfo->level);
    onUpdatePlayerTxt(Txt_Name, userinfo->name);
    onUpdateTxt(Txt_CareerTitle, Messages::kClass);
    onUpdateTxt(Txt_Career, UIFeatureCommon::GetCareer(userinfo->career));
    onUpdateTxt(Txt_FightTitle, Messages::kFightPower);
    onUpdateTxt(Txt_Fight, userinfo->battle_power);
  }

  void ShowAvter() {
    const Ref<character_info>& me = DataStorage::Instance().my_character_info;
    // A tap on the player's own row does nothing. Without a character record the comparison is
    // skipped, and the row is treated like any other.
    if (!userinfo || (me && userinfo->character_id == me->id)) return;
    NeedShowCharaInfo.Ask(userinfo->character_id);
  }

  // Registered on each row, so a row can be called for a reply that it did not ask for. The error
  // goes to the row's own CardRequest, which Ask has told of the character wanted.
  void ShowAvterByServerBack(int error) { NeedShowCharaInfo.OnReply(error); }

  Ref<lb_prestige_info> userinfo;
  CardRequest NeedShowCharaInfo;
};

}  // namespace

void RegisterRankingArenaRank(UIHandler& handlers) {
  handlers.Panel<UIBinderRankingArenaRank>(UIPanelType::RankingArenaRank)
      .OnClose(UIBinderRankingArenaRank::Close_RankingArenaRank);
  using Content = UIBinderItemRankingArenaRank;
  // The content is registered as a panel type of its own, apart from the dialog, which is what
  // lets other panels host it.
  auto content = handlers.Panel<Content>(UIPanelType::ItemRankingArenaRank);
  OnPodiumPlaces(content,
                 {Content::LookInfo1_ItemRankingArenaRank, Content::LookInfo2_ItemRankingArenaRank,
                  Content::LookInfo3_ItemRankingArenaRank},
                 Events::U2uHeroModel1ItemRankingArenaRank, Events::U2uHeroModel2ItemRankingArenaRank,
                 Events::U2uHeroModel3ItemRankingArenaRank);
  using Row = UIBinderItemCharaInfo_InRankingArenaRank;
  handlers.Panel<Row>(UIPanelType::ItemCharaInfo_InRankingArenaRank)
      .On(Row::Avter_ItemCharaInfo_InRankingArenaRank, &Row::ShowAvter)
      .Listen(Events::ServerGetCharacterDetail, &Row::ShowAvterByServerBack);
}

}  // namespace tavu
