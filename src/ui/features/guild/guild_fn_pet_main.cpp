// GuildFn_PetMain, the members' requests for pet pieces and the day's donations left, with the request cell
// ItemGuildPetDonation, the choice of a piece GuildPetInfo_ApplySelect and its cell GuildPetInfo_ItemApplySelect,
// and GuildPetInfo_DonationDetail, who gave to the player's own request.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "data/conditions/data_parser_helper.h"
#include "data/conditions/enum_condition_helper.h"
#include "data/conditions/message_ids.h"
#include "data/data_storage.h"
#include "data/temp_data.h"
#include "engine/core/text.h"
#include "game/actors/audio/audio_manager.h"
#include "game/player/items/item.h"
#include "game/player/items/item_manager.h"
#include "game/rules/common/colors.h"
#include "game/rules/common/costs.h"
#include "game/rules/common/lookups.h"
#include "game/rules/common/time_text.h"
#include "game/rules/guild/guild_raid_rules.h"
#include "game/rules/guild/guild_rules.h"
#include "game/rules/pet/roster.h"
#include "net/protocol_manager.h"
#include "protocol/requests.h"
#include "shell/time_manager.h"
#include "ui/events.h"
#include "ui/features/common/root/markers.h"
#include "ui/features/guild/guild_keys.h"
#include "ui/framework/panel.h"
#include "ui/modules/hud/vals_change_tip.h"

namespace tavu {
namespace {

// Draws the guild's requests for pet pieces, sends donations and new requests to the server, and
// lists who gave to the player's own request. Opening the main panel asks for the request list,
// and each successful list, request or donation reply runs Init, which splits the stored rows into
// the player's own and the others' and hands them to the cells. Two values in shared temporary
// data link the panels: the ticked piece's id passes from a choice cell to the confirm button, and
// the player's own request passes from its cell to the detail panel.
constexpr std::string_view kChosenPieceKey = "PieceId_GuildPetApplySelect";
constexpr std::string_view kMyRequestKey = "ForMy_DonationDetail";
// Added to a piece's item id to reach the item whose name is shown for the pet: piece 123 looks up
// item 10123. Refresh falls back to the piece's own name when there is no such item.
constexpr int kPetItemOffset = 10000;
constexpr int kDonateSound = 900001;
constexpr const char* kDonationTip = "27";
constexpr int kDonationTipType = 27, kPetMainTipType = 54;

std::string Message(MessageId id) { return DataParserHelper::getMessage(id); }

// Reports a tip as read only while the stored value for its key is above zero, so closing a panel
// with nothing new sends no request.
void ReadTip(int type, const std::string& key) {
  if (UIFeatureTips::getTipsValue(key) > 0) Protocol_character::TipsRead(type, "");
}

// The result is null when no row has this id, so the caller must test it before use.
Ref<guild_donate_config> DonateConfig(int piece) {
  return PrototypeStorage::Instance().dict_guild_donate_config.Find(&guild_donate_config::id, piece);
}

// The request cell.

enum CellSlot {
  Txt_Pet_apply = 1,
  Txt_Pet_have = 2,
  SomItem_Pet = 3,
  Txt_Pet_name = 4,
  ProgressBar = 5,
  Txt_Percentage = 6,
  Txt_Reset_time = 7,
  Txt_Award_Name = 8,
  Txt_Money = 9,
  Txt_Redonation = 10,
  Btn_Donation = 11,
  Btn_Detail = 12,
  Txt_Donation = 13,
  Img_Complete = 14,
  Txt_Over = 15,
  Img_Award_bg = 16,
  Img_New = 17,
  Img_Award = 18,
  Txt_Pet_Receieve = 19,
  Txt_AwardTitle = 20,
  Txt_Award_Count = 21,
  Img_Redonation = 22,
  Con_New = 23,
  Fx_Donation = 24,
};
enum CellEvent { Detail_ItemGuildPetDonation = 1, Donation_ItemGuildPetDonation = 2 };

constexpr MessageId kHeld{212502};  // 4418 is the shop's.
constexpr MessageId kDetail{4925};
constexpr MessageId kReceived{4924};
constexpr MessageId kMyRequest{3034};
constexpr MessageId kAsks{3035};
constexpr MessageId kComplete{3036};
constexpr MessageId kExpired{212500};
constexpr MessageId kRewardName{3043};
constexpr MessageId kDonated{3029};
constexpr MessageId kGivenAll{3030};
constexpr MessageId kNoPieces{3031};
constexpr MessageId kRequestComplete{3032};
constexpr MessageId kEndsIn{3033};
constexpr MessageId kNoDonationLeft{3082};

/// One request: the player's own with its progress and time, or another member's with what a donation brings.
class UIBinderItemGuildPetDonation final : public ItemBinder<Ref<guild_request_info>> {
 public:
  // Fills the cell from data; without a request only the fixed captions are written. ShowPiece and
  // the assignment of my must come before OthersDonationDetail, because GetDonate needs the pieces
  // held and the player's id. ShowProgress hides the completion image, so it has to precede
  // MyDonationDetail, which may show it again.
  void Refresh() override {
    onUpdateName(Btn_Detail, kDetail);
    onUpdateTxt(Txt_Pet_Receieve, kReceived);
    onUpdateTxt(Txt_AwardTitle, Messages::kRewardsLabel);
    request = data;
    if (!request) return;
    donationKey = kDonationTip;
    UIFeatureNew::Instance().Add(donationKey, insID, Img_New, false);
    ShowPiece();
    // A refresh may bring another request, so the item already shown is given back before a new
    // one takes its place.
    if (item_) item_->Recycle();
    item_ = ItemManager::CreateItem(request->pet_piece_id);
    onUpdateSonItem(SomItem_Pet, item_);
    const Ref<item_config> pet =
        PrototypeStorage::Instance().dict_item_config.Get(request->pet_piece_id + kPetItemOffset);
    onUpdateTxt(Txt_Pet_name, pet ? pet->name : UIFeatureCommon::GetItemName(request->pet_piece_id));
    ShowProgress();
    my = DataStorage::Instance().my_character_info;
    if (my && request->character_id == my->id) {
      MyDonationDetail();
    } else {
      OthersDonationDetail();
    }
  }

  // Works out the countdown from the request's end time on each call, so no timer state is kept.
  // With 1 hour, 2 minutes and 3 seconds left the clock reads 01:02:03; once the time is over the
  // text is emptied.
  void OnUpdate() override {
    if (!request) return;
    if (UIFeatureGuild::CheckTargetIsOverTime(request->end_time)) {
      onUpdateTxt(Txt_Reset_time, "");
      return;
    }
    const TimeSpan left = UIFeatureCommon::GetLeftTime(DateTime::Parse(request->end_time));
    const std::string clock = FormatText("{0:d2}:{1:d2}:{2:d2}", left.Hours(), left.Minutes(), left.Seconds());
    onUpdateTxt(Txt_Reset_time, Message(kEndsIn) + Replace(Message(Messages::kNumber), "%num%", clock));
  }

  void OnEnd() override {
    // The key stays empty until a Refresh has had a request, so a cell that never showed one has
    // no marker to remove. The arguments match those given to Add in Refresh.
    if (!donationKey.empty()) UIFeatureNew::Instance().Remove(donationKey, insID, Img_New, false);
    if (item_) item_->Recycle();
    item_ = nullptr;
  }

  // Redraws another member's request after a successful donation reply. The store may hold a new
  // row for it by then, so the row is looked up again by id; when none matches, the cell keeps the
  // one it has. The player's own request is skipped, since this path ends in the look made for
  // donors.
  void UpdateOtherDonationDetail() {
    if (!request) return;
    for (const Ref<guild_request_info>& row : DataStorage::Instance().my_guild_request_info_arr) {
      if (row->id == request->id) request = row;
    }
    my = DataStorage::Instance().my_character_info;
    if (my && request->character_id == my->id) return;
    ShowPiece();
    ShowProgress();
    OthersDonationDetail();
  }

  // Sends a donation, or shows a tip and plays the refusing sound when the day's count is used up.
  // With 0 left of the daily count and 2 added by the guild's research the sum is 2 and the
  // request goes out. The pieces held, the limit per request and a full request are not tested
  // here; GetDonate hides the button in those cases.
  void Donation() {
    AudioManager& audio = AudioManager::Instance();
    if (!request) return;
    // The guild's research adds to the day's donations here as on the main panel and the server.
    const bool unlimited =
        UIFeatureSysCost::GetDailyLimitMaxTime(ENUM_CONDITION_DAILY_GUILD_DONATE) == UIFeatureSysCost::kUnlimited;
    const int left = UIFeatureSysCost::GetLeftCanUseTime(ENUM_CONDITION_DAILY_GUILD_DONATE) +
                     UIFeatureGuild::GetMyGuildTech(GUILD_TECH_DONATE_COUNT);
    // An unlimited count is reported as a marker and not as a number of uses, so it is tested
    // apart from the sum.
    if (!unlimited && left < 1) {
      UIHudText_ValsChangeTip::Instance().Show(Message(kNoDonationLeft), 640, 3000);
      audio.PlayUISESkipDefCheckSuccess(kDonateSound, false);
      return;
    }
    Protocol_guild::GuildDonateSend(request->id, 1);
    ProtocolManager::SetHttpCallback(this, &UIBinderItemGuildPetDonation::GuildDonateSendCallBack);
    audio.PlayUISESkipDefCheckSuccess(kDonateSound, true);
  }

  // Set by Donation for its own request, so the effect belongs to the cell that was pressed. The
  // new figures come separately, through UpdateOtherDonationDetail.
  void GuildDonateSendCallBack() { onPlayEfx(Fx_Donation); }

  // Opens the list of donors, which takes its request from TD::obj. MyDonationDetail puts it there
  // in the same call that shows the detail button, so the value is in place before the button can
  // be pressed.
  void ShowDetail() const {
    if (UIFeatureTips::getTipsValue(donationKey) > 0) Protocol_character::TipsRead(kDonationTipType, "");
    UIHub::LoadUI(UIPanelType::GuildPetInfo_DonationDetail);
  }

  Ref<guild_request_info> request;
  Ref<character_info> my;
  // Pieces of the requested kind that the player holds. ShowPiece keeps it from going below 0,
  // which lets GetDonate test for exactly 0.
  int myPiece = 0;
  Ref<guild_donate_config> config;
  Ref<guild_donate_info> donate;
  std::string donationKey;

 private:
  void ShowPiece() {
    myPiece = std::max(UIFeatureCommon::GetItemCount(request->pet_piece_id), 0);
    onUpdateTxt(Txt_Pet_have, Message(kHeld) + ToText(myPiece));
  }

  void ShowProgress() {
    onUpdateProgress(ProgressBar, request->current, request->max);
    onUpdateTxt(Txt_Percentage, ToText(request->current) + "/" + ToText(request->max));
    onUpdateState_ShowOrHide(Img_Complete, false);
  }

  // Adds the request's id to a caption when the flag under kShowDonationUidKey is true: request 7
  // gets "(uid:7)" at the end.
  std::string WithUid(std::string text) const {
    return TD::obj.Value<bool>(kShowDonationUidKey) ? text + FormatText("(uid:{0})", request->id) : text;
  }

  // The look of the player's own request, which also stores the request for the detail panel. The
  // completion image appears when the request is full or its time is over: 12 of 30 after the end
  // reads as expired, 30 of 30 before the end as complete.
  void MyDonationDetail() {
    TD::obj.Set(kMyRequestKey, request);
    onUpdateTxt(Txt_Pet_apply, WithUid(Message(kMyRequest)));
    onUpdateState_ShowOrHide(Btn_Detail, true);
    onUpdateState_ShowOrHide(Img_Award_bg, false);
    onUpdateState_ShowOrHide(Btn_Donation, false);
    const bool ended = UIFeatureGuild::CheckTargetIsOverTime(request->end_time);
    if (request->current >= request->max || ended) {
      onUpdateState_ShowOrHide(Img_Complete, true);
      onUpdateState_ShowOrHide(Con_New, false);
      if (request->current < request->max) {
        onUpdateTxt(Txt_Over, kExpired);
      } else if (!ended) {
        onUpdateTxt(Txt_Over, kComplete);
      }
    }
  }

  // Each look sets the detail button once: hidden under a player's press it would lose the tap, and every donation
  // reply draws the list again.
  void OthersDonationDetail() {
    onUpdateState_ShowOrHide(Btn_Detail, false);
    onUpdateState_ShowOrHide(Btn_Donation, true);
    const Ref<guild_member_info> asker = UIFeatureGuild::GetGuildMember(request->character_id);
    onUpdateTxt(Txt_Pet_apply, WithUid((asker ? asker->name : std::string()) + Message(kAsks)));
    config = DonateConfig(request->pet_piece_id);
    // GetDonate reads config without testing it, so a piece with no donation row has to stop here.
    if (!config) return;
    // Only the first award is drawn. Its amount is written behind the name in Txt_Award_Name, and
    // Txt_Award_Count stays hidden.
    const auto& award = DataParserHelper::getIdAndNumsFromString(config->award);
    onUpdateState_ShowOrHide(Txt_Award_Count, false);
    if (!award.empty()) {
      if (const Ref<item_config> item = PrototypeStorage::Instance().dict_item_config.Get(award.front().id)) {
        onUpdateImg(Img_Award, item->icon);
        const std::string colour = UIFeatureCommon::RGBToHexColor(UIFeatureCommon::GetQualityColor(item->rare)) + "FF";
        const std::string name = Replace(Replace(Message(kRewardName), "%color%", colour), "%num%", item->name);
        onUpdateTxt(Txt_Award_Name,
                    name + Replace(Message(Messages::kTimesAmount), "%num%", ToText(award.front().num)));
      } else {
        onUpdateImg(Img_Award, "");
      }
    }
    onUpdateTxt(Txt_Money, config->guild_money);
    onUpdateState_ShowOrHide(Txt_Money, false);
    GetDonate(request->id, my ? my->id : 0);
  }

  // Decides whether the player may still give to this request; config, request and myPiece must be
  // set before. The limit is the row's donate_limit plus the guild's research: 3 and 2 make 5, so
  // the button goes once 5 are given. The three tests run in turn and each overwrites
  // Txt_Redonation, so a full request takes precedence over a lack of pieces, and that over a
  // limit already reached.
  void GetDonate(int requestId, int charaId) {
    donate = nullptr;
    for (const Ref<guild_donate_info>& row : DataStorage::Instance().my_guild_donate_info_arr) {
      if (row->character_id == charaId && row->request_id == requestId) {
        donate = row;
        break;
      }
    }
    const int given = donate ? donate->num : 0;
    const int limit = UIFeatureGuild::GetMyGuildTech(GUILD_TECH_DONATE_COUNT) + config->donate_limit;
    bool allowed = true;
    if (donate && given >= limit) {
      onUpdateState_ShowOrHide(Btn_Donation, false);
      onUpdateTxt(Txt_Redonation, kGivenAll);
      allowed = false;
    }
    const std::string counts = Replace(Message(kDonated), "%num1%", ToText(given));
    // The total shown is the smaller of the two limits: a limit of 5 with a request_limit of 4
    // shows 4.
    onUpdateTxt(Txt_Donation, Replace(counts, "%num2%", ToText(std::min(limit, config->request_limit))));
    if (myPiece == 0) {
      onUpdateState_ShowOrHide(Btn_Donation, false);
      onUpdateTxt(Txt_Redonation, kNoPieces);
      allowed = false;
    }
    if (request->current == request->max) {
      onUpdateState_ShowOrHide(Btn_Donation, false);
      onUpdateTxt(Txt_Redonation, kRequestComplete);
      allowed = false;
    }
    // Follows the tests above, so it is shown in exactly the cases where one of them hid the
    // button.
    onUpdateState_ShowOrHide(Img_Redonation, !allowed);
  }

  // Held by the cell while it is shown, and recycled both before a replacement and in OnEnd.
  Ref<Item> item_;
};

// The main panel.

enum MainSlot {
  Img_NoPetDonation = 1,
  Txt_Desc = 2,
  PetSonItem = 3,
  Lst_PetApplyDetail = 4,
  Txt_DonationNum = 5,
  Img_ComApply = 6,
  Btn_Close = 7,
  Btn_LaunchDonation = 8,
  Txt_MyDonationTitle = 9,
  Txt_NoDonation = 10,
  Txt_DonationApplyTitle = 11,
  Txt_Title = 12,
};
enum MainEvent { Close_GuildFn_PetMai = 1, LaunchDonation_GuildFn_PetMai = 2 };

constexpr MessageId kNoOtherRequest{4920};
constexpr MessageId kDonationsLeft{4891};
constexpr MessageId kLaunch{4922};
constexpr MessageId kMyTitle{4918};
constexpr MessageId kNoRequest{4919};
constexpr MessageId kOthersTitle{4921};
constexpr MessageId kTitle{13059};

class UIBinderGuildFn_PetMain final : public ClosableBinder {
 public:
  // Writes the fixed captions and asks for the list; the requests themselves are drawn by Init
  // once the reply arrives. The daily refresh rows are read here because Init takes the base
  // number of donations from them.
  void OnStart() override {
    UIHub::DimOnceOverWindowUnder(insID);
    onUpdateTxt(Txt_Title, kTitle);
    onUpdateName(Btn_Close, Messages::kBack);
    onUpdateName(Btn_LaunchDonation, kLaunch);
    onUpdateTxt(Txt_MyDonationTitle, kMyTitle);
    onUpdateTxt(Txt_NoDonation, kNoRequest);
    onUpdateTxt(Txt_DonationApplyTitle, kOthersTitle);
    onUpdateTxt(Txt_Desc, kNoOtherRequest);
    config = UIFeatureCommon::GetMyRefreshListByVipLv(ENUM_CONDITION_DAILY_GUILD_DONATE);
    // Emptied before the list is asked for, so requests from an earlier visit do not stay in the
    // store while the reply is on its way.
    DataStorage::Instance().my_guild_request_info_arr.Clear();
    Protocol_guild::GuildDonateGetList();
  }

  // Closing the panel counts as having seen its tip. The key is the type number written as text.
  void OnEnd() override { ReadTip(kPetMainTipType, ToText(kPetMainTipType)); }

  // Runs after each successful list, request or donation reply, so it first hides the two images
  // an earlier run may have shown. The first stored row of the player's becomes the own request
  // and further ones are passed over. The others keep the order of the store.
  void Init() {
    onUpdateState_ShowOrHide(Img_ComApply, false);
    onUpdateState_ShowOrHide(Img_NoPetDonation, false);
    const int me = DataManager::my_character_id();
    Ref<guild_request_info> mine;
    std::vector<Ref<guild_request_info>> others;
    for (const Ref<guild_request_info>& row : DataStorage::Instance().my_guild_request_info_arr) {
      if (row->character_id != me) {
        others.push_back(row);
      } else if (!mine) {
        mine = row;
      }
    }
    onUpdateState_ShowOrHide(PetSonItem, static_cast<bool>(mine));
    if (mine) {
      onUpdateSonItem(PetSonItem, mine);
      // An own request whose time is over keeps its cell, but this image is shown only while the
      // request still runs.
      onUpdateState_ShowOrHide(Img_ComApply, !UIFeatureGuild::CheckTargetIsOverTime(mine->end_time));
    } else {
      onUpdateState_ShowOrHide(Img_NoPetDonation, true);
    }
    onUpdateState_ShowOrHide(Txt_Desc, others.empty());
    const Ref<character_daily_info>& daily = DataStorage::Instance().my_character_daily_info;
    // A config num of 5 with 2 from research and 3 used today shows 4/7. Without a config row only
    // the research counts, and without a daily row nothing counts as used.
    const int allowance =
        UIFeatureGuild::GetMyGuildTech(GUILD_TECH_DONATE_COUNT) + (config.empty() ? 0 : config.front()->num);
    const int used = daily ? daily->guild_donate_count : 0;
    onUpdateTxt(Txt_DonationNum, Message(kDonationsLeft) + ToText(allowance - used) + "/" + ToText(allowance));
    onUpdateLst(Lst_PetApplyDetail, others);
  }

  std::vector<Ref<dailyrefresh_config>> config;
};

// Choosing the piece to ask for.

enum SelectSlot { Lst_PetApplySelect = 1, Btn_Confirm = 2, Txt_SelectTitle = 3 };
enum SelectEvent { Close_GuildPetInfo_ApplySelect = 1, Confirm_GuildPetInfo_ApplySelect = 2 };
constexpr MessageId kSelectTitle{13060};

class UIBinderGuildPetInfo_ApplySelect final : public ClosableBinder {
 public:
  void OnStart() override {
    UIHub::DimOnceOverWindowUnder(insID);
    // A piece chosen on an earlier visit is not shown as chosen, so it is not asked for either.
    TD::val.Remove(kChosenPieceKey);
    onUpdateTxt(Txt_SelectTitle, kSelectTitle);
    onUpdateName(Btn_Confirm, Messages::kConfirm);
    GetMy_Donate_Config();
    onUpdateLst(Lst_PetApplySelect, myList_CanDonate);
  }

  /// A piece held, or a piece of a pet the player owns (once for each such pet), rarest first.
  void GetMy_Donate_Config() {
    // Both lists are emptied before they are filled, so a repeated call does not add to the
    // earlier result.
    piece_num.clear();
    for (const Ref<pet_info>& pet : DataStorage::Instance().my_pet_info_arr) {
      // Pets with a friend_id are left out and bring no piece into the choice.
      if (pet->friend_id != 0) continue;
      const int piece = UIFeaturePet::GetPetPieceId(pet->pet_id);
      piece_num.emplace_back(piece, UIFeatureCommon::GetItemCount(piece));
    }
    myList_CanDonate.clear();
    for (const Ref<guild_donate_config>& row : PrototypeStorage::Instance().dict_guild_donate_config) {
      if (UIFeatureCommon::GetItemCount(row->id) >= 1) {
        myList_CanDonate.push_back(row);
        // A piece that is held skips the pet test, so it is not listed a second time for a pet
        // that uses it.
        continue;
      }
      for (const auto& [piece, held] : piece_num) {
        if (piece == row->id) myList_CanDonate.push_back(row);
      }
    }
    // The stable sort keeps pieces of equal rare in the order in which the config table gives
    // them.
    std::stable_sort(
        myList_CanDonate.begin(), myList_CanDonate.end(),
        [](const Ref<guild_donate_config>& a, const Ref<guild_donate_config>& b) { return a->rare > b->rare; });
  }

  /// Asks for the piece ticked.
  static void Confirm() {
    AudioManager& audio = AudioManager::Instance();
    // Set before the test below, so a refusal and a confirmation each play their own sound in
    // place of the default one.
    audio.Skip_Default_Button_Sound = true;
    // A missing key means that nothing is ticked, since OnStart and the unticking of the chosen
    // piece both remove it. The value may be read only after this test.
    if (!TD::val.Contains(kChosenPieceKey)) {
      audio.PlayUISESkipDef(UISound::kRefuse);
      return;
    }
    // The panel stays open until a successful reply closes it; the same reply runs Init on the
    // main panel.
    Protocol_guild::GuildDonateRequest(TD::val.Get<int>(kChosenPieceKey));
    audio.PlayUISESkipDef(UISound::kConfirm);
  }

  std::vector<Ref<guild_donate_config>> myList_CanDonate;
  std::vector<std::pair<int, int>> piece_num;
};

enum ChoiceSlot { SomItem_Piece = 1, Txt_Name = 2, Txt_Num = 3, Tog_Select = 4 };
enum ChoiceEvent { Select_GuildPetInfo_ItemApplySelect = 1 };
constexpr MessageId kHeldAmount{4923};

class UIBinderGuildPetInfo_ItemApplySelect final : public ItemBinder<Ref<guild_donate_config>> {
 public:
  void Refresh() override {
    if (!data) return;
    // Select works from this row and does nothing until it is set.
    config = data;
    if (item_) item_->Recycle();
    item_ = ItemManager::CreateItem(config->id);
    onUpdateSonItem(SomItem_Piece, item_);
    onUpdateTxt(Txt_Name, UIFeatureCommon::GetItemName(config->id));
    onUpdateTxt(Txt_Num, Message(kHeldAmount) + ToText(UIFeatureCommon::GetItemCount(config->id)));
  }

  void OnEnd() override {
    if (item_) item_->Recycle();
    item_ = nullptr;
  }

  /// Only a ticked piece is asked for: unticking the chosen one leaves none chosen.
  void Select(bool isSelect) const {
    if (!config) return;
    if (isSelect) {
      // The key is set before the other cells are unticked. Should that call their Select with
      // false, a cell of another piece finds an id that is not its own and leaves the key alone:
      // with 8 ticked after 5, the key already holds 8 when 5 is unticked.
      TD::val.Set(kChosenPieceKey, config->id);
      // One piece is asked for, so one is ticked.
      for (const auto& other :
           UIHub::GetBinders<UIBinderGuildPetInfo_ItemApplySelect>(UIPanelType::GuildPetInfo_ItemApplySelect)) {
        if (other && other.Get() != this) other->onUpdateToggle(Tog_Select, false);
      }
    } else if (TD::val.Contains(kChosenPieceKey) && TD::val.Get<int>(kChosenPieceKey) == config->id) {
      TD::val.Remove(kChosenPieceKey);
    }
  }

  Ref<guild_donate_config> config;

 private:
  Ref<Item> item_;
};

// Who gave to the player's own request.

enum DetailSlot {
  SonItem_Pet = 1,
  Txt_Detail_Pet_name = 2,
  Detail_ProgressBar = 3,
  Detail_Percentage = 4,
  Lst_DonationLog = 6,
  Txt_Detail_Receieve = 7,
  Txt_Detail_Donation = 8,
  Txt_Detail_Title = 9
};
enum DetailEvent { Donation_GuildPetInfo_DonationDetail = 1 };
constexpr MessageId kDonors{4926};
constexpr MessageId kDetailTitle{13061};

class UIBinderGuildPetInfo_DonationDetail final : public ClosableBinder {
 public:
  // Draws once as the panel opens, from the request under kMyRequestKey and the donations already
  // in the store. It asks the server for nothing, and no reply is bound to redraw it. Without a
  // stored request only the three captions are written.
  void OnStart() override {
    UIHub::DimOnceOverWindowUnder(insID);
    onUpdateTxt(Txt_Detail_Receieve, kReceived);
    onUpdateTxt(Txt_Detail_Donation, kDonors);
    onUpdateTxt(Txt_Detail_Title, kDetailTitle);
    request = TD::obj.Get<guild_request_info>(kMyRequestKey);
    if (!request) return;
    item_ = ItemManager::CreateItem(request->pet_piece_id);
    onUpdateSonItem(SonItem_Pet, item_);
    onUpdateTxt(Txt_Detail_Pet_name, UIFeatureCommon::GetItemName(request->pet_piece_id));
    _maxprogress = request->max;
    _progress = request->current;
    onUpdateProgress(Detail_ProgressBar, _progress, _maxprogress);
    onUpdateTxt(Detail_Percentage, ToText(_progress) + "/" + ToText(_maxprogress));
    std::vector<std::pair<std::string, std::string>> lines;
    for (const Ref<guild_donate_info>& row : DataStorage::Instance().my_guild_donate_info_arr) {
      // GetDonate reads the same store for other members' requests, so the rows have to be picked
      // out by request.
      if (row->request_id != request->id) continue;
      const Ref<guild_member_info> donor = UIFeatureGuild::GetGuildMember(row->character_id);
      // One who has left the guild since goes unnamed.
      lines.emplace_back(donor ? donor->name : std::string(), Message(Messages::kTimes) + ToText(row->num));
    }
    if (!lines.empty()) onUpdateLst(Lst_DonationLog, lines);
  }

  void OnEnd() override {
    if (item_) item_->Recycle();
    item_ = nullptr;
  }

  Ref<guild_request_info> request;
  int _progress = 0, _maxprogress = 0;

 private:
  Ref<Item> item_;
};

}  // namespace

// Connects the events to the methods. A successful donation reply reaches both Init on the main
// panel and each cell's own update. A successful request reply redraws the main panel and closes
// the choice of pieces; only success is bound to that closing, so a failed request does not
// trigger it.
void RegisterGuildPetDonation(UIHandler& handlers) {
  using Main = UIBinderGuildFn_PetMain;
  handlers.Panel<Main>(UIPanelType::GuildFn_PetMain)
      .OnClose(Close_GuildFn_PetMai)
      .On(LaunchDonation_GuildFn_PetMai, [] { UIHub::LoadUI(UIPanelType::GuildPetInfo_ApplySelect); })
      .OnSuccess(Events::ServerGuildDonateGetList, &Main::Init)
      .OnSuccess(Events::ServerGuildDonateRequest, &Main::Init)
      .OnSuccess(Events::ServerGuildDonateSend, &Main::Init);
  using Select = UIBinderGuildPetInfo_ApplySelect;
  handlers.Panel<Select>(UIPanelType::GuildPetInfo_ApplySelect)
      .OnClose(Close_GuildPetInfo_ApplySelect)
      .On(Confirm_GuildPetInfo_ApplySelect, &Select::Confirm)
      .OnSuccess(Events::ServerGuildDonateRequest, &Select::Close);
  handlers.Panel<UIBinderGuildPetInfo_ItemApplySelect>(UIPanelType::GuildPetInfo_ItemApplySelect)
      .On(Select_GuildPetInfo_ItemApplySelect, &UIBinderGuildPetInfo_ItemApplySelect::Select);
  handlers.Panel<UIBinderGuildPetInfo_DonationDetail>(UIPanelType::GuildPetInfo_DonationDetail)
      .OnClose(Donation_GuildPetInfo_DonationDetail);
  using Cell = UIBinderItemGuildPetDonation;
  handlers.Panel<Cell>(UIPanelType::ItemGuildPetDonation)
      .On(Detail_ItemGuildPetDonation, &Cell::ShowDetail)
      .On(Donation_ItemGuildPetDonation, &Cell::Donation)
      .OnSuccess(Events::ServerGuildDonateSend, &Cell::UpdateOtherDonationDetail);
}

}  // namespace tavu
