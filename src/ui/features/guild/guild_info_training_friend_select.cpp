// GuildInfo_TrainingFriendSelect, the choice of a training partner among the members of level 30, friends first, with
// its cell GuildInfo_ItemTrainingFriendSelect; confirming starts the training.
#include <string>
#include <vector>

#include "data/conditions/data_parser_helper.h"
#include "data/conditions/message_ids.h"
#include "data/data_storage.h"
#include "data/temp_data.h"
#include "engine/core/text.h"
#include "game/player/items/item_manager.h"
#include "game/rules/common/costs.h"
#include "game/rules/common/lookups.h"
#include "game/rules/guild/guild_train_rules.h"
#include "game/rules/social/friend_rules.h"
#include "protocol/requests.h"
#include "ui/events.h"
#include "ui/features/common/helpers/ui_feature_common.h"
#include "ui/features/guild/guild_keys.h"
#include "ui/framework/panel.h"
#include "ui/modules/hud/vals_change_tip.h"

namespace tavu {
namespace {

// Lets the player pick a training partner and sends the start of the training. Opening the panel
// clears the old partner and asks for the friends; the reply fills the list, one cell to a row.
// Cells and panel meet in TD::val: a ticked cell writes its member's id under kTrainingPartnerKey,
// and Confirm reads it from there together with the kind of training. A successful start swaps
// this panel and the training ground for the running training.
enum Slot { Lst_TrainingFriendSelectList = 1, Btn_Confirm = 2, Btn_Cancel = 3, Txt_Desc = 4, Txt_Title = 5 };
enum Event {
  Close_GuildInfo_TrainingFriendSelect = 1,
  Confirm_GuildInfo_TrainingFriendSelect = 2,
  Cancel_GuildInfo_TrainingFriendSelect = 3
};

using Messages::kConfirm;
constexpr MessageId kDesc{4937};
constexpr MessageId kTitle{13069};
constexpr MessageId kChooseFirst{4385};

class UIBinderGuildInfo_TrainingFriendSelect final : public ClosableBinder {
 public:
  void OnStart() override {
    UIHub::DimOnceOverWindowUnder(insID);
    onUpdateTxt(Txt_Title, kTitle);
    onUpdateName(Btn_Cancel, Messages::kBack);
    onUpdateName(Btn_Confirm, kConfirm);
    onUpdateTxt(Txt_Desc, kDesc);
    // A partner chosen on an earlier visit would be sent without being shown.
    TD::val.Remove(kTrainingPartnerKey);
    // Kept before the friends are asked for, because Init passes this character's id on when the
    // reply comes.
    mychara = DataStorage::Instance().my_character_info;
    Protocol_utility::FriendGetMyFriends();
  }

  // Runs on the reply to the request of OnStart. The friends go in as bare ids beside the player's
  // own id, which is 0 while mychara is null.
  void Init() {
    std::vector<int> friends;
    for (const Ref<character_info>& info : UIFeatureFriend::GetMyFriendCharaInfoLst()) friends.push_back(info->id);
    trainlist = UIFeatureGuild::GetTrainingPartners(friends, mychara ? mychara->id : 0);
    if (trainlist.empty()) {
      // An empty list gets one made-up row with character id 0. Ticking it stores 0 as the
      // partner, and since Confirm asks whether the key exists and not for its value, the request
      // can go out without a real partner.
      const Ref<guild_member_info> nobody = MakeRef<guild_member_info>();
      nobody->character_id = 0;
      nobody->name = DataParserHelper::getMessage(Messages::kNoPartner);
      nobody->raw_level = UIFeatureGuild::kTrainingLevel;
      if (const Ref<item_config> icon = PrototypeStorage::Instance().dict_item_config.Get(kPlaceholderIcon)) {
        nobody->avatar = icon->icon;
      }
      trainlist.push_back(nobody);
    }
    onUpdateLst(Lst_TrainingFriendSelectList, trainlist);
  }

  // Needs both a kind and a partner in TD::val; with either missing a tip shows and nothing is
  // sent. The panel stays open after sending and closes in StartTraining, so a failed start leaves
  // the choice on screen.
  void Confirm() {
    if (!TD::val.Contains(kTrainingKindKey) || !TD::val.Contains(kTrainingPartnerKey)) {
      UIHudText_ValsChangeTip::Instance().Show(DataParserHelper::getMessage(kChooseFirst), 640, 3000);
      return;
    }
    Protocol_guild::GuildTrainStart(TD::val.Get<int>(kTrainingKindKey), TD::val.Get<int>(kTrainingPartnerKey));
  }

  std::vector<Ref<guild_member_info>> trainlist;
  Ref<character_info> mychara;
};

enum CellSlot { Img_Avatar = 1, Img_Vip = 2, Txt_Level = 3, Txt_Name = 4, Img_Reborn = 5, Tgl_Select = 6 };
enum CellEvent { Toggle_GuildInfo_ItemTrainingFriendSelect = 1 };

using Messages::kLevel;

class UIBinderGuildInfo_ItemTrainingFriendSelect final : public ItemBinder<Ref<guild_member_info>> {
 public:
  void Refresh() override {
    // A cell that gets another row would keep its former tick. This overload leaves the stored
    // partner alone.
    Toggle(false);
    if (!data) return;
    onUpdateImg(Img_Avatar, data->avatar);
    // Hidden first and shown again for is_vip above 0, so that the badge of an earlier row does
    // not stay.
    onUpdateState_ShowOrHide(Img_Vip, false);
    if (data->is_vip > 0) {
      onUpdateImg(Img_Vip, UIFeatureCommon::getVipImgByVipLv(data->is_vip));
      onUpdateState_ShowOrHide(Img_Vip, true);
    }
    onUpdateTxt(Txt_Level, DataParserHelper::getMessage(kLevel) + ToText(data->raw_level));
    onUpdateTxt(Txt_Name, data->name);
    onUpdateImg(Img_Reborn, UIFeatureCommon::GetReBornIcon(data->reborn));
  }

  /// One partner at a time, and the key names them.
  void Toggle() {
    // With A ticked, a tap on B overwrites A's id with B's, and RefreshOtherToggle then unticks A.
    // A second tap on B removes the key, and Confirm asks for a choice again.
    _isSelect = !_isSelect;
    if (_isSelect && data) {
      TD::val.Set(kTrainingPartnerKey, data->character_id);
    } else {
      TD::val.Remove(kTrainingPartnerKey);
    }
    onUpdateToggle(Tgl_Select, _isSelect);
    RefreshOtherToggle();
  }

  // Changes the flag and the look and leaves kTrainingPartnerKey as it is. Unticking the other
  // cells relies on this: removing the key here would wipe the id that the tapped cell has just
  // stored.
  void Toggle(bool isSelect) {
    _isSelect = isSelect;
    onUpdateToggle(Tgl_Select, isSelect);
  }

  void RefreshOtherToggle() const {
    for (const auto& cell : UIHub::GetBinders<UIBinderGuildInfo_ItemTrainingFriendSelect>(
             UIPanelType::GuildInfo_ItemTrainingFriendSelect)) {
      if (cell && cell->insID != insID) cell->Toggle(false);
    }
  }

  bool _isSelect = false;
};

/// A training started: the choice and the training ground give way to the running training.
void StartTraining() {
  // In simulate mode the panels stay as they are.
  if (UIFeatureCommon::SimulateMode) return;
  UIHub::CloseUI(UIPanelType::GuildInfo_TrainingFriendSelect);
  UIHub::CloseUI(UIPanelType::GuildFn_TrainingMain);
  UIHub::LoadUI(UIPanelType::GuildInfo_Training);
}

}  // namespace

void RegisterGuildTrainingFriendSelect(UIHandler& handlers) {
  using Main = UIBinderGuildInfo_TrainingFriendSelect;
  handlers.Panel<Main>(UIPanelType::GuildInfo_TrainingFriendSelect)
      .OnClose(Close_GuildInfo_TrainingFriendSelect)
      .OnClose(Cancel_GuildInfo_TrainingFriendSelect)
      .On(Confirm_GuildInfo_TrainingFriendSelect, &Main::Confirm)
      .OnSuccess(Events::ServerFriendGetMyFriends, &Main::Init)
      .OnSuccess(Events::ServerGuildTrainStart, StartTraining);
  using Cell = UIBinderGuildInfo_ItemTrainingFriendSelect;
  handlers.Panel<Cell>(UIPanelType::GuildInfo_ItemTrainingFriendSelect)
      .On(Toggle_GuildInfo_ItemTrainingFriendSelect, [](Cell& cell) { cell.Toggle(); });
}

}  // namespace tavu
