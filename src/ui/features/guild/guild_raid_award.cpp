// GuildInfo_CopyAward, what a raid fight or sweep brought: the progress, the damage, the science bonus, the guild's
// currencies and the items, with the item cell GuildInfo_ItemCopyAward.
#include <string>
#include <vector>

#include "data/conditions/data_parser_helper.h"
#include "data/conditions/enum_condition_helper.h"
#include "data/conditions/message_ids.h"
#include "data/prototype_storage.h"
#include "engine/core/text.h"
#include "game/modes/battle_manager.h"
#include "game/player/items/inventory.h"
#include "game/player/items/item.h"
#include "game/rules/guild/guild_rules.h"
#include "ui/events.h"
#include "ui/features/common/helpers/awards.h"
#include "ui/features/common/helpers/jump_to.h"
#include "ui/features/guild/guild_raid.h"
#include "ui/framework/panel.h"

namespace tavu {
namespace {

// Fills the window that follows a raid fight or sweep from two things left in `TD`: the inventory
// of awards and, when there is one, a vector of result numbers. `OnStart` writes the currencies
// into both layouts, `Con1` and `Con2`, since the result is looked at only afterwards;
// `ShowResult` then picks `Con1`, adds stage, progress, damage and science bonus, and chooses the
// buttons by kind. The items go to a list whose cells are bound by the second class.
enum Slot {
  Con1 = 1,
  Txt_Title = 2,
  Txt_Progress = 3,
  Txt_FightingDamage = 4,
  Txt_FAward3 = 5,
  Txt_FAward4 = 6,
  Txt_FAward1 = 7,
  Txt_FAward2 = 8,
  Con2 = 9,
  Txt_Title2 = 10,
  Txt_AllAward3 = 11,
  Txt_AllAward4 = 12,
  Txt_AllAward1 = 13,
  Txt_AllAward2 = 14,
  Img_AllAward1 = 15,
  Img_FAward1 = 17,
  Txt_GetAward = 21,
  Txt_Tech = 22,
  Challenge_All = 23,
  Farm_All = 24,
  Txt_Confirm_All_c = 25,
  Txt_GotoGuildSage_All_c = 26,
  Txt_Confirm_All_f = 27,
  Challenge = 28,
  Farm = 29,
  Txt_GotoGuildSage_c = 30,
  Txt_Confirm_c = 31,
  Txt_Confirm_f = 32,
  Lst_Award = 33,
  Txt_stage = 34,
};
enum Event {
  Close_GGuildInfo_CopyAward = 1,
  Close2_GGuildInfo_CopyAward = 2,
  Close4_GGuildInfo_CopyAward = 3,
  GotoGuildStage_GGuildInfo_CopyAward = 4,
  Close3_GGuildInfo_CopyAward = 5,
  GotoGuildStage2_GGuildInfo_CopyAward = 6,
};

/// The guild's currencies (`ENUM_INCOME`).
enum RaidKind { kFight = 0, kSweep = 1 };

constexpr MessageId kTitle{13056};
constexpr MessageId kReceived{4917};
using Messages::kBack;
using Messages::kConfirm;
constexpr MessageId kToRaid{4040};
constexpr MessageId kActivity{3008};
constexpr MessageId kProgress{3011};
constexpr MessageId kProgressValue{3048};
constexpr MessageId kDamage{3012};
constexpr MessageId kDamageValue{3010};
constexpr MessageId kScienceBonus{3049};
constexpr MessageId kStage{3050};
using Messages::kTimes;

std::string Message(MessageId id) { return DataParserHelper::getMessage(id); }
std::string WithNumber(MessageId id, const std::string& num) { return Replace(Message(id), "%num%", num); }

class UIBinderGuildInfo_CopyAward final : public ClosableBinder {
 public:
  void OnStart() override {
    UIHub::DimOnceOverWindowUnder(insID);
    onUpdateTxt(Txt_Title, kTitle);
    onUpdateTxt(Txt_Title2, Messages::kRewardItems);
    onUpdateTxt(Txt_GetAward, kReceived);
    // The confirm and return buttons exist once for each layout and kind, so all of them get their
    // words before it is known which will show.
    for (const int slot : {Txt_Confirm_All_c, Txt_Confirm_All_f, Txt_Confirm_c, Txt_Confirm_f}) {
      onUpdateTxt(slot, kConfirm);
    }
    for (const int slot : {Txt_GotoGuildSage_All_c, Txt_GotoGuildSage_c}) {
      onUpdateTxt(slot, Message(kBack) + Message(kToRaid));
    }
    onUpdateState_ShowOrHide(Txt_AllAward2, false);
    onUpdateState_ShowOrHide(Txt_FAward2, false);
    Bag = TD::obj.Take<Inventory>(kGuildStageAwardKey);
    // Without a bag the window keeps just the fixed words set above: no list is filled and the
    // result is not looked at.
    if (!Bag) return;
    for (const Ref<Item>& item : Bag->Items()) {
      const std::string amount = ToText(item->Stack);
      // Each currency has one line per layout, so a later item with the same id would write over
      // the earlier amount rather than add to it.
      if (item->Id == ENUM_CONDITION_GUILD_CONTRIBUTE_MONEY) {
        onUpdateTxt(Txt_FAward3, WithNumber(Messages::kContributionGained, amount));
        onUpdateTxt(Txt_AllAward3, WithNumber(Messages::kContributionGained, amount));
      } else if (item->Id == ENUM_CONDITION_GUILD_ACTIVITY_MINE_DAILY) {
        onUpdateTxt(Txt_FAward4, WithNumber(kActivity, amount));
        onUpdateTxt(Txt_AllAward4, WithNumber(kActivity, amount));
      } else if (item->Id == ENUM_CONDITION_GOLD) {
        onUpdateTxt(Txt_FAward1, WithNumber(Messages::kTimesAmount, amount));
        onUpdateTxt(Txt_AllAward1, WithNumber(Messages::kTimesAmount, amount));
        onUpdateImg(Img_FAward1, item->IconName);
        onUpdateImg(Img_AllAward1, item->IconName);
      }
    }
    // With no result stored, neither container is switched and the buttons stay as they were.
    if (TD::obj.Contains(kRaidResultKey)) ShowResult(TD::obj.Value<std::vector<int>>(kRaidResultKey));
    std::vector<Ref<Item>> listed;
    for (const Ref<Item>& item : Bag->Items()) {
      // This is not the daily activity id matched above. Contribution, daily activity and gold
      // therefore appear both in their own lines and in the list, and only this id is left out.
      if (item->Id != ENUM_CONDITION_GUILD_ACTIVITY_MINE) listed.push_back(item);
    }
    onUpdateLst(Lst_Award, listed);
  }

  void OnGotoGulidStage() {
    // The jump goes through the `Guild_Copy` entry, which checks the unlock and the membership
    // again and asks for the member list before the raid's main panel opens.
    OnBtnClose();
    UIFeatureCommon::JumpTo(UIEnum_JumpType::Guild_Copy, 0, true);
  }

  Ref<Inventory> Bag;

 private:
  void ShowResult(const std::vector<int>& result) {
    // The numbers are, in order, the stage id, the damage, the kind (0 for a fight, 1 for a sweep)
    // and the progress in hundredths. A shorter vector changes nothing in the window.
    if (result.size() < 4) return;
    if (const Ref<stage_config> stage = PrototypeStorage::Instance().dict_stage_config.Get(result[0])) {
      onUpdateTxt(Txt_stage, Replace(Message(kStage), "%name%", stage->name));
    }
    onUpdateState_ShowOrHide(Con1, true);
    onUpdateState_ShowOrHide(Con2, false);
    // Converted before dividing, so the fraction survives: 1234 becomes 12.34, where integer
    // division would give 12.
    const float progress = static_cast<float>(result[3]) / 100;
    onUpdateTxt(Txt_Progress, Message(kProgress) + WithNumber(kProgressValue, ToText(progress)));
    onUpdateTxt(Txt_FightingDamage, Message(kDamage) + WithNumber(kDamageValue, ToText(result[1])));
    const int tech = UIFeatureGuild::GetMyGuildTech(GUILD_TECH_STAGE_PROGRESS);
    const float share = static_cast<float>(tech) / 100;
    // The tech value is a percentage of the progress: 15 on a progress of 12 gives 12 * 0.15 =
    // 1.8. Below 1 the line is written empty, so that no earlier text stays in it.
    onUpdateTxt(Txt_Tech, tech >= 1 ? WithNumber(kScienceBonus, ToText(progress * share)) : std::string());
    if (result[2] == kSweep) {
      ShowButtons(false);
    } else if (result[2] == kFight) {
      ShowButtons(true);
      // Only a fight announces its end; a sweep just changes the buttons. Any other kind does
      // neither.
      UINotifyMgr::Broadcast(Events::GuildStageChallengeEnd, 0);
    }
  }

  // The two groups are set to opposite states, so the buttons of one kind never show beside those
  // of the other.
  void ShowButtons(bool afterFight) {
    onUpdateState_ShowOrHide(Challenge_All, afterFight);
    onUpdateState_ShowOrHide(Challenge, afterFight);
    onUpdateState_ShowOrHide(Farm_All, !afterFight);
    onUpdateState_ShowOrHide(Farm, !afterFight);
  }
};

enum CellSlot { Img_Icon = 1, Txt_Name = 2, Txt_Number = 3 };

class UIBinderGuildInfo_ItemCopyAward final : public ItemBinder<Ref<Item>> {
 public:
  // A cell without an item is left as it is.
  void Refresh() override {
    if (!data) return;
    onUpdateImg(Img_Icon, data->IconName);
    onUpdateTxt(Txt_Name, data->Name);
    onUpdateTxt(Txt_Number, Message(kTimes) + ToText(data->Stack));
  }
};

}  // namespace

void RegisterGuildRaidAward(UIHandler& handlers) {
  using Award = UIBinderGuildInfo_CopyAward;
  // Every button has its own event id, though there are only two outcomes: four ids close the
  // window, and two close it and go back to the raid.
  handlers.Panel<Award>(UIPanelType::GuildInfo_CopyAward)
      .OnClose(Close_GGuildInfo_CopyAward)
      .OnClose(Close2_GGuildInfo_CopyAward)
      .OnClose(Close4_GGuildInfo_CopyAward)
      .On(GotoGuildStage_GGuildInfo_CopyAward, &Award::OnGotoGulidStage)
      .OnClose(Close3_GGuildInfo_CopyAward)
      .On(GotoGuildStage2_GGuildInfo_CopyAward, &Award::OnGotoGulidStage);
  handlers.Panel<UIBinderGuildInfo_ItemCopyAward>(UIPanelType::GuildInfo_ItemCopyAward);
}

}  // namespace tavu
