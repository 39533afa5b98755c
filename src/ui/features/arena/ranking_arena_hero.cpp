// RankingArenaHero: the ranking arena's three heroes, who held its first places as the game day began, as figures
// with their names, servers and power, each admired once a game day for the fixed award.
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "data/conditions/data_parser_helper.h"
#include "data/conditions/message_ids.h"
#include "data/data_storage.h"
#include "data/prototype_storage.h"
#include "data/temp_data.h"
#include "engine/core/text.h"
#include "game/rules/common/lookups.h"
#include "net/protocol_manager.h"
#include "protocol/requests.h"
#include "ui/events.h"
#include "ui/features/arena/arena_panels.h"
#include "ui/features/arena/podium.h"
#include "ui/features/common/helpers/jump_to.h"
#include "ui/features/common/helpers/ui_feature_common.h"
#include "ui/framework/panel.h"

namespace tavu {
namespace {

// Shows the three heroes on a podium and lets the player admire each of them. Opening the panel
// empties the shared prestige board, requests it anew and draws the places only when the reply
// comes; the admire buttons are set after that, and again after each admire request is answered.
// Rows are placed by yesterday_rank, not by the current rank. The podium's figures belong to the
// panel and are given back when it ends. Registration ties the look and admire events to places 1
// to 3.
constexpr MessageId kTitle{10555};

class UIBinderRankingArenaHero final : public ClosableBinder {
 public:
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
    Txt_Server1 = 30,
  };
  // Only the first place's slots are named. The other places are reached by adding a step, so the
  // layout must keep the same spacing for all three.
  static constexpr WorshipSlots kPlaces{Con_Place1, RImg_Place1, Txt_Power1Title, Txt_Name1,
                                        Txt_Power1, Txt_CanGet1, Btn_Admire1,     Txt_Server1};
  enum Event {
    Close_RankingArenaHero = 1,
    LookInfo1_RankingArenaHero = 2,
    LookInfo2_RankingArenaHero = 3,
    LookInfo3_RankingArenaHero = 4,
    PrestigeAdmire1_RankingArenaHero = 5,
    PrestigeAdmire2_RankingArenaHero = 6,
    PrestigeAdmire3_RankingArenaHero = 7,
  };

  void OnStart() override {
    onUpdateTxt(Txt_Title, kTitle);
    onUpdateTxt(Txt_Des, Messages::kAdmireHint);
    ShowWorshipCaptions(*this, kPlaces);
    ShowAdmireAward(*this, Img_GetIcon1, Txt_GetNum1, WorshipSlots::kAwardStep);
    // The ranking board fills this same dictionary, so it is emptied before the request. Otherwise
    // rows from an earlier board could be drawn as heroes.
    DataStorage::Instance().dict_lb_prestige_info.Clear();
    Protocol_utility::PrestigeGetTop(1);
    ProtocolManager::SetHttpCallback(this, &UIBinderRankingArenaHero::PrestigeGetTopCallBack);
  }

  void OnEnd() override { podium.Release(); }

  void PrestigeGetTopCallBack() {
    prestige_infos = DataStorage::Instance().dict_lb_prestige_info.ToVector();
    std::ranges::stable_sort(prestige_infos, {}, &lb_prestige_info::yesterday_rank);
    for (const Ref<lb_prestige_info>& row : prestige_infos) {
      const int place = row->yesterday_rank;
      // The place goes into the slot arithmetic below, so it has to be 1 to 3. A row with
      // yesterday_rank 0 or 4 is skipped, since its offset would land on slots that are not its
      // own.
      if (place < 1 || place > Podium::kPlaces) continue;
      ShowWorshipPlace(*this, podium, kPlaces, place, row->character_id, row->battle_power, row->name);
      // The place is shown after it has been filled. With place 1 the offset is 0 and the slot is
      // Con_Place1 itself; place 3 adds two steps.
      onUpdateState(Con_Place1 + WorshipSlots::kPlaceStep * (place - 1), UIStateType::Show);
    }
    InitBtnStatus();
  }

  void InitBtnStatus() { InitAdmireButtons(*this, Btn_Admire1, 1); }

  // The request names the hero by place, 1 to 3, not by character id. The buttons are recomputed
  // in the callback rather than on the press, so they follow the state after the answer.
  void PrestigeAdmire(int index) {
    Protocol_utility::PrestigeAdmire(index);
    ProtocolManager::SetHttpCallback(this, &UIBinderRankingArenaHero::InitBtnStatus);
  }

  std::vector<Ref<lb_prestige_info>> prestige_infos;
  Podium podium;
};

}  // namespace

void RegisterRankingArenaHero(UIHandler& handlers) {
  using Hero = UIBinderRankingArenaHero;
  auto panel = handlers.Panel<Hero>(UIPanelType::RankingArenaHero);
  panel.On(Hero::Close_RankingArenaHero, &Hero::OnBtnClose);
  OnPodiumPlaces(panel,
                 {Hero::LookInfo1_RankingArenaHero, Hero::LookInfo2_RankingArenaHero, Hero::LookInfo3_RankingArenaHero},
                 Events::U2uHeroModel1RankingArenaHero, Events::U2uHeroModel2RankingArenaHero,
                 Events::U2uHeroModel3RankingArenaHero);
  constexpr std::array<Hero::Event, Podium::kPlaces> kAdmireEvents{Hero::PrestigeAdmire1_RankingArenaHero,
                                                                   Hero::PrestigeAdmire2_RankingArenaHero,
                                                                   Hero::PrestigeAdmire3_RankingArenaHero};
  // Places count from 1 and the array from 0: place 3 takes kAdmireEvents[2], event 7, and calls
  // PrestigeAdmire(3).
  for (int place = 1; place <= Podium::kPlaces; ++place)
    panel.On(kAdmireEvents[place - 1], &Hero::PrestigeAdmire, place);
}

}  // namespace tavu
