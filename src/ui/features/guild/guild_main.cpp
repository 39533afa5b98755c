// GuildMain, a member's home in the guild: its card, its services and the way to its members and ranking.
#include <string>
#include <vector>

#include "data/conditions/data_parser_helper.h"
#include "data/conditions/message_ids.h"
#include "data/data_storage.h"
#include "data/temp_data.h"
#include "data/wire/system_unlock.h"
#include "engine/core/text.h"
#include "game/rules/guild/guild_rules.h"
#include "game/rules/guild/guild_train_rules.h"
#include "protocol/requests.h"
#include "ui/events.h"
#include "ui/features/common/helpers/jump_to.h"
#include "ui/features/common/root/markers.h"
#include "ui/features/guild/guild_keys.h"
#include "ui/framework/panel.h"
#include "ui/modules/hud/vals_change_tip.h"
#include "ui/widgets/ui_group.h"

namespace tavu {
namespace {

// Shows the guild's card and opens its services, the member list and the ranking. Opening the
// panel sets up the markers and locks of the buttons and asks for the members; that reply, like a
// change of the stored guild, draws the card. A tap on a service arrives as an index, which
// SelectFunc turns into a panel to open, reporting the service's tip as read where it has one. The
// tables kMarkers and kLocks tie markers and locks to their slots.
enum Slot {
  SonItem_Guild = 1,
  Group_Func = 2,
  Img_sendPetNew = 3,
  Img_GuildMemberNew = 4,
  Img_NotifyNew = 5,
  Unlock_Pray_Con = 6,
  Unlock_Pray_Desc = 7,
  Unlock_Copy_Con = 8,
  Unlock_Copy_Desc = 9,
  Unlock_Science_Con = 10,
  Unlock_Science_Desc = 11,
  Unlock_Pet_Con = 12,
  Unlock_Pet_Desc = 13,
  Unlock_Training_Con = 14,
  Unlock_Training_Desc = 15,
  Img_TraningNew = 16,
  Btn_Back = 17,
  Btn_GuildLeaguer = 18,
  Btn_GuildRank = 19,
  Unlock_GuildBatte_Con = 20,
  Unlock_GuildBatte_Desc = 21,
  Img_PrayNew = 22,
  Img_ScienceNew = 23,
  Img_CopyNew = 24,
  Txt_Title = 25,
  Img_GuildBatte_New = 26,
};
enum Event { Close_GuildMain = 1, Evt_GuildLeaguer = 2, Evt_GuildRank = 3, Evt_Func = 4 };

// The values are the positions of the buttons in Group_Func, and kFuncNames lists the captions in
// the same order. Index 3 is Raid with caption 4859; a service put in the middle has to go into
// both at the same place.
enum class Func { Pray, Training, Science, Raid, Shop, PetDonation, Battle };

constexpr MessageId kMembers{4940};
constexpr MessageId kRanking{4939};
constexpr int kFuncNames[] = {4856, 4857, 4858, 4859, 4860, 4861, 3045};

constexpr int kJoinTip = 25, kNoticeTip = 23, kPrayTip = 57, kTrainTip = 67, kStageTip = 65, kDonateTip = 66;

struct Marker {
  const char* key;
  int slot;
};
// OnStart adds and OnEnd removes by looping over this same table, so a new entry is taken off
// again without further code.
constexpr Marker kMarkers[] = {
    {"1031", Img_GuildMemberNew}, {"23", Img_NotifyNew},    {"1033", Img_sendPetNew}, {"1042", Img_TraningNew},
    {"1044", Img_PrayNew},        {"1043", Img_ScienceNew}, {"1045", Img_CopyNew},    {"1061", Img_GuildBatte_New},
};

// One button's lock: the system it waits for and the two slots that show it.
struct Lock {
  int unlock;
  int con;
  int desc;
};
constexpr Lock kLocks[] = {
    {ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_GUILD_PRAY, Unlock_Pray_Con, Unlock_Pray_Desc},
    {ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_GUILD_STAGE, Unlock_Copy_Con, Unlock_Copy_Desc},
    {ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_GUILD_TECH, Unlock_Science_Con, Unlock_Science_Desc},
    {ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_GUILD_DONATE, Unlock_Pet_Con, Unlock_Pet_Desc},
    {ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_GUILD_TRAIN, Unlock_Training_Con, Unlock_Training_Desc},
    {ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_GUILD_BATTLE, Unlock_GuildBatte_Con, Unlock_GuildBatte_Desc},
};

// Sends nothing while the tip's value is 0, which spares a request on each further tap.
void ReadTip(int type) {
  if (UIFeatureTips::getTipsValue(ToText(type)) > 0) Protocol_character::TipsRead(type, "");
}

class UIBinderGuildMain final : public ClosableBinder {
 public:
  void OnStart() override {
    onUpdateTxt(Txt_Title, Messages::kGuild);
    std::vector<std::string> names;
    for (const int id : kFuncNames) names.push_back(DataParserHelper::getMessage(id));
    onUpdateGroupNames(Group_Func, names);
    onUpdateName(Btn_Back, Messages::kBack);
    onUpdateName(Btn_GuildLeaguer, kMembers);
    onUpdateName(Btn_GuildRank, kRanking);
    // The join tip counts as read on opening, while the notice tip waits for OnEnd.
    ReadTip(kJoinTip);
    for (const Marker& marker : kMarkers) UIFeatureNew::Instance().Add(marker.key, insID, marker.slot, false);
    for (const Lock& lock : kLocks) UIFeatureUnlock::AddBesideName(lock.unlock, insID, lock.con, lock.desc);
    Protocol_guild::GuildMemberGetList();
    Protocol_guild::GuildGetList(static_cast<int>(UIEnum_GuildListType::Top));
  }

  void OnEnd() override {
    for (const Marker& marker : kMarkers) UIFeatureNew::Instance().Remove(marker.key, insID, marker.slot, false);
    ReadTip(kNoticeTip);
  }

  // While no guild is stored the card stays as it is. The guild is also left under
  // kLeaderNoticeKey, from which the notice editor takes its first text.
  void UpdateGuildInfo() {
    const Ref<guild_info>& mine = DataStorage::Instance().my_guild_info;
    if (!mine) return;
    TD::obj.Set(kLeaderNoticeKey, mine);
    onUpdateSonItem(SonItem_Guild, mine);
  }

  // The chosen look is cleared before the switch, so this also happens when training is refused.
  // An index outside 0 to 6 matches no case and opens nothing.
  void SelectFunc(int index) {
    ShowNoneChosen();
    using Panel = UIPanelType;
    switch (static_cast<Func>(index)) {
      case Func::Pray:
        ReadTip(kPrayTip);
        return Open(Panel::GuildFn_PrayMain);
      case Func::Training:
        // A character of exactly kTrainingLevel gets in. The check stands before ReadTip, so a
        // refused tap leaves the tip unread.
        if (DataStorage::Instance().my_character_info->level < UIFeatureGuild::kTrainingLevel) {
          UIHudText_ValsChangeTip::Instance().Show(Replace(DataParserHelper::getMessage(Messages::kAvailableFromLevel),
                                                           "%num%", ToText(UIFeatureGuild::kTrainingLevel)));
          return;
        }
        ReadTip(kTrainTip);
        // A training already under way leads to its own panel; the training ground opens while the
        // array is empty.
        return Open(DataStorage::Instance().my_guild_train_info_arr.empty() ? Panel::GuildFn_TrainingMain
                                                                            : Panel::GuildInfo_Training);
      // Like Shop and Battle, this service has no tip to report.
      case Func::Science:
        return Open(Panel::GuildFn_ScienceMain);
      case Func::Raid:
        ReadTip(kStageTip);
        return Open(Panel::GuildFn_CopyMain);
      case Func::Shop:
        return Open(Panel::GuildFn_ShopMain);
      case Func::PetDonation:
        ReadTip(kDonateTip);
        return Open(Panel::GuildFn_PetMain);
      case Func::Battle:
        return Open(Panel::GuildFn_GvgMain);
    }
  }

 private:
  /// The services are buttons that open windows, not pages of this one: the tapped one keeps no chosen look, so that
  /// back on the menu no service reads as the one in force.
  void ShowNoneChosen() const {
    // Without the object or its group the method ends, and a child without a UIActionBase is
    // passed over.
    const Handle<SceneObject> row = GetObj(Group_Func);
    const Handle<UIGroup> services = row ? row->GetComponent<UIGroup>() : nullptr;
    if (!services) return;
    for (const Handle<SceneObject>& service : services->actionObjList) {
      if (const auto button = service ? service->GetComponent<UIActionBase>() : nullptr) button->SetSelectState(false);
    }
  }

  /// The services that are not here yet say so.
  static void Open(UIPanelType type) { UIFeatureCommon::OpenFeature(type); }
};

}  // namespace

// Members and ranking open by LoadUI, the services through OpenFeature. UpdateGuildInfo hangs on
// two events and may run twice for one change; the second run sets the same guild again, so the
// order of the two does not matter.
void RegisterGuildMain(UIHandler& handlers) {
  handlers.Panel<UIBinderGuildMain>(UIPanelType::GuildMain)
      .OnClose(Close_GuildMain)
      .On(Evt_GuildLeaguer, [] { UIHub::LoadUI(UIPanelType::GuildInfo_MemberMain); })
      .On(Evt_GuildRank, [] { UIHub::LoadUI(UIPanelType::GuildInfo_RankMain); })
      .On(Evt_Func, &UIBinderGuildMain::SelectFunc)
      .OnSuccess(Events::ServerGuildMemberGetList, &UIBinderGuildMain::UpdateGuildInfo)
      .Listen(Events::StorageMyGuildInfo, &UIBinderGuildMain::UpdateGuildInfo);
}

}  // namespace tavu
