// GuildStageWish, the raid's wish: a member spends a Wishing Slip to bless every member's raid fights for a while; the
// panel shows the bonus, the slips held, who made the running wish and the time left.
#include <string>

#include "data/conditions/data_get_helper.h"
#include "data/conditions/data_parser_helper.h"
#include "data/conditions/message_ids.h"
#include "data/data_storage.h"
#include "data/prototype_storage.h"
#include "engine/core/math.h"
#include "engine/core/text.h"
#include "game/actors/audio/audio_manager.h"
#include "game/rules/common/time_text.h"
#include "net/protocol_manager.h"
#include "protocol/requests.h"
#include "shell/time_manager.h"
#include "ui/events.h"
#include "ui/features/common/helpers/guild_resources.h"
#include "ui/features/guild/guild_raid.h"
#include "ui/framework/panel.h"
#include "ui/modules/hud/vals_change_tip.h"

namespace tavu {
namespace {

enum Slot {
  Txt_Wish_Desc = 1,
  Txt_Wish_State = 2,
  Txt_Wish_Effect = 3,
  Btn_Wish = 4,
  Txt_Wish_Tickets = 5,
  Btn_Wish_Tickets_Add = 6,
  Txt_Wish_Tips = 7,
  Fx_Wishing = 8,
  Fx_DoWish = 9,
  Txt_Title = 10,
};
enum Event { Wish_GuildDailyStageTask = 1, Add_GuildStageWish = 2, Close_GuildStageWish = 3 };

constexpr MessageId kTitle{13053};
constexpr MessageId kMakeWish{3068};
constexpr MessageId kTips{3070};
constexpr MessageId kEffect{3067};
constexpr MessageId kSlips{3069};
constexpr MessageId kEndsIn{3066};
constexpr MessageId kNoWish{3065};
constexpr MessageId kNoSlip{3071};
constexpr MessageId kWished{3072};
constexpr std::string_view kWishSound = "event:/ui/ui_sound_2017_09_25/UI_7_gh_ghfb_xy";

std::string Message(MessageId id) { return DataParserHelper::getMessage(id); }
void Tip(MessageId id) { UIHudText_ValsChangeTip::Instance().Show(Message(id), 640, 3000); }

// The slip's item id, which also serves as the condition that counts the slips held and as the
// item to look up in the shop. It is 0 without guild settings.
int Ticket() {
  const Ref<guild_setting>& settings = PrototypeStorage::Instance().s_guild_setting;
  return settings ? settings->guild_stage_wish_ticket : 0;
}

// OnUpdate recomputes the running wish from the store, so `remaining_time` and the state text
// follow the store's rows without a separate timer. The slip count is refreshed apart from that,
// on opening, on a purchase and on use of an item.
class UIBinderGuildStageWish final : public ClosableBinder {
 public:
  void OnStart() override {
    // A little shorter and narrower, it left the raid's buttons and rims showing round it.
    if (const Handle<UIHolder> holder = UIHub::GetHolder(insID))
      UIHub::CoverWindowUnder(*holder, UIHub::DimUnder::Once);
    onUpdateTxt(Txt_Title, kTitle);
    const Ref<guild_setting>& settings = PrototypeStorage::Instance().s_guild_setting;
    // Cut to a whole number, so 15.9 would show as 15. It has to be set before OnUpdate runs,
    // which writes it into the wish's line.
    effect = settings ? TruncateToInt(settings->guild_stage_wish_effect) : 0;
    onUpdateTxt(Txt_Wish_Desc, Messages::kWishingSlipUse);
    onUpdateName(Btn_Wish, kMakeWish);
    onUpdateTxt(Txt_Wish_Tips, kTips);
    onUpdateTxt(Txt_Wish_Effect, Replace(Message(kEffect), "%num%", ToText(effect)));
    OnShopBuy();
    // Called by hand because the branch below needs `remaining_time`, which starts out false.
    OnUpdate();
    if (remaining_time) {
      ReplayWishing();
    } else {
      // OnUpdate returns early on an empty list without touching the text, so the "no wish" line
      // has to be written here. OnUseItem does the same for that reason.
      onUpdateTxt(Txt_Wish_State, kNoWish);
    }
  }

  /// Names the first running wish in store order and counts down to the end of the last.
  void OnUpdate() override {
    remaining_time = false;
    const auto& wishes = DataStorage::Instance().my_guild_stage_wish_info_arr;
    if (wishes.empty()) return;
    // The loop fills this line just while it is empty. Without the clearing, the name of a wish
    // that has ended would stay.
    curr_wish_str.clear();
    const DateTime now = TimeManager::Now();
    for (const Ref<guild_stage_wish_info>& wish : wishes) {
      // The result reads against the helper's name: a wish is skipped when isOutDate gives false,
      // so true counts as still running here.
      if (!UIFeatureCommon::isOutDate(now, TimeManager::ParseTime(wish->end_time))) continue;
      if (curr_wish_str.empty()) {
        const std::string line = Replace(Message(Messages::kWishRaidProgress), "%name%", wish->member_name);
        curr_wish_str = Replace(line, "%num%", ToText(effect)) + "\r\n" + Message(kEndsIn);
      }
      remaining_time = true;
      // Overwritten by each running wish. If Ann's ends at 10:00 and Bob's, later in the list, at
      // 11:00, the line names Ann and counts down to 11:00. The order of the list decides, not the
      // later time.
      final_end_time = wish->end_time;
    }
    if (remaining_time) {
      const TimeSpan left = UIFeatureCommon::GetLeftTime(TimeManager::ParseTime(final_end_time));
      // Days are folded into the hours: 1 day, 2 hours, 5 minutes and 9 seconds show as 26:05:09.
      const std::string clock =
          FormatText("{0:d2}:{1:d2}:{2:d2}", left.Days() * 24 + left.Hours(), left.Minutes(), left.Seconds());
      onUpdateTxt(Txt_Wish_State, Replace(curr_wish_str, "%time%", clock));
    } else {
      onUpdateTxt(Txt_Wish_State, kNoWish);
      onUpdateState_ShowOrHide(Fx_Wishing, false);
    }
  }

  // Counts the slips anew at the press, so one bought or used since the last refresh is taken into
  // account. The bonus and the countdown aren't changed here; they follow from the server's reply.
  void DoWish() {
    have_tickets = DataGetHelper::GetConditionValue(Ticket());
    AudioManager& audio = AudioManager::Instance();
    if (have_tickets < 1) {
      Tip(kNoSlip);
      audio.PlayUISESkipDefCheckSuccess(kWishSound, false);
      return;
    }
    // Hidden and shown again so that the effect restarts even if it is still visible from an
    // earlier wish.
    onUpdateState_ShowOrHide(Fx_DoWish, false);
    onUpdateState_ShowOrHide(Fx_DoWish, true);
    Protocol_character::UseItem(Ticket(), 1, "", 0);
    // This callback just replays the lasting effect. The tip, the countdown and the slip count are
    // handled by OnUseItem when the item's use is reported as a success.
    ProtocolManager::SetHttpCallback(this, &UIBinderGuildStageWish::UseItemCallBack);
    audio.PlayUISESkipDefCheckSuccess(kWishSound, true);
  }

  void UseItemCallBack() { ReplayWishing(); }

  void OnUseItem() {
    Tip(kWished);
    OnUpdate();
    if (!remaining_time) onUpdateTxt(Txt_Wish_State, kNoWish);
    OnShopBuy();
  }

  // Does no buying: it rereads the slip count and writes it, which is why the opening and a used
  // slip call it too.
  void OnShopBuy() {
    have_tickets = DataGetHelper::GetConditionValue(Ticket());
    onUpdateTxt(Txt_Wish_Tickets, Replace(Message(kSlips), "%num%", ToText(have_tickets)));
  }

  void ToResources() const { UIFeatureGuild::ShowGuildShopItemResources(Ticket()); }

  std::string curr_wish_str;
  // A flag and not a duration: true when the latest OnUpdate found a running wish.
  bool remaining_time = false;
  int effect = 0;
  // Kept as the store's text and parsed again on each update that shows a countdown.
  std::string final_end_time;
  int have_tickets = 0;

 private:
  // Switching off first restarts the effect when it is already on.
  void ReplayWishing() {
    onUpdateState_ShowOrHide(Fx_Wishing, false);
    onUpdateState_ShowOrHide(Fx_Wishing, true);
  }
};

}  // namespace

void RegisterGuildRaidWish(UIHandler& handlers) {
  using Wish = UIBinderGuildStageWish;
  handlers.Panel<Wish>(UIPanelType::GuildStageWish)
      .On(Wish_GuildDailyStageTask, &Wish::DoWish)
      .On(Add_GuildStageWish, &Wish::ToResources)
      .OnClose(Close_GuildStageWish)
      .OnSuccess(Events::ServerUseItem, &Wish::OnUseItem)
      .OnSuccess(Events::ServerGuildShopBuy, &Wish::OnShopBuy);
}

}  // namespace tavu
