// The draws' cells: ItemActivityTxt, a line of the lucky cat's log, and ItemAward_InActivityMode9, a prize of the
// lottery's board that passes the highlight on.
#include <string>
#include <vector>

#include "data/conditions/data_parser_helper.h"
#include "data/records/records.h"
#include "data/temp_data.h"
#include "engine/core/text.h"
#include "game/actors/audio/audio_manager.h"
#include "game/player/items/item.h"
#include "game/player/items/item_manager.h"
#include "game/rules/common/colors.h"
#include "shell/time_watcher.h"
#include "ui/events.h"
#include "ui/features/activity/activity/lottery.h"
#include "ui/features/activity/activity_panels.h"
#include "ui/features/common/helpers/shared_keys.h"
#include "ui/features/common/helpers/ui_feature_common.h"
#include "ui/framework/panel.h"

namespace tavu {
namespace {

constexpr MessageId kLogLine{4429};
constexpr int kStopSound = 910004;
constexpr std::uint32_t kFastStep = 30, kSlowStep = 60;
constexpr std::size_t kSlowSteps = 5;

/// A line of the lucky cat's log.
class UIBinderItemActivityTxt final : public ItemBinder<Ref<luckcat_log_info>> {
  enum Slot { Txt_Txt = 1 };

  void Refresh() override {
    if (!data) return onUpdateTxt(Txt_Txt, "");
    std::string line = DataParserHelper::getMessage(kLogLine);
    line = Replace(line, "%name%", data->character_name);
    line = Replace(line, "%num1%", ToText(data->cost));
    onUpdateTxt(Txt_Txt, Replace(line, "%num2%", ToText(data->award)));
  }
};

/// A prize of the lottery's board.
class UIBinderItemAward_InActivityMode9 final : public ItemBinder<id_and_num> {
 public:
  enum Slot {
    FX_Ui_Select = 1,
    Fx_Ui = 2,
    Img_Frame = 3,
    Img_Icon = 4,
    Img_Overlay = 5,
    Txt_Name = 6,
    Txt_Num = 7,
    Img_Numbg = 8
  };
  enum Event { ShowDetail_ItemAward_InActivityMode9 = 1 };

  void Refresh() override {
    onUpdateTxt(Txt_Num, ToText(data.num));
    UIFeatureCommon::ReSizeNumberBg(insID, Img_Numbg, data.num);
    const Ref<Item> item = ItemManager::CreateItem(data.id);
    if (!item) return;
    onUpdateImg(Img_Frame, UIFeatureCommon::GetQualityImg(item->Quality.QualityType()));
    onUpdateImg(Img_Icon, item->IconName);
    const bool overlay = !item->IconOverlayName.empty() && item->IconOverlayName != "0";
    if (overlay) onUpdateImg(Img_Overlay, item->IconOverlayName);
    onUpdateState_ShowOrHide(Img_Overlay, overlay);
    onUpdateTxt(Txt_Name, item->Name);
    item->Recycle();
  }

  void ShowDetail() const {
    TD::val.Set(kItemDetailKey, data.id);
    UIHub::LoadUI(UIPanelType::ShowItemDetail);
  }

  /// One step of the highlight: the cell of the step's prize lights and hands the next step on.
  void DisPlayFx2(int id, int num) {
    if (id != data.id || num != data.num || !TD::obj.Contains(kPlayLotteryKey)) return;
    std::vector<id_and_num> steps = TD::obj.Value<std::vector<id_and_num>>(kPlayLotteryKey);
    if (!steps.empty()) steps.erase(steps.begin());
    if (steps.empty()) {
      TD::obj.Remove(kPlayLotteryKey);
      NotifyMgr::Broadcast(Events::EnableLotteryBtnInActivityMain);
      onPlayEfx(FX_Ui_Select);
      AudioManager::Instance().PlayUISE(kStopSound);
    } else {
      const id_and_num next = steps.front();
      const std::uint32_t delay = steps.size() > kSlowSteps ? kFastStep : kSlowStep;
      TD::obj.Set(kPlayLotteryKey, std::move(steps));
      TimeWatcher::Instance().AddWatcher(
          std::string(kPlayLotteryFxTimer), delay, false,
          [next] {
            TimeWatcher::Instance().RemoveWatcher(kPlayLotteryFxTimer);
            NotifyMgr::Broadcast(Events::PlaylotteryFxInActivityMain, next.id, next.num);
          },
          true);
    }
    onPlayEfx(Fx_Ui);
  }
};

}  // namespace

void RegisterLotteryCells(UIHandler& handlers) {
  handlers.Panel<UIBinderItemActivityTxt>(UIPanelType::ItemActivityTxt);
  using Prize = UIBinderItemAward_InActivityMode9;
  handlers.Panel<Prize>(UIPanelType::ItemAward_InActivityMode9)
      .On(Prize::ShowDetail_ItemAward_InActivityMode9, &Prize::ShowDetail)
      .Listen(Events::PlaylotteryFxInActivityMain, &Prize::DisPlayFx2);
}

}  // namespace tavu
