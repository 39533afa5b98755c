// GuildFn_GvgMain, the guild battle's stage with its countdown and the twelve temples; and its temple cell,
// Itemshendian, which opens the temple's battle view.
#include <string>
#include <vector>

#include "data/conditions/data_parser_helper.h"
#include "data/conditions/message_ids.h"
#include "data/data_storage.h"
#include "data/prototype_storage.h"
#include "data/temp_data.h"
#include "engine/core/date_time.h"
#include "engine/gui/rect_transform.h"
#include "game/player/items/item.h"
#include "game/player/items/item_manager.h"
#include "game/rules/common/colors.h"
#include "game/rules/common/time_text.h"
#include "game/rules/guild/guild_rules.h"
#include "net/protocol_manager.h"
#include "protocol/requests.h"
#include "shell/time_manager.h"
#include "ui/events.h"
#include "ui/features/common/root/markers.h"
#include "ui/features/guild/guild_battle_panels.h"
#include "ui/framework/panel.h"
#include "ui/modules/hud/vals_change_tip.h"

namespace tavu {

// Runs the guild battle's stage panel and its temple cells, and draws a temple's headline reward
// into slots chosen by the calling panel. On start the stage panel requests the battle's info; the
// reply, and later every change event of the global records, rebuilds the temple list and the
// stage text. While the battle runs, OnUpdate keeps the countdown current. A temple cell marks the
// guild's target and stores its temple's id before opening the battle view. The headline is read
// from an item created for the purpose and recycled once its fields are drawn; without a reward or
// an item, the slots are left as they were.
void ShowTempleHeadline(const UIUpdater& panel, const guild_battle_reward_config& temple, int frame, int icon,
                        int overlay, int name) {
  const std::vector<id_and_num>& rewards = DataParserHelper::getIdAndNumsFromString(temple.rank_award_1);
  if (rewards.empty()) return;
  const Ref<Item> item = ItemManager::CreateItem(rewards.front().id);
  if (!item) return;
  panel.onUpdateTxt(name, item->Name);
  panel.onUpdateImg(icon, item->IconName);
  const bool overlaid = !item->IconOverlayName.empty() && item->IconOverlayName != "0";
  if (overlaid) panel.onUpdateImg(overlay, item->IconOverlayName);
  panel.onUpdateState_ShowOrHide(overlay, overlaid);
  panel.onUpdateImg(frame, UIFeatureCommon::GetQualityImg(item->Quality.QualityType()));
  item->Recycle();
}

namespace {

constexpr MessageId kTitle{9318}, kDescription{9319}, kEndsIn{9320}, kCounting{9340}, kAwarding{9341};
constexpr MessageId kNotOpenYet{9395};
constexpr std::string_view kRuleKey = "GuildBattleRule";

class UIBinderGuildFn_GvgMain final : public ClosableBinder {
 public:
  enum Slot {
    Txt_Title = 1,
    Txt_ResultCoolDownTitle = 2,
    Txt_ResultCoolDown = 3,
    Txt_Des = 4,
    List_shendians = 5,
    Btn_Close = 6,
    Img_LogNew = 7,
    Img_AwardKey = 8,
  };
  enum Event { Evt_Rank = 1, Evt_Shop = 2, Evt_Log = 3, Evt_Award = 4, Evt_Rule = 5, Evt_Close = 6 };

  void OnStart() override {
    UIHub::DimOnceOverWindowUnder(insID);
    onUpdateName(Btn_Close, Messages::kBack);
    onUpdateTxt(Txt_Title, kTitle);
    onUpdateTxt(Txt_ResultCoolDownTitle, kEndsIn);
    onUpdateTxt(Txt_Des, kDescription);
    UIFeatureNew::Instance().Add(log_newKey, insID, Img_LogNew, false);
    UIFeatureNew::Instance().Add(award_key, insID, Img_AwardKey, false);
    Protocol_guild::GuildBattleGetInfo();
    ProtocolManager::SetHttpCallback(this, &UIBinderGuildFn_GvgMain::GuildBattleGetInfoCallBack);
    Protocol_guild::GuildBattleGetLog();
  }

  // Runs for the reply and again for each change event, so it may be called at any time and builds
  // the list afresh. The stage comes from the stored record, not from an argument.
  void GuildBattleGetInfoCallBack() {
    std::vector<Ref<guild_battle_reward_config>> temples;
    for (const Ref<guild_battle_reward_config>& row : PrototypeStorage::Instance().dict_guild_battle_reward_config) {
      temples.push_back(row);
    }
    onUpdateLst(List_shendians, temples);
    // A missing record leaves the last known one in place; if there has never been one, the stage
    // text is not touched.
    if (const Ref<world_global_info> stored =
            DataStorage::Instance().dict_world_global_info.Get(GuildBattleRules::kStageRecord)) {
      world_global = stored;
    }
    if (!world_global) return;
    switch (world_global->value) {
      case GuildBattleRules::kOff:
      case GuildBattleRules::kReady:
        onUpdateState_ShowOrHide(Txt_ResultCoolDownTitle, false);
        break;
      case GuildBattleRules::kRunning:
        onUpdateState_ShowOrHide(Txt_ResultCoolDownTitle, true);
        shownSeconds_ = -1;  // Another stage's text may stand there now.
        // Draws the time at once instead of leaving the older text until the next OnUpdate.
        UpdateCoolDownTime();
        break;
      case GuildBattleRules::kResult:
        onUpdateState_ShowOrHide(Txt_ResultCoolDownTitle, true);
        onUpdateTxt(Txt_ResultCoolDown, kCounting);
        break;
      case GuildBattleRules::kAward:
        onUpdateState_ShowOrHide(Txt_ResultCoolDownTitle, true);
        onUpdateTxt(Txt_ResultCoolDown, kAwarding);
        break;
      default:
        break;
    }
  }

  // Reads the record from storage on each call, so a new end time counts from the next update.
  // Outside the running stage it returns early, which keeps it from overwriting the counting and
  // awarding texts.
  void UpdateCoolDownTime() {
    const Ref<world_global_info> stage =
        DataStorage::Instance().dict_world_global_info.Get(GuildBattleRules::kStageRecord);
    if (!stage || stage->value != GuildBattleRules::kRunning) return;
    const DateTime end = DateTime::Parse(stage->expire_time);
    const DateTime now = TimeManager::Now();
    // Fractions are dropped and a past end gives 0: with 2.6 seconds left this is 2, and it never
    // turns negative.
    const int seconds = end > now ? static_cast<int>((end - now).TotalSeconds()) : 0;
    // OnUpdate calls far more often than the number changes, so the text is formatted and sent
    // only when the whole second differs.
    if (seconds == shownSeconds_) return;
    shownSeconds_ = seconds;
    onUpdateTxt(Txt_ResultCoolDown, UIFeatureCommon::GetTimeChString(seconds, true));
  }

  void OnUpdate() override { UpdateCoolDownTime(); }

  static void ShowRule() {
    TD::val.Set(kRuleKey, 1);
    UIHub::LoadUI(UIPanelType::Rule);
  }

  // Undoes the two registrations of OnStart, with the same keys, slots and last argument.
  void OnEnd() override {
    UIFeatureNew::Instance().Remove(log_newKey, insID, Img_LogNew, false);
    UIFeatureNew::Instance().Remove(award_key, insID, Img_AwardKey, false);
  }

  Ref<world_global_info> world_global;
  std::string log_newKey = "131";
  std::string award_key = "133";

 private:
  // The seconds last drawn. A countdown is never below 0, so -1 matches none and forces the next
  // call to write its text, even for 0.
  int shownSeconds_ = -1;
};

class UIBinderItemshendian final : public ItemBinder<Ref<guild_battle_reward_config>> {
 public:
  enum Slot {
    Img_Icon = 1,
    Txt_Name = 2,
    Img_ItemFrame = 3,
    Img_ItemIcon = 4,
    Img_ItemIconOverlay = 5,
    Txt_ItemName = 6,
    Txt_Special = 7,
    Img_foucs = 8,
  };
  enum Event { Enter_Itemshendian = 1 };

  // The config is stored even when it is null, so that UpdateFocus and Enter see the current state
  // and not an earlier temple.
  void Refresh() override {
    onUpdateTxt(Txt_Special, Messages::kFirstPrize);
    config = data;
    if (!config) return;
    onUpdateImg(Img_Icon, config->icon);
    onUpdateTxt(Txt_Name, config->name);
    ShowTempleHeadline(*this, *config, Img_ItemFrame, Img_ItemIcon, Img_ItemIconOverlay, Txt_ItemName);
    UpdateFocus();
  }

  // Runs from Refresh and also alone on the focus event, when only the target has changed. The
  // mark is hidden if the guild has no record or the cell has no temple; without character data
  // the guild id is taken as 0.
  void UpdateFocus() {
    const DataStorage& store = DataStorage::Instance();
    const int guild = store.my_character_info ? store.my_character_info->guild_id : 0;
    const Ref<guild_battle_guild_info> mine = store.dict_guild_battle_guild_info.Get(guild);
    onUpdateState_ShowOrHide(Img_foucs, mine && config && mine->target == config->id);
  }

  // Only the ready stage is refused, with a tip; in any other stage the battle view opens.
  void Enter() {
    if (!config) return;
    if (UIFeatureGuild::GuildBattleStage() == GuildBattleRules::kReady) {
      UIHudText_ValsChangeTip::Instance().Show(DataParserHelper::getMessage(kNotOpenYet));
      return;
    }
    // Stored before the view is loaded, since the view takes the temple to show from this key.
    TD::val.Set(kTempleKey, config->id);
    UIHub::LoadUI(UIPanelType::GvgBattleMain);
  }

  Ref<guild_battle_reward_config> config;
};

}  // namespace

void RegisterGuildBattleMain(UIHandler& handlers) {
  using Main = UIBinderGuildFn_GvgMain;
  // The info callback doubles as the listener for the global records, so a stage change reaches an
  // open panel without another request.
  handlers.Panel<Main>(UIPanelType::GuildFn_GvgMain)
      .On(Main::Evt_Rank, [] { UIHub::LoadUI(UIPanelType::GvgRankMain); })
      .On(Main::Evt_Shop, [] { UIHub::LoadUI(UIPanelType::GuildBattleShop); })
      .On(Main::Evt_Log, [] { UIHub::LoadUI(UIPanelType::zhanbao); })
      .On(Main::Evt_Award, [] { UIHub::LoadUI(UIPanelType::jiangli); })
      .On(Main::Evt_Rule, &Main::ShowRule)
      .OnClose(Main::Evt_Close)
      .Listen(Events::StorageDictWorldGlobalInfo, &Main::GuildBattleGetInfoCallBack);
  using Temple = UIBinderItemshendian;
  // The focus event lets each cell redo its own mark, so a new target moves it without the list
  // being rebuilt.
  handlers.Panel<Temple>(UIPanelType::Itemshendian)
      .On(Temple::Enter_Itemshendian, &Temple::Enter)
      .Listen(Events::UpdateFocuseStatus, &Temple::UpdateFocus);
}

}  // namespace tavu
