#include "data/conditions/message_ids.h"
#include "game/modes/battle_manager.h"
#include "game/rules/bag/bag_rules.h"
#include "protocol/requests.h"
#include "ui/features/bag/bag_panels.h"
#include "ui/framework/panel.h"

namespace tavu {
namespace {

constexpr int kFirstQualityName = 4149;
constexpr MessageId kDescription{4154};
constexpr MessageId kTitle{13106};

/// Which qualities of dropped equipment stay in the bag; the others are sold as they drop. The server keeps the choice.
class UIBinderOnHookSetting final : public ClosableBinder {
 public:
  enum Slot { Txt_White = 1, Txt_Des = 6, Tog_White = 7, Btn_MakeSure = 12, Txt_Title = 13 };
  enum Event {
    Tog_White_OnHookSetting = 1,
    Tog_Green_OnHookSetting = 2,
    Tog_Blue_OnHookSetting = 3,
    Tog_Purple_OnHookSetting = 4,
    Tog_Orange_OnHookSetting = 5,
    Close_OnHookSetting = 6,
  };
  // One toggle a quality, in quality order.
  static constexpr Event kToggles[kQualities] = {Tog_White_OnHookSetting, Tog_Green_OnHookSetting,
                                                 Tog_Blue_OnHookSetting, Tog_Purple_OnHookSetting,
                                                 Tog_Orange_OnHookSetting};

  void OnStart() override {
    onUpdateTxt(Txt_Title, kTitle);
    for (int quality = 0; quality < kQualities; ++quality) {
      onUpdateTxt(Txt_White + quality, MessageId{kFirstQualityName + quality});
    }
    onUpdateTxt(Txt_Des, kDescription);
    onUpdateName(Btn_MakeSure, Messages::kConfirm);
    const auto& sold = BattleManager::Instance().battleSetting.AutoSellEquipment;
    for (int quality = 0; quality < kQualities; ++quality) {
      const auto flag = sold.find(static_cast<ItemQualityType>(quality + 1));
      SetFlag(quality, flag != sold.end() && flag->second ? 1 : 0);
    }
  }

  /// The panel's own flag decides, whatever the toggle reports.
  void Toggle(int quality) {
    SetFlag(quality, flags_[quality] == 0 ? 1 : 0);
    Protocol_character::SyncSetting("sell_rare", flags_[0], flags_[1], flags_[2], flags_[3], flags_[4]);
  }

 private:
  // A toggle that is on keeps that quality.
  void SetFlag(int quality, int sold) {
    flags_[quality] = sold;
    onUpdateToggle(Tog_White + quality, sold == 0);
  }

  int flags_[kQualities] = {};
};

}  // namespace

void RegisterOnHookSetting(UIHandler& handlers) {
  using Panel = UIBinderOnHookSetting;
  auto panel = handlers.Panel<Panel>(UIPanelType::OnHookSetting);
  panel.OnClose(Panel::Close_OnHookSetting);
  for (int quality = 0; quality < kQualities; ++quality) {
    panel.On(Panel::kToggles[quality], &Panel::Toggle, quality);
  }
}

}  // namespace tavu
