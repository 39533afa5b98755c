// MoBai, the worship panel: the first three across servers by power, or of the ladder of every server, as figures
// with their names, power and servers; each place is admired once a game day for the fixed award.
#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "data/conditions/data_parser_helper.h"
#include "data/conditions/message_ids.h"
#include "data/data_storage.h"
#include "data/prototype_storage.h"
#include "data/temp_data.h"
#include "data/wire/leader_board.h"
#include "engine/core/text.h"
#include "game/rules/common/lookups.h"
#include "net/protocol_manager.h"
#include "protocol/requests.h"
#include "ui/events.h"
#include "ui/features/arena/arena_panels.h"
#include "ui/features/arena/podium.h"
#include "ui/features/common/helpers/jump_to.h"
#include "ui/features/common/helpers/ui_feature_common.h"
#include "ui/features/common/root/markers.h"
#include "ui/framework/panel.h"
#include "ui/framework/ui_hub.h"

namespace tavu {
namespace {

// Drives one panel with two tabs that share the same three places. OnStart writes the fixed texts
// and then selects a tab, which leads to SelectTab. SelectTab empties the matching record store,
// requests its top rows and leaves FillTopThree as the callback to draw them. TabIndex ties the
// steps together: it is set before the request and later decides which award ids the admire
// buttons stand for. RegisterMoBai at the end binds the panel's events to these methods.
constexpr MessageId kLookMore{9315};
constexpr MessageId kEmpty{10600}, kPowerDes{9316}, kLadderDes{9317};
// Each key belongs to one image slot, and OnEnd has to remove the same pairs that OnStart added.
constexpr std::string_view kPowerNewKey = "118", kLadderNewKey = "119";

class UIBinderMoBai final : public ClosableBinder {
 public:
  // Only the slots of place 1 are named for the repeated parts. Those of places 2 and 3 are
  // reached by adding a step to them, so renumbering a slot here also moves its siblings.
  enum Slot {
    Txt_Title = 1,
    Con_Place1 = 2,
    RImg_Place1 = 3,
    Txt_Power1Title = 4,
    Txt_Name1 = 5,
    Txt_Power1 = 6,
    Txt_Des = 17,
    Txt_CanGet1 = 18,
    Img_GetIcon1 = 19,
    Txt_GetNum1 = 20,
    Btn_Admire1 = 27,
    Tab_Board = 30,
    Txt_PowerTab = 31,
    Txt_LadderTab = 32,
    Btn_LookMore = 33,
    Img_PowerNew = 34,
    Img_LadderNew = 35,
    Txt_Server1 = 36,
    Txt_Empty = 39,
    Con_Board = 40,
  };
  static constexpr WorshipSlots kPlaces{Con_Place1, RImg_Place1, Txt_Power1Title, Txt_Name1,
                                        Txt_Power1, Txt_CanGet1, Btn_Admire1,     Txt_Server1};
  enum Event {
    Close_MoBai = 1,
    LookInfo1_MoBai = 2,
    LookInfo2_MoBai = 3,
    LookInfo3_MoBai = 4,
    PrestigeAdmire1_MoBai = 5,
    PrestigeAdmire2_MoBai = 6,
    PrestigeAdmire3_MoBai = 7,
    SelectTab_MoBai = 8,
    LookMore_MoBai = 9,
  };

  void OnStart() override {
    onUpdateTxt(Txt_Title, Messages::kWorship);
    UIFeatureNew::Instance().Add(std::string(kPowerNewKey), insID, Img_PowerNew, false);
    UIFeatureNew::Instance().Add(std::string(kLadderNewKey), insID, Img_LadderNew, false);
    // The leaderboards' narrow tab breaks the ladders' name in two; this tab has room for it on one line.
    std::string ladders = DataParserHelper::getMessage(Messages::kAllLadders);
    std::ranges::replace(ladders, '\n', ' ');
    // The order of the names fixes the tab indices that SelectTab tests: 0 is power, 1 is the
    // ladder.
    onUpdateGroupNames(Tab_Board, {DataParserHelper::getMessage(Messages::kFightPower), ladders});
    onUpdateTxt(Txt_PowerTab, Messages::kFightPower);
    onUpdateTxt(Txt_LadderTab, ladders);
    onUpdateName(Btn_LookMore, kLookMore);
    onUpdateTxt(Txt_Empty, kEmpty);
    // This text stays only until a tab is selected, since SelectTab writes that tab's own
    // description into the same slot.
    onUpdateTxt(Txt_Des, Messages::kAdmireHint);
    ShowWorshipCaptions(*this, kPlaces);
    // Selecting the entry raises the tab event, which loads the board.
    onUpdateGroupIdx(Tab_Board, TD::val.Take(kMoBaiTabKey, 0));
  }

  void OnEnd() override {
    podium.Release();
    UIFeatureNew::Instance().Remove(std::string(kPowerNewKey), insID, Img_PowerNew, false);
    UIFeatureNew::Instance().Remove(std::string(kLadderNewKey), insID, Img_LadderNew, false);
    UIHub::ShowPanel(UIPanelType::RankMain);
  }

  // An index other than 0 or 1 hides the places and requests nothing.
  void SelectTab(int index) {
    TabIndex = index;
    podium.ReleasePlayers();
    // The figures shown were of the players just returned to the pool.
    for (int place = 0; place < Podium::kPlaces; ++place) {
      onUpdateState(Con_Place1 + WorshipSlots::kPlaceStep * place, UIStateType::Hide);
    }
    DataStorage& store = DataStorage::Instance();
    if (index == 1) {
      onUpdateTxt(Txt_Des, kLadderDes);
      ShowAward();
      // Emptied before the request, so that rows from an earlier load cannot be drawn as part of
      // the new answer.
      store.dict_lb_ladder_info.Clear();
      Protocol_utility::GetTopLeaderBoard(kLeaderBoardWorshipLadder, 0, Podium::kPlaces);
      ProtocolManager::SetHttpCallback(this, [this] { FillTopThree(DataStorage::Instance().dict_lb_ladder_info); });
      onUpdateState_ShowOrHide(Btn_LookMore, true);
    } else if (index == 0) {
      onUpdateTxt(Txt_Des, kPowerDes);
      onUpdateState_ShowOrHide(Btn_LookMore, false);
      store.dict_lb_battle_power_info.Clear();
      ShowAward();
      Protocol_utility::GetTopLeaderBoard(AcrossServers(kLeaderBoardFightPower), 0, Podium::kPlaces);
      ProtocolManager::SetHttpCallback(this,
                                       [this] { FillTopThree(DataStorage::Instance().dict_lb_battle_power_info); });
    }
  }

  void ShowAward() { ShowAdmireAward(*this, Img_GetIcon1, Txt_GetNum1, WorshipSlots::kAwardStep); }

  /// Both boards show power, the ladder's too.
  template <class Row>
  void FillTopThree(const RecordMap<Row>& store) {
    onUpdateState_ShowOrHide(Txt_Empty, store.Count() == 0);
    onUpdateState_ShowOrHide(Con_Board, store.Count() > 0);
    bool shown[Podium::kPlaces] = {};
    for (const Ref<Row>& row : store.ToVector()) {
      const int place = row->order;
      // The order counts from 1, and this check also keeps the index into shown within bounds.
      if (place < 1 || place > Podium::kPlaces) continue;
      ShowWorshipPlace(*this, podium, kPlaces, place, row->character_id, row->battle_power, row->name);
      shown[place - 1] = true;
    }
    for (int place = 0; place < Podium::kPlaces; ++place) {
      onUpdateState_ShowOrHide(Con_Place1 + WorshipSlots::kPlaceStep * place, shown[place]);
    }
    InitBtnStatus();
  }

  // The second argument is the id of the first place on the current tab, and must agree with the
  // sum in PrestigeAdmire.
  void InitBtnStatus() { InitAdmireButtons(*this, Btn_Admire1, TabIndex == 0 ? 4 : 7); }

  void PrestigeAdmire(int index) {
    // Index is the place from 1 to 3. On the power tab place 1 gives 1 + 0 + 3 = 4, on the ladder
    // tab 1 + 3 + 3 = 7, so the tabs use 4 to 6 and 7 to 9.
    Protocol_utility::PrestigeAdmire(index + TabIndex * Podium::kPlaces + Podium::kPlaces);
    // Only the buttons are refreshed after admiring; the board is not loaded again.
    ProtocolManager::SetHttpCallback(this, &UIBinderMoBai::InitBtnStatus);
  }

  void LookMore() {
    if (UIFeatureCommon::CheckAvailable(UIPanelType::Sports)) UIHub::LoadUI(UIPanelType::Sports);
  }

  Podium podium;
  // Also a factor in the id sum of PrestigeAdmire, so it has to stay 0 or 1.
  int TabIndex = 0;
};

}  // namespace

void RegisterMoBai(UIHandler& handlers) {
  using Panel = UIBinderMoBai;
  auto panel = handlers.Panel<Panel>(UIPanelType::MoBai);
  panel.On(Panel::Close_MoBai, &Panel::OnBtnClose)
      .On(Panel::SelectTab_MoBai, &Panel::SelectTab)
      .On(Panel::LookMore_MoBai, &Panel::LookMore);
  OnPodiumPlaces(panel, {Panel::LookInfo1_MoBai, Panel::LookInfo2_MoBai, Panel::LookInfo3_MoBai},
                 Events::U2uHeroModel1MoBai, Events::U2uHeroModel2MoBai, Events::U2uHeroModel3MoBai);
  constexpr std::array<Panel::Event, Podium::kPlaces> kAdmireEvents{
      Panel::PrestigeAdmire1_MoBai, Panel::PrestigeAdmire2_MoBai, Panel::PrestigeAdmire3_MoBai};
  // The place is bound as the handler's argument and counts from 1, as PrestigeAdmire expects,
  // while the array counts from 0.
  for (int place = 1; place <= Podium::kPlaces; ++place)
    panel.On(kAdmireEvents[place - 1], &Panel::PrestigeAdmire, place);
}

}  // namespace tavu
