// The arena ladder's board, ItemArenaRank: the first three as figures on a podium, the others as rows
// ItemCharaInfo_InRank, and the player's own row. The arena's ladder tab and the leaderboards host it.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "data/conditions/data_parser_helper.h"
#include "data/conditions/message_ids.h"
#include "data/data_storage.h"
#include "data/temp_data.h"
#include "data/wire/leader_board.h"
#include "engine/core/text.h"
#include "game/character/player.h"
#include "game/player/player_manager.h"
#include "game/rules/arena/arena_rules.h"
#include "game/rules/common/costs.h"
#include "game/rules/common/lookups.h"
#include "protocol/requests.h"
#include "ui/events.h"
#include "ui/features/arena/arena_panels.h"
#include "ui/features/arena/podium.h"
#include "ui/features/common/helpers/jump_to.h"
#include "ui/framework/panel.h"

namespace tavu {
namespace {

// Fetches the ladder's leaders and the player's own standing and draws them as podium, list and
// own row. Refresh empties the stored rows and sends two requests; InitLadder and InitMyRank each
// draw their part when the matching answer comes. Both read the shared DataStorage, not the event,
// which brings only an error code. The own row is a record made up from the player's data, so the
// same row cell draws it as any other and then works out its place separately.
constexpr MessageId kUnranked{10075};
constexpr MessageId kServerCaption{213007};
constexpr int kRows = 100;

std::string Message(MessageId id) { return DataParserHelper::getMessage(id); }

// The board itself. It holds the podium's figures for as long as it is open and gives them up in
// OnEnd.
class UIBinderItemArenaRank final : public ItemBinder<int> {
 public:
  // Slots 1 to 6 describe the first place, and the other two repeat them: the second has 7 to 12,
  // the third 13 to 18, which is why the list starts at 19. The server names lie apart, at 22, 23
  // and 24.
  enum Slot {
    Con_First = 1,
    RImg_First = 2,
    Txt_ScoreTitle1 = 3,
    Txt_Name1 = 4,
    Txt_Score1 = 5,
    Img_Reborn1 = 6,
    Lst_Rank = 19,
    Txt_MyRankTitle = 20,
    Son_MyRank = 21,
    Txt_Server1 = 22,
  };
  // The step from one place to the next; it must match the number of slots named for the first
  // place.
  static constexpr int kPlaceSlots = 6;
  enum Event { ShowAvter1_ItemArenaRank = 1, ShowAvter2_ItemArenaRank = 2, ShowAvter3_ItemArenaRank = 3 };

  void Refresh() override {
    HidePlaces();
    // Emptied before asking, so rows of an earlier board can't mix with the ones to come.
    DataStorage::Instance().dict_lb_ladder_info.Clear();
    // Once the inter-server rule is unlocked the leaders come from the board across servers. The
    // own standing below is asked for on the plain ladder either way.
    Protocol_utility::GetTopLeaderBoard(
        UIFeatureCommon::CheckInterServerIsUnLocked() ? AcrossServers(kLeaderBoardLadder) : kLeaderBoardLadder, 0,
        kRows);
    Protocol_utility::GetMyLeaderBoard(kLeaderBoardLadder);
    onUpdateTxt(Txt_MyRankTitle, Messages::kYourPlace);
  }

  void OnEnd() override { podium.Release(); }

  // On an error the places stay hidden, as Refresh left them. Otherwise they are hidden again and
  // shown one by one, so a place without a row stays empty.
  void InitLadder(int error) {
    if (error != 0) return;
    HidePlaces();
    const RecordMap<lb_ladder_info>& store = DataStorage::Instance().dict_lb_ladder_info;
    // Finds a row by its order, as the store's own sequence isn't relied on. Null means that no
    // row has that order.
    const auto at = [&](int order) -> Ref<lb_ladder_info> {
      for (const Ref<lb_ladder_info>& row : store) {
        if (row->order == order) return row;
      }
      return nullptr;
    };
    std::vector<Ref<lb_ladder_info>> rows;
    for (int index = 0; index < store.Count(); ++index) {
      const Ref<lb_ladder_info> row = at(index + 1);
      if (!row) continue;
      // Indexes below kPlaces go to the podium and the rest to the list: with three places, index
      // 3, which is order 4, is the first list row.
      if (index >= Podium::kPlaces) {
        rows.push_back(row);
        continue;
      }
      // For index 1 this is place 2 with offset 6, so the name goes to slot 4 + 6 = 10 and the
      // server to 22 + 1 = 23.
      const int place = index + 1, offset = kPlaceSlots * index;
      podium.Fill(*this, place, row->character_id, RImg_First + offset);
      onUpdateTxt(Txt_Server1 + index, UIFeatureCommon::CheckInterServerIsUnLocked()
                                           ? UIFeatureCommon::GetServerNameByCharacterId(row->character_id)
                                           : "");
      onUpdateTxt(Txt_ScoreTitle1 + offset, Messages::kPointsCaption);
      onUpdateTxt(Txt_Score1 + offset, row->ladder_score);
      onUpdatePlayerTxt(Txt_Name1 + offset, row->name);
      onUpdateImg(Img_Reborn1 + offset, UIFeatureCommon::GetReBornIcon(row->reborn));
      if (row->reborn == 0) onUpdateState(Img_Reborn1 + offset, UIStateType::Hide);
      // Shown last, when the place has been filled.
      onUpdateState(Con_First + offset, UIStateType::Show);
    }
    std::ranges::stable_sort(rows, {}, &lb_ladder_info::order);
    onUpdateLst(Lst_Rank, rows);
  }

  void InitMyRank(int error) {
    if (error != 0) return;
    const DataStorage& store = DataStorage::Instance();
    // An empty board has no own row either, and without the character's record there is nothing to
    // fill it with.
    if (store.dict_lb_ladder_info.Count() == 0 || !store.my_character_info) {
      onUpdateState(Son_MyRank, UIStateType::Hide);
      return;
    }
    const character_info& me = *store.my_character_info;
    // The order is not filled in: the row cell recognises the player by character_id and takes the
    // place from OwnPlace.
    auto mine = MakeRef<lb_ladder_info>();
    mine->id = 0;
    mine->avatar_url = me.avatar;
    mine->battle_power = me.battle_power;
    mine->career = me.career;
    mine->is_vip = me.is_vip;
    mine->level = me.level;
    mine->name = me.name;
    mine->reborn = me.reborn;
    mine->character_id = me.id;
    const Ref<character_challenge_info>& ladder = store.my_character_challenge_info;
    // A player without a challenge record appears at ladder level 1 with no points and no wins.
    mine->ladder_level = ladder ? ladder->ladder_level : 1;
    mine->ladder_score = ladder ? ladder->ladder_score : 0;
    mine->win_count = ladder ? ladder->win_counts : 0;
    // A child made while hidden would not start.
    onUpdateState(Son_MyRank, UIStateType::Show);
    onUpdateSonItem(Son_MyRank, mine);
  }

  void HidePlaces() {
    for (int index = 0; index < Podium::kPlaces; ++index) {
      onUpdateState(Con_First + kPlaceSlots * index, UIStateType::Hide);
    }
  }

  Podium podium;
};

/// The own row's place: the day's standing when the server sent one, a share of the board below 1.
struct PlaceText {
  std::string text;
  int width = 0;  ///< 0: the badge is hidden.
};

// Without a daily record the row's order is used: 7 gives "7" on a badge 60 wide, 100 gives "100"
// at 70. With one, a rank of 12 reads "12", 0.29 reads "29%" at 80, and 0 reads as unranked with
// no badge.
PlaceText OwnPlace(const lb_ladder_info& row) {
  constexpr int kNarrow = 60, kWide = 70, kShare = 80, kWideFrom = 100;
  const Ref<today_leader_board_info>& today = DataStorage::Instance().my_today_leader_board_info;
  if (!today) {
    if (row.order < 1) return {ToText(row.order * 100) + "%", kShare};
    return {ToText(row.order), row.order < kWideFrom ? kNarrow : kWide};
  }
  const float rank = today->ladder_rank;
  // The rank is a float even when it is a whole place; this format writes 12 without decimals.
  if (rank >= 1) return {fmt::format("{:.7g}", rank), rank < kWideFrom ? kNarrow : kWide};
  if (rank == 0) return {Message(kUnranked), 0};
  // Single precision, as the record holds it: 0.29 is 29%.
  return {ToText(static_cast<int>(rank * 100.0F)) + "%", kShare};
}

// A row of the list, and the own row as well; only the place at the end of Refresh is drawn
// differently for the player.
class UIBinderItemCharaInfo_InRank final : public ItemBinder<Ref<lb_ladder_info>> {
 public:
  enum Slot {
    Txt_Rank = 1,
    Img_Avar = 2,
    Img_IsVip = 3,
    Txt_LevelTitle = 4,
    Txt_Level = 5,
    Txt_Name = 6,
    Img_RebirthIcon = 7,
    Txt_CareerTitle = 8,
    Txt_Career = 9,
    Txt_FightTitle = 10,
    Txt_Fight = 11,
    Txt_ArenaScoreTitle = 12,
    Txt_ArenaScore = 13,
    Txt_ArenaLevel = 14,
    Img_ArenaLevelIcon = 15,
    Txt_SuccessCount = 16,
    Size_Badge = 17,
  };
  enum Event { Avter_ItemCharaInfo_InRank = 1 };

  void Refresh() override {
    userinfo = data;
    // A fresh request for each refresh, so one made for the cell's former row isn't carried over
    // to the new one.
    NeedShowCharaInfo = CardRequest();
    if (!userinfo) return;
    const lb_ladder_info& row = *userinfo;
    onUpdateImg(Img_Avar, row.avatar_url);
    onUpdateState_ShowOrHide(Img_IsVip, row.is_vip >= 1);
    if (row.is_vip >= 1) onUpdateImg(Img_IsVip, UIFeatureCommon::getVipImgByVipLv(row.is_vip));
    onUpdateTxt(Txt_LevelTitle, Messages::kLevelWord);
    onUpdateTxt(Txt_Level, row.level);
    onUpdatePlayerTxt(Txt_Name, row.name);
    onUpdateTxt(Txt_ArenaScore, row.ladder_score);
    onUpdateImg(Img_RebirthIcon, UIFeatureCommon::GetReBornIcon(row.reborn));
    // Across servers the column names the server, and so does its caption.
    const bool acrossServers = UIFeatureCommon::CheckInterServerIsUnLocked();
    onUpdateTxt(Txt_CareerTitle, acrossServers ? kServerCaption : Messages::kClass);
    onUpdateTxt(Txt_Career, acrossServers ? UIFeatureCommon::GetServerNameByCharacterId(row.character_id)
                                          : UIFeatureCommon::GetCareer(row.career));
    onUpdateTxt(Txt_FightTitle, Messages::kFightPower);
    onUpdateTxt(Txt_Fight, row.battle_power);
    onUpdateTxt(Txt_ArenaScoreTitle, Messages::kPointsCaption);
    onUpdateTxt(Txt_ArenaLevel, UIFeatureArena::GetArenaLevelGroup(row.ladder_level));
    onUpdateImg(Img_ArenaLevelIcon, UIFeatureArena::GetArenaLevelGroupIcon(row.ladder_level));
    onUpdateTxt(Txt_SuccessCount, UIFeatureArena::WinsText(row.win_count));
    const Ref<character_info>& me = DataStorage::Instance().my_character_info;
    // Other players show their order as it is. Without the player's record no row can be told to
    // be their own, so all take this path.
    if (!me || row.character_id != me->id) {
      onUpdateTxt(Txt_Rank, row.order);
      return;
    }
    const PlaceText place = OwnPlace(row);
    onUpdateTxt(Txt_Rank, place.text);
    onUpdateState_ShowOrHide(Size_Badge, place.width > 0);
    // A width of 0 means a hidden badge, so the size is left alone then; the height is 60
    // throughout.
    if (place.width > 0) onUpdateSize(Size_Badge, {static_cast<float>(place.width), 60});
  }

  void ShowAvter() {
    const Ref<Player> local = PlayerManager::LocalPlayer();
    // The player's own card isn't asked for from here.
    if (!userinfo || (local && userinfo->character_id == local->PlayerUID())) return;
    NeedShowCharaInfo.Ask(userinfo->character_id);
  }

  // The answer's event is listened to by the rows in general, so each passes it to its own
  // request.
  void ShowAvterByServerBack(int error) { NeedShowCharaInfo.OnReply(error); }

  Ref<lb_ladder_info> userinfo;
  CardRequest NeedShowCharaInfo;
};

}  // namespace

void RegisterArenaRank(UIHandler& handlers) {
  using Board = UIBinderItemArenaRank;
  auto board = handlers.Panel<Board>(UIPanelType::ItemArenaRank);
  board.Listen(Events::ServerGetTopLeaderBoard, &Board::InitLadder)
      .Listen(Events::ServerGetMyLeaderBoard, &Board::InitMyRank);
  // The events are given in the order of the places, first to third, and the figures' events must
  // follow the same order.
  OnPodiumPlaces(
      board, {Board::ShowAvter1_ItemArenaRank, Board::ShowAvter2_ItemArenaRank, Board::ShowAvter3_ItemArenaRank},
      Events::U2uHeroModel1ItemArenaRank, Events::U2uHeroModel2ItemArenaRank, Events::U2uHeroModel3ItemArenaRank);
  using Row = UIBinderItemCharaInfo_InRank;
  handlers.Panel<Row>(UIPanelType::ItemCharaInfo_InRank)
      .On(Row::Avter_ItemCharaInfo_InRank, &Row::ShowAvter)
      .Listen(Events::ServerGetCharacterDetail, &Row::ShowAvterByServerBack);
}

}  // namespace tavu
