// FriendMain, the friend panel: the friend list with its delete mode and the day's gifts, the gifts received, what
// lending pets earned, the friendships strong enough for a daily bonus and the applications, with the cells ItemFriend,
// ItemDeleteFriend, ItemReceivedGift, ItemFriendHelper, ItemFriendStrength, ItemFriendApply and ItemFriendLock.
#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "data/conditions/data_parser_helper.h"
#include "data/conditions/enum_condition_helper.h"
#include "data/conditions/message_ids.h"
#include "data/data_storage.h"
#include "data/prototype_storage.h"
#include "data/temp_data.h"
#include "data/wire/system_unlock.h"
#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/gui/canvas.h"
#include "engine/gui/rect_transform.h"
#include "engine/gui/text.h"
#include "game/actors/audio/audio_manager.h"
#include "game/player/items/currency_manager.h"
#include "game/player/system_unlock_manager.h"
#include "game/rules/character/chara_rules.h"
#include "game/rules/common/game_setting.h"
#include "game/rules/social/friend_rules.h"
#include "net/protocol_manager.h"
#include "protocol/requests.h"
#include "ui/events.h"
#include "ui/features/common/helpers/jump_to.h"
#include "ui/features/common/helpers/ui_feature_common.h"
#include "ui/features/common/root/markers.h"
#include "ui/features/social/social_panels.h"
#include "ui/framework/panel.h"
#include "ui/framework/standard_dialogs.h"
#include "ui/framework/ui_hub.h"
#include "ui/modules/hud/notice_places.h"
#include "ui/modules/hud/vals_change_tip.h"

namespace tavu {
namespace {

// Slot numbers of the panel's template, which the onUpdate calls below address by value.
// Txt_SelectedTabMenu1 opens a run: OnStart adds the tab index to it, so 6 to 10 belong to the
// five tab names and no other slot may take a number in between.
enum Objs_FriendMain {
  Tabs_Menu = 1,
  Img_NewFriendApply = 2,
  Img_NewGift = 3,
  Txt_NewGiftCount = 4,
  Txt_NewApplyCount = 5,
  Txt_SelectedTabMenu1 = 6,
  Con_MyFriend = 11,
  Lst_MyFriends = 12,
  Txt_FriendNum = 13,
  Txt_FriendSayHelloLeft = 14,
  Txt_FriendCoin = 15,
  Btn_Add = 16,
  Btn_Delete = 17,
  Con_DeleteFriend = 18,
  Lst_DeleteFriend = 19,
  Btn_DeleteFriend = 20,
  Con_ReceiveGifts = 21,
  Lst_ReceiveGift = 22,
  Txt_ReceiveGiftLeft = 23,
  Con_MyHelp = 24,
  Lst_MyHelp = 25,
  Txt_LeftHelpTime = 26,
  Btn_GetAward = 27,
  Con_FriendShipStrengthed = 28,
  Txt_FunctionOpenCon = 30,
  Lst_FriendshipStrengthened = 31,
  Txt_FightStrength = 32,
  Txt_PetHelper = 33,
  Con_UnLock = 34,
  ConLock = 35,
  Con_HavePet = 36,
  Con_PetInfo = 37,
  Btn_Replace = 38,
  Txt_Condition1 = 39,
  Txt_Condition2 = 40,
  Txt_UnLockTitle = 41,
  Img_Avater = 42,
  Txt_NickName = 43,
  Txt_ComeFrom = 44,
  Txt_FriendShipStrengthDes = 45,
  con_MyFriendApply = 46,
  Lst_MyFriendApply = 47,
  Txt_AcceptAll = 48,
  Txt_RefuseAll = 49,
  Unlock_FriendShipAdv_Con = 50,
  Unlock_FriendShipAdv_Desc = 51,
  Btn_Close = 52,
  Btn_Back = 53,
  Con_NoFriend = 54,
  Txt_NoFriend = 55,
  Con_NoFriendApply = 58,
  Con_NoGift = 56,
  Txt_NoGift = 57,
  Txt_NoFriendApply = 59,
  Efx_GiftAction = 60,
  Btn_ReceiveAll = 61,
  Btn_HelloAll = 62,
  Img_PressTips = 63,
  Txt_PressTips = 64,
  Txt_HelloAll = 65,
  Lst_Lock_Buff = 66,
  Lst_Lock_Pet = 67,
  Txt_Title = 68,
  Con_NoDeleteFriend = 69,
  Txt_NoDeleteFriend = 70,
  // The friendship tab's name beside its lock, which reads as the tab's own.
  Txt_StrengthLockName = 71,
};
// Event numbers of the panel's controls. RegisterFriends ties each one it handles to a method, so
// a number changed here changes which control reaches which method.
enum Evts_FriendMain {
  SelectTab_FriendMain = 1,
  Close_FriendMain = 2,
  AddFriend_FriendMain = 3,
  ShowDeleteFriendUI_FriendMain = 4,
  DeleteFriend_FriendMain = 5,
  ReplacePet_FriendMain = 6,
  BackTo_FriendMain = 7,
  GetAllAward_FriendMain = 8,
  AcceptAllFriendApply_FriendMain = 9,
  RefuseAllFriendApply_FriendMain = 10,
  ToFriendShipStrengthDes_FriendMain = 11,
  ReceiveAll_FriendMain = 12,
  HelloAll_FriendMain = 13,
  Tips_FriendMain = 14,
};

// Con_SonFriendCharaInfo is shared: the delete, strength and application cells fill their
// character slot through this same enumerator, so renumbering it here moves the slot for them too.
enum Objs_ItemFriend {
  Con_SonFriendCharaInfo = 1,
  Txt_CostNum = 2,
  Btn_SendGift = 4,
  Btn_SayHello = 5,
  Img_HaveSend = 6,
  Txt_HaveSend = 7,
  Img_HaveSayed = 8,
  Txt_HaveSayed = 9,
};
enum Evts_ItemFriend { SendGift_ItemFriend = 1, SayHello_ItemFriend = 2 };
enum Evts_ItemReceivedGift {
  ReceivedNormalGift_ItemReceivedGift = 1,
  ReceivedDiamondGift_ItemReceivedGift = 2,
  SayHello_ItemReceivedGift = 3,
};
enum Objs_ItemDeleteFriend { Tog_Select = 2 };
enum Evts_ItemDeleteFriend { SelectDeleteFriend_ItemDeleteFriend = 1 };
enum Objs_ItemFriendApply { Img_New = 2, Txt_Accept = 4, Txt_Refuse = 6, Txt_ApplyDes = 7 };
enum Evts_ItemFriendApply { AcceptFriend_ItemFriendApply = 1, RefuseFriend_ItemFriendApply = 2 };
enum Objs_ItemFriendLock { Txt_Des = 1 };
// Two bonus buttons exist in the cell, but UpdateBuffStatus keeps Btn_HightStrengthBuf hidden and
// drives Btn_StrengthBuf alone.
enum Objs_ItemFriendStrength {
  Btn_StrengthBuf = 2,
  Btn_HightStrengthBuf = 3,
  Img_HaveUsed = 4,
  Txt_HaveUsed = 5,
  Txt_StrengthBuf = 6
};
enum Evts_ItemFriendStrength { StrengthBuf_ItemFriendStrength = 1, StrengthBuf1_ItemFriendStrength = 2 };
// These enums are unscoped and share one namespace, so a button called plainly Btn_GetAward would
// clash with the panel's own; hence the cell's name at its end.
enum Objs_ItemFriendHelper {
  Txt_CalledHelp = 1,
  Txt_GetAward = 2,
  Btn_GetAward_ItemFriendHelper = 3,
  Con_SonCharaInfo = 4
};
enum Evts_ItemFriendHelper { GetAward_ItemFriendHelper = 1 };

// The tab names are consecutive messages from kFirstTab, so the tab index is the offset: the
// friendship tab, index 3, reads message 4126 and fills slot 9. A sixth tab would need the next
// message and the next slot to be free, and slot 11 is taken by Con_MyFriend.
constexpr int kTabs = 5;
constexpr MessageId kFirstTab{4123};
constexpr MessageId kFriendNum{4114};
constexpr MessageId kFriendCoin{4141};
constexpr MessageId kAdd{4117};
constexpr MessageId kDelete{4118};
constexpr MessageId kDeleteSelected{4119};
constexpr MessageId kAcceptAll{4131};
constexpr MessageId kRefuseAll{4132};
constexpr MessageId kNoFriend{10027};
// The remove list has no button to add one, which the list's own text names.
constexpr MessageId kNoFriendToRemove{214000};
// Friend rows without their profiles: a fetch failed, and the empty list says so.
constexpr MessageId kFriendsNotLoaded{214001};
constexpr MessageId kNoFriendApply{10029};
constexpr MessageId kTitle{13052};
constexpr MessageId kApplyDes{4692};
constexpr MessageId kAccept{4693};
constexpr MessageId kRefuse{4694};
constexpr MessageId kFriendListFull{4695};
constexpr MessageId kNoGift{10028};
constexpr MessageId kReceiveAll{10197};
constexpr MessageId kHelloAll{3501};
constexpr MessageId kReceiveLimits{10191};
constexpr MessageId kSendLimits{10190};
constexpr MessageId kDiamondGiftSent{4139};
constexpr MessageId kGiftBrought{4140};
constexpr MessageId kGiftBroughtFriendliness{10192};
constexpr MessageId kGiftsTaken{10198};
constexpr MessageId kCoinsGot{10199};
constexpr MessageId kFriendlinessGot{10200};
constexpr MessageId kNoGiftToTake{10201};
constexpr MessageId kSayHello{4243};
constexpr MessageId kHaveSayed{4244};
constexpr MessageId kSendGift{4245};
constexpr MessageId kHaveSend{4246};
constexpr MessageId kDiamondGiftQuestion{4247};
constexpr MessageId kReceived{4252};
constexpr MessageId kInReturn{4253};
constexpr MessageId kReturnGift{4254};
constexpr MessageId kHelloKind{214003}, kDiamondGiftKind{214004};
constexpr MessageId kStrengthOpensAt{4121};
constexpr MessageId kPetHelper{4122};
constexpr MessageId kComeFrom{4128};
constexpr MessageId kStrengthDes{4129};
constexpr MessageId kFightStrength{4130};
constexpr MessageId kLendsAt{4256};
constexpr MessageId kUnlockTitle{4257};
constexpr MessageId kBonusTaken{4258};
constexpr MessageId kReplacePet{4115};
constexpr MessageId kBorrowPet{4116};
constexpr MessageId kCollectAll{4120};
constexpr MessageId kHelpLeft{10193};
constexpr MessageId kCollected{4697};
constexpr MessageId kCollect{4698};

// Tab indexes as SelectTab receives them. They double as offsets from kFirstTab and
// Txt_SelectedTabMenu1, so their order can't change without the messages and slots changing too.
constexpr int kFriendsTab = 0;
constexpr int kGiftsTab = 1;
constexpr int kHelpTab = 2;
constexpr int kStrengthTab = 3;
constexpr int kApplyTab = 4;
// The notice types sent with TipsRead. The rows' own mark keys start with the same numbers: "19_"
// for an application and "20_" for a gift.
constexpr int ENUM_TIPS_TYPE_TIPS_FRIEND_REQUEST = 19;
constexpr int ENUM_TIPS_TYPE_TIPS_GIFT = 20;
// A zero where a request takes an id or a kind stands for the whole set, so one request covers
// what would otherwise be one per row.
constexpr int kEveryApplication = 0;
constexpr int kEveryone = 0;
constexpr int kEveryKind = 0;
constexpr int kEveryHelp = 0;

// The limits tip is held up by a finger on "?", at the window's foot, which hides what lies below it: it stands above
// the window where the top bar leaves room, beside it (narrower) on a screen wider than tall, and otherwise over the
// tabs, where the template rests it, so that every friend's row stays in sight.
constexpr float kTipsGap = 12;
constexpr float kTipsSideWidth = 420;

/// Where the tip stands on the canvas, y up: `rest` where the template puts it, `window` the window's frame with its
/// title, `area` the screen and `top` the top bar's foot.
Rect TipsPlace(const Rect& rest, const Rect& window, const Rect& area, float top) {
  const Vec2 size{rest.Width(), rest.Height()};
  // A screen wider than tall tries the right side of the window. The tip needs 420 plus a gap of
  // 12 on either side, so with less than 444 free it goes back to its rest.
  if (area.Width() > area.Height()) {
    if (area.max.x - window.max.x < kTipsSideWidth + 2 * kTipsGap) return rest;
    // The top edge lines up with the window's, unless the top bar hangs lower, in which case it
    // stays a gap beneath the bar. The width becomes kTipsSideWidth while the height is kept.
    const float left = window.max.x + kTipsGap, upper = std::min(window.max.y, top - kTipsGap);
    return {{left, upper - size.y}, {left + kTipsSideWidth, upper}};
  }
  // On a tall or square screen the tip is centred between the window's top and the bar's foot.
  // With the window ending at 1000, the bar at 1200 and a tip 100 high, the room is 200, above the
  // 124 needed, so the tip spans 1050 to 1150. At exactly 124 it still fits, with 12 on each side.
  const float room = top - window.max.y;
  if (room < size.y + 2 * kTipsGap) return rest;
  const float lower = window.max.y + (room - size.y) / 2;
  return {{rest.min.x, lower}, {rest.max.x, lower + size.y}};
}

// What the result tips read: who sent which gift, set before the request and taken by its reply.
constexpr std::string_view kSendGiftKey = "FriendSendGift";
constexpr std::string_view kReceiveGiftKey = "FriendReceiveGift";
constexpr int kOneHello = 1, kOneDiamondGift = 2, kHelloToAll = 3;
// The stored code is one of these plus 1 for a VIP, so 10 and 11 are normal gifts and 20 and 21
// diamond gifts. The number after each must stay free, since ShowReceiveGiftSuccessWindow accepts
// both.
constexpr int kTakenNormal = 10, kTakenDiamond = 20;
/// Has the rule panel explain friendship's levels.
constexpr std::string_view kStrengthDesKey = "FriendShipStrengthDes_FriendMain";

constexpr int kHelloSound = 910013;
constexpr int kTakeSound = 910014;
constexpr int kDiamondGiftSound = 910016;
constexpr float kResultDelay = 1.7f;
constexpr int kResultWidth = 450;

std::string Message(MessageId id) { return DataParserHelper::getMessage(id); }

/// A refused or lost refusal leaves the applications emptied ahead of the reply: have them again as the server has
/// them.
void RefetchApplicationsOnFailure() {
  ProtocolManager::SetHttpCallback({}, [] { Protocol_utility::FriendGetApplyList(); });
}

/// A refused gift leaves the friend list showing what the client believed (a friend gone, a hello sent elsewhere): have
/// it again as the server has it.
void RefetchFriendsOnFailure() {
  ProtocolManager::SetHttpCallback({}, [] { Protocol_utility::FriendGetMyFriends(); });
}

// Without the setting the price is 0, so the balance test in SendDiamondGift can't find a shortage
// and the question is asked with a price of 0.
int DiamondPrice() {
  const Ref<friend_gift_setting>& setting = PrototypeStorage::Instance().s_friend_gift_setting;
  return setting ? setting->diamond_price : 0;
}

std::string WithNumbers(MessageId id, int one, int two) {
  return Replace(Replace(Message(id), "%num1%", ToText(one)), "%num2%", ToText(two));
}

// Used by the friend row and by the return of a received hello. The kind is stored before the
// request so that the reply finds it: ShowSendGiftSuccessWindow shows no tip without it.
void SendHello(int friendId) {
  TD::val.Set(kSendGiftKey, kOneHello);
  Protocol_utility::FriendSendGift(friendId, kNormalGift);
  RefetchFriendsOnFailure();
  AudioManager::Instance().PlayUISESkipDef(kHelloSound);
}

/// A diamond gift costs diamonds: too few open the shortage's flow, enough ask first. The friend list's button sounds
/// as the question opens; a received gift's return opens it silently.
void SendDiamondGift(int friendId, bool soundOnAsking) {
  AudioManager& audio = AudioManager::Instance();
  // The flag silences the button's default sound, because each path below plays its own or, for a
  // returned gift, stays silent on purpose.
  audio.Skip_Default_Button_Sound = true;
  const Ref<Currency>& diamonds = CurrencyManager::Instance().GetCurrency(CurrencyType::Diamond);
  // A currency that isn't there counts as 0 owned. The test is strict: at a price of 10, a balance
  // of 9 opens the shortage's flow and 10 goes on to the question.
  if ((diamonds ? diamonds->Stack : 0) < DiamondPrice()) {
    UIFeatureCommon::CheckCostMoneyEnough(ENUM_CONDITION_DIAMOND, DiamondPrice(), true);
    audio.PlayUISE(UISound::kRefuse);
    return;
  }
  if (soundOnAsking) audio.PlayUISE(UISound::kConfirm);
  UIHub::LoadCheckCostDialogUI(Message(Messages::kCost), UIFeatureCommon::GetItemIcon(ENUM_CONDITION_DIAMOND),
                               DiamondPrice(), Message(kDiamondGiftQuestion), UIHub::ConfirmAndCancelButtons(),
                               [friendId](UIEnum_CheckDlgBtnType button) {
                                 // This runs when the dialog is answered, by which time the row
                                 // that asked may have been rebuilt. It therefore captures the
                                 // friend's id by value and nothing of the cell, and sets the
                                 // sound flag again for the dialog's own button.
                                 AudioManager& audio = AudioManager::Instance();
                                 audio.Skip_Default_Button_Sound = true;
                                 // Any answer but Confirm ends here, before the kind is stored, so
                                 // no request goes out and no later reply finds a kind belonging
                                 // to a gift that was never sent.
                                 if (button != UIEnum_CheckDlgBtnType::Confirm) {
                                   audio.PlayUISE(UISound::kConfirm);
                                   return;
                                 }
                                 TD::val.Set(kSendGiftKey, kOneDiamondGift);
                                 Protocol_utility::FriendSendGift(friendId, kDiamondGift);
                                 RefetchFriendsOnFailure();
                                 audio.PlayUISE(kDiamondGiftSound);
                               });
}

/// What a gift brought: friendliness only, past the day's limit of that kind.
std::string GiftBrought(int left, const std::string& coins, const std::string& points) {
  // Only a negative count drops the coins from the text. At 0 the coins are still named, so the
  // gift that uses up the day's allowance reads as a paid one.
  if (left < 0) return Replace(Message(kGiftBroughtFriendliness), "%num%", points);
  return Replace(Replace(Message(kGiftBrought), "%num1%", coins), "%num2%", points);
}

// The panel's binder. It copies its lists out of UIFeatureFriend whenever a tab opens or a reply
// arrives, and its empty checks go by those copies. Rows with state of their own, such as sent or
// taken flags, listen to the same replies and correct themselves without a redraw from here.
class UIBinderFriendMain final : public ClosableBinder {
 public:
  void OnStart() override {
    onUpdateTxt(Txt_Title, kTitle);
    onUpdateName(Btn_Back, Messages::kBack);
    // Each key gets an image and a count. OnEnd takes both back, so a mark added here needs its
    // removal there.
    Mark(_FriendApplyNewKey, Img_NewFriendApply, Txt_NewApplyCount);
    Mark(_RecciveGiftNewKey, Img_NewGift, Txt_NewGiftCount);
    std::vector<std::string> names;
    for (int tab = 0; tab < kTabs; ++tab) {
      names.push_back(Message(MessageId{static_cast<int>(kFirstTab) + tab}));
      onUpdateTxt(Txt_SelectedTabMenu1 + tab, MessageId{static_cast<int>(kFirstTab) + tab});
    }
    onUpdateGroupNames(Tabs_Menu, names);
    onUpdateName(Btn_Add, kAdd);
    onUpdateName(Btn_Delete, kDelete);
    onUpdateName(Btn_DeleteFriend, kDeleteSelected);
    onUpdateTxt(Txt_FriendSayHelloLeft, "");
    onUpdateTxt(Txt_NoDeleteFriend, kNoFriendToRemove);
    onUpdateTxt(Txt_NoFriendApply, kNoFriendApply);
    onUpdateTxt(Txt_NoGift, kNoGift);
    onUpdateName(Btn_ReceiveAll, kReceiveAll);
    onUpdateTxt(Txt_HelloAll, kHelloAll);
    onUpdateTxt(Txt_AcceptAll, kAcceptAll);
    onUpdateTxt(Txt_RefuseAll, kRefuseAll);
    onUpdateTxt(Txt_PressTips, WithNumbers(kSendLimits, UIFeatureFriend::GetSendNormalGiftValidTime(),
                                           UIFeatureFriend::GetLeftSendDiamondGiftValidTime()));
    onUpdateState(Img_PressTips, UIStateType::Hide);
    onUpdateTxt(Txt_ReceiveGiftLeft, WithNumbers(kReceiveLimits, UIFeatureFriend::GetLeftReceiveNormalGiftValidTime(),
                                                 UIFeatureFriend::GetLeftReceiveDiamondGiftValidTime()));
    UpdateFriendCoin();
    UIFeatureUnlock::AddBesideName(ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_FIREND_HELPER, insID, Unlock_FriendShipAdv_Con,
                                   Unlock_FriendShipAdv_Desc);
    onUpdateTxt(Txt_StrengthLockName, MessageId{static_cast<int>(kFirstTab) + kStrengthTab});
    // The setting may be missing, here and for the pet condition below; the levels then read as 0.
    const Ref<friend_setting>& setting = PrototypeStorage::Instance().s_friend_setting;
    onUpdateTxt(Txt_FunctionOpenCon,
                Replace(Message(kStrengthOpensAt), "%num%", ToText(setting ? setting->relationship_point_lv1 : 0)));
    onUpdateTxt(Txt_PetHelper, kPetHelper);
    onUpdateTxt(Txt_ComeFrom, kComeFrom);
    onUpdateTxt(Txt_FriendShipStrengthDes, kStrengthDes);
    onUpdateTxt(Txt_FightStrength, kFightStrength);
    onUpdateTxt(Txt_UnLockTitle, kUnlockTitle);
    UpdatePetLevelCondition();
    onUpdateTxt(Txt_Condition2,
                Replace(Message(kLendsAt), "%num%", ToText(setting ? setting->relationship_point_lv3 : 0)));
    onUpdateName(Btn_Replace, kBorrowPet);
    onUpdateName(Btn_GetAward, kCollectAll);
    onUpdateState(Con_HavePet, UIStateType::Hide);
    // The locked descriptions are sorted once, at opening: a level with a pet_rare below 1 is a
    // bonus and one with 1 or more lends a pet. UpdateFriendShipStrengthLst shows the first list
    // and UpdateFriendPetToSlot the second.
    for (const Ref<friend_help_config>& level : PrototypeStorage::Instance().dict_friend_help_config) {
      (level->pet_rare < 1 ? lock_buff_list : lock_pet_list).push_back(level->desc_locked);
    }
    onUpdateGroupIdx(Tabs_Menu, kFriendsTab);
    // Opens the first tab directly rather than counting on the tab group to report its index. If
    // the group does report it, the second call changes nothing, since SelectTab returns on the
    // current index.
    SelectTab(kFriendsTab);
  }

  // Takes back the marks under the same keys, slots and flags that OnStart gave them. Closing the
  // panel also counts as leaving the current tab, so a notice looked at in this visit is reported
  // as read here.
  void OnEnd() override {
    UIBinder::OnEnd();
    Unmark(_FriendApplyNewKey, Img_NewFriendApply, Txt_NewApplyCount);
    Unmark(_RecciveGiftNewKey, Img_NewGift, Txt_NewGiftCount);
    ReadFriendApplyNotice();
    ReadFriendSendGiftNotice();
  }

  void SelectTab(int index) {
    // Tapping the open tab again neither redraws nor fetches. tab_index starts at -1, which lets
    // the first call from OnStart through.
    if (index == tab_index) return;
    // Stored before the panes are filled, because UpdateMyFriendLst asks which tab is open to
    // decide what else to redraw.
    tab_index = index;
    // All six panes are hidden first and the chosen one is shown at the end of its branch, so no
    // branch has to know which tab was open before.
    for (const int pane :
         {Con_MyFriend, Con_DeleteFriend, Con_ReceiveGifts, Con_MyHelp, Con_FriendShipStrengthed, con_MyFriendApply}) {
      onUpdateState(pane, UIStateType::Hide);
    }
    // Coming back to the friends always means the plain list: leaving delete mode here also brings
    // the close button back. The fetch is answered later, so until then the pane keeps the rows it
    // had.
    if (index == kFriendsTab) {
      HideDeleteFriendUI();
      ReadFriendApplyNotice();
      ReadFriendSendGiftNotice();
      Protocol_utility::FriendGetMyFriends();
      onUpdateState(Con_MyFriend, UIStateType::Show);
      UpdateHelloAll();
    } else if (index == kGiftsTab) {
      // The tab records that its gifts were seen but doesn't report its own notice yet; that
      // happens on moving to another tab or closing, so the marks stay while the player is
      // looking. The applications tab does the same with its flag.
      _HaveLookedReceieveGiftTab = true;
      UpdateReceiveGiftLst();
      ReadFriendApplyNotice();
      onUpdateState(Con_ReceiveGifts, UIStateType::Show);
    } else if (index == kHelpTab) {
      UpdateMyHelpLst();
      ReadFriendSendGiftNotice();
      ReadFriendApplyNotice();
      onUpdateState(Con_MyHelp, UIStateType::Show);
    } else if (index == kStrengthTab) {
      UpdateFriendShipStrengthLst();
      ReadFriendSendGiftNotice();
      ReadFriendApplyNotice();
      onUpdateState(Con_FriendShipStrengthed, UIStateType::Show);
    } else if (index == kApplyTab) {
      _HaveLookedApplyTab = true;
      ReadFriendSendGiftNotice();
      // The friends and the applications are fetched on opening, and their lists fill when the
      // reply arrives. The other three tabs draw straight from what the client holds.
      Protocol_utility::FriendGetApplyList();
      onUpdateState(con_MyFriendApply, UIStateType::Show);
    }
  }

  /// A fetch that fails leaves the store as last heard, which the list shows rather than nothing. The friend rows come
  /// at entering and their profiles only with a fetch, so the count and the empty list's line go by the rows: a first
  /// fetch refused says the list couldn't be loaded, not that a player with friends has none.
  void UpdateMyFriendLst() {
    myFriendList = UIFeatureFriend::GetMyFriendCharaInfoLst();
    const int friends = static_cast<int>(UIFeatureFriend::GetMyFriendInfoLst().size());
    onUpdateTxt(Txt_FriendNum, Replace(Replace(Message(kFriendNum), "%num1%", ToText(friends)), "%num2%",
                                       ToText(UIFeatureFriend::GetFriendMaxNum())));
    UpdateFriendCoin();
    onUpdateLst(Lst_MyFriends, myFriendList);
    // The line is set even while its container is hidden. With 12 friend rows and no profiles the
    // count says 12 and the line says the list wasn't loaded; with no rows it says there are no
    // friends.
    onUpdateTxt(Txt_NoFriend, friends == 0 ? kNoFriend : kFriendsNotLoaded);
    onUpdateState_ShowOrHide(Con_NoFriend, myFriendList.empty());
    if (tab_index == kFriendsTab) UpdateHelloAll();
    // The help rows show a friend's profile looked up by id, and a fetch is what brings profiles,
    // so an open help tab is drawn again with them.
    if (tab_index == kHelpTab) UpdateMyHelpLst();
  }

  /// What lending pets earned: the records to collect, and how many more the day allows.
  void UpdateMyHelpLst() {
    myHelpList = UIFeatureFriend::GetMyHelpLst();
    onUpdateLst(Lst_MyHelp, myHelpList);
    // The remaining count can fall below zero, so -2 is shown as 0.
    onUpdateTxt(Txt_LeftHelpTime,
                Replace(Message(kHelpLeft), "%num%", ToText(std::max(UIFeatureFriend::GetLeftNormalHelpTime(), 0))));
    // One record whose status isn't 1, the collected state, is enough to enable the button. An
    // empty list has none, so the button is disabled.
    const bool owed =
        std::ranges::any_of(myHelpList, [](const Ref<friends_help_info>& help) { return help->status != 1; });
    onUpdateState(Btn_GetAward, owed ? UIStateType::Enable : UIStateType::Disable);
    UpdateFriendCoin();
  }

  /// Every record not yet collected; the list follows the reply.
  void GetAllAward() { Protocol_utility::FriendReceiveAssistIncome(kEveryHelp); }

  // Enabled while at least one friend can still be greeted. UpdateMyFriendLst repeats this after
  // each fetch with the friends tab open, which is how the button recovers after a refused
  // request.
  void UpdateHelloAll() {
    onUpdateState(Btn_HelloAll, UIFeatureFriend::GetCanHelloCount() ? UIStateType::Enable : UIStateType::Disable);
  }

  /// The buttons and flags follow the reply; a refused one leaves the button for another try.
  void AllSayHello() {
    AudioManager::Instance().Skip_Default_Button_Sound = true;
    TD::val.Set(kSendGiftKey, kHelloToAll);
    Protocol_utility::FriendSendGift(kEveryone, kNormalGift);
    // On success the panel's method disables the button. On failure the friends are fetched again
    // through a lambda that holds no pointer to the panel, so it may run after the panel has
    // closed.
    ProtocolManager::SetHttpCallback(this, &UIBinderFriendMain::FriendSendGiftResult,
                                     [] { Protocol_utility::FriendGetMyFriends(); });
    AudioManager::Instance().PlayUISE(kHelloSound);
  }

  /// Skipped once the panel has closed.
  void FriendSendGiftResult() { onUpdateState(Btn_HelloAll, UIStateType::Disable); }

  void ShowSendGiftSuccessWindow() {
    // The coins are refreshed before the kind is looked for, so the balance is right even when
    // there is no tip to show.
    UpdateFriendCoin();
    if (!TD::val.Contains(kSendGiftKey)) return;
    // Taking the kind also removes it, so another gift reply without a newly stored kind shows
    // nothing.
    const int kind = TD::val.Take<int>(kSendGiftKey);
    const Ref<friend_gift_result_info>& result = DataStorage::Instance().my_friend_gift_result_info;
    // Without a result both amounts read as 0 and the tip is still shown.
    const int coins = result ? result->friend_money : 0;
    const int points = result ? result->friend_relation : 0;
    UIHudText_ValsChangeTip& tip = UIHudText_ValsChangeTip::Instance();
    if (kind == kHelloToAll) {
      // The delay is a static of the tip's class, not an argument of Show, so it has to be set
      // before the call.
      UIHudText_ValsChangeTip::delay = kResultDelay;
      tip.Show({Replace(Message(kCoinsGot), "%num%", ToText(coins)),
                Replace(Message(kFriendlinessGot), "%num%", ToText(points))},
               kResultWidth, gui::TextAnchor::MiddleCenter);
    } else if (kind == kOneDiamondGift) {
      UIHudText_ValsChangeTip::delay = kResultDelay;
      tip.Show({Message(kDiamondGiftSent),
                GiftBrought(UIFeatureFriend::GetLeftSendDiamondGiftTime(), ToText(coins), ToText(points))},
               gui::TextAnchor::MiddleCenter);
      onPlayEfx(Efx_GiftAction);
    } else if (kind == kOneHello) {
      // A hello opens with the same line as a diamond gift, whatever the constant's name suggests.
      // The two differ in the allowance they count against, and only the diamond gift sets the
      // delay and plays the effect.
      tip.Show({Message(kDiamondGiftSent),
                GiftBrought(UIFeatureFriend::GetLeftSendNormalGiftTime(), ToText(coins), ToText(points))},
               gui::TextAnchor::MiddleCenter);
    }
  }

  // Run when the gifts tab is opened, not after a reply: a gift just taken keeps its row, and the
  // row's own listener swaps its button for the taken mark.
  void UpdateReceiveGiftLst() {
    myFriendGiftList = UIFeatureFriend::GetMyFriendGiftLst();
    onUpdateLst(Lst_ReceiveGift, myFriendGiftList);
    onUpdateState_ShowOrHide(Con_NoGift, myFriendGiftList.empty());
  }

  void ReceiveAll() {
    if (myFriendGiftList.empty()) {
      UIHudText_ValsChangeTip::Instance().Show(Message(kNoGiftToTake));
      return;
    }
    Protocol_utility::FriendReceiveGift(kEveryone, kEveryKind);
    // The callback is static because it needs nothing of the panel. kReceiveGiftKey isn't set on
    // this path: the single gift's tip depends on that key, while this one sums up all the gifts.
    ProtocolManager::SetHttpCallback(&UIBinderFriendMain::ShowReceiveAllGiftResult);
  }

  /// What the gifts taken together brought.
  static void ShowReceiveAllGiftResult() {
    const Ref<friend_gift_result_info>& result = DataStorage::Instance().my_friend_gift_result_info;
    if (!result) return;
    UIHudText_ValsChangeTip::delay = kResultDelay;
    UIHudText_ValsChangeTip::Instance().Show(
        {WithNumbers(kGiftsTaken, result->normal_gift, result->giamond_gift),
         Replace(Message(kCoinsGot), "%num%", ToText(result->friend_money)),
         Replace(Message(kFriendlinessGot), "%num%", ToText(result->friend_relation))},
        kResultWidth, gui::TextAnchor::MiddleCenter);
  }

  /// What one gift taken brought: what the server paid, in whole coins and points. The setting's VIP rate alone would
  /// read 7.5 where 7 were paid, and leave out what research adds.
  void ShowReceiveGiftSuccessWindow() {
    UpdateFriendCoin();
    if (!TD::val.Contains(kReceiveGiftKey)) return;
    const int kind = TD::val.Take<int>(kReceiveGiftKey);
    // A code outside the two pairs ends the method with the key already taken. For 21, normal is
    // false and the second test lets it through, so the diamond allowance decides the wording.
    const bool normal = kind == kTakenNormal || kind == kTakenNormal + 1;
    if (!normal && kind != kTakenDiamond && kind != kTakenDiamond + 1) return;
    const Ref<friend_gift_result_info>& result = DataStorage::Instance().my_friend_gift_result_info;
    if (!result) return;
    const int left =
        normal ? UIFeatureFriend::GetLeftReceiveNormalGiftTime() : UIFeatureFriend::GetLeftReceiveDiamondGiftTime();
    UIHudText_ValsChangeTip::Instance().Show(
        GiftBrought(left, ToText(result->friend_money), ToText(result->friend_relation)));
  }

  // Either the friendships or the locked descriptions are on show, never both, and only the
  // visible list is filled. The pet area below is refreshed in both cases, since it has conditions
  // of its own.
  void UpdateFriendShipStrengthLst() {
    myFriendshipStrengthList = UIFeatureFriend::GetMyFriendStrengthLst();
    const bool none = myFriendshipStrengthList.empty();
    onUpdateState(Txt_FunctionOpenCon, none ? UIStateType::Show : UIStateType::Hide);
    onUpdateState(Lst_FriendshipStrengthened, none ? UIStateType::Hide : UIStateType::Show);
    onUpdateState(Lst_Lock_Buff, none ? UIStateType::Show : UIStateType::Hide);
    if (none) {
      onUpdateLst(Lst_Lock_Buff, lock_buff_list);
    } else {
      onUpdateLst(Lst_FriendshipStrengthened, myFriendshipStrengthList);
    }
    UpdateFriendPetToSlot();
  }

  /// The lent pet's area: locked while no friendship lends one.
  void UpdateFriendPetToSlot() {
    // A true answer is the locked state here: it shows ConLock and hides Con_UnLock. Go by this
    // use rather than by the function's name when changing either.
    const bool locked = UIFeatureFriend::CanUseFriendPet();
    onUpdateState(Con_UnLock, locked ? UIStateType::Hide : UIStateType::Show);
    onUpdateState(ConLock, locked ? UIStateType::Show : UIStateType::Hide);
    const bool borrowed = UIFeatureFriend::CheckHaveFriendPet();
    onUpdateName(Btn_Replace, borrowed ? kReplacePet : kBorrowPet);
    onUpdateState(Con_HavePet, borrowed ? UIStateType::Show : UIStateType::Hide);
    // The pet is asked for only when one is borrowed. Its record and the lender's profile are each
    // checked, so with the profile missing the pet is still drawn while the avatar and name stay
    // as they were.
    if (const Ref<pet_info> pet = borrowed ? UIFeatureFriend::GetUsedFriendPetInfo() : nullptr) {
      onUpdateSonItem(Con_PetInfo, pet);
      if (const Ref<character_info> lender = DataStorage::Instance().dict_character_info.Get(pet->friend_id)) {
        onUpdateImg(Img_Avater, lender->avatar);
        onUpdatePlayerTxt(Txt_NickName, lender->name);
      }
    }
    if (locked) onUpdateLst(Lst_Lock_Pet, lock_pet_list);
    UpdatePetLevelCondition();
  }

  /// The level line of the locked pet area stands only while the level is missing: once it is reached, the
  /// friendliness line alone says what is left.
  void UpdatePetLevelCondition() {
    // Without an unlock entry the line is hidden, just as when the level is reached. Called from
    // OnStart too, so the text is in place before the friendship tab is first opened.
    const auto unlock = SystemUnlockManager::GetUnlock(ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_FRIEND_PET);
    if (unlock) onUpdateTxt(Txt_Condition1, unlock->locked_text);
    onUpdateState_ShowOrHide(Txt_Condition1, unlock && !unlock->enable);
  }

  /// The choice made there comes back as the pet put in its slot.
  void ReplacePet() { UIFeatureCommon::OpenFeature(UIPanelType::SelectHelpPet); }

  void ToFriendShipStrengthDes() {
    // Stored before the panel is loaded, so the key is already there when the rule panel starts.
    TD::val.Set(kStrengthDesKey, 1);
    UIHub::LoadUI(UIPanelType::Rule);
  }

  void Tips(Btn_EvtTyp kind) {
    // Shown first and placed second, so the box is active while PlaceTips measures it.
    if (kind == Btn_EvtTyp::Pressed_MouseDown) {
      onUpdateState(Img_PressTips, UIStateType::Show);
      PlaceTips();
    }
    // Sliding the finger off the button counts as letting go; otherwise the tip would stay up with
    // no release to hide it.
    if (kind == Btn_EvtTyp::Pressed_MouseUp || kind == Btn_EvtTyp::Pressed_MouseOutSide) {
      onUpdateState(Img_PressTips, UIStateType::Hide);
    }
  }

  void UpdateFriendCoin() {
    const Ref<character_info>& me = DataStorage::Instance().my_character_info;
    onUpdateTxt(Txt_FriendCoin, Replace(Message(kFriendCoin), "%num%", ToText(me ? me->friend_money : 0)));
  }

  void ShowDeleteFriendUI() {
    // The ids are cleared on entering, not on leaving. The rows are then built unticked, so the
    // ticks on screen and the ids in the list agree from the start.
    GameSetting::current_delete_friendid_list.clear();
    UpdateDeleteBtnStatus();
    SetInDeleteFriendUI(true);
    ShowDeleteList();
  }

  void HideDeleteFriendUI() { SetInDeleteFriendUI(false); }

  // Runs on each tick through SelectFriendToDelete, and after the list is cleared, so an empty
  // selection can't be submitted from the button.
  void UpdateDeleteBtnStatus() {
    onUpdateState(Btn_DeleteFriend,
                  GameSetting::current_delete_friendid_list.empty() ? UIStateType::Disable : UIStateType::Enable);
  }

  /// No confirmation: the ticks are the player's choice.
  void DeleteFriend() {
    const std::vector<int>& selected = GameSetting::current_delete_friendid_list;
    if (selected.empty()) return;
    std::string ids;
    // A comma goes before each id but the first, so 5, 12 and 9 become "5,12,9". The selection
    // isn't emptied here but when the deletion succeeds, so a refused one keeps the ticks.
    for (const int id : selected) ids += (ids.empty() ? "" : ",") + ToText(id);
    Protocol_utility::FriendDelete(ids);
  }

  void UpdateDeleteFriendLst() {
    // The order matters: the removed ids go first, then myFriendList is renewed, because
    // ShowDeleteList builds its unticked rows from it, and last the button is disabled for the
    // empty selection.
    GameSetting::current_delete_friendid_list.clear();
    UpdateMyFriendLst();
    ShowDeleteList();
    UpdateDeleteBtnStatus();
  }

  /// With every friend removed, the list says so.
  void ShowDeleteList() {
    // The sort is handed a copy, so myFriendList keeps the friend tab's order whatever the sort
    // does with its argument.
    UIFeatureFriend::Characters sorted = myFriendList;
    onUpdateLst(Lst_DeleteFriend, UIFeatureFriend::SortFriendLstOffLineTime(sorted));
    onUpdateState_ShowOrHide(Con_NoDeleteFriend, myFriendList.empty());
  }

  /// After a failed fetch too: the requests as last heard, rather than an empty pane.
  void UpdateFriendApplyLst() {
    myFriendApplyList = UIFeatureFriend::GetFriendApplyList();
    onUpdateLst(Lst_MyFriendApply, myFriendApplyList);
    onUpdateState_ShowOrHide(Con_NoFriendApply, myFriendApplyList.empty());
  }

  /// The limit is the server's to hold to here; a single acceptance tests it first.
  void AcceptAllFriendApply() {
    // The second argument is the answer: 1 accepts and 0 refuses. Nothing is removed ahead of the
    // reply; the list is redrawn when ServerFriendAccept reports success.
    if (!myFriendApplyList.empty()) Protocol_utility::FriendAccept(kEveryApplication, 1);
  }

  void RefuseAllFriendApply() {
    if (myFriendApplyList.empty()) return;
    Protocol_utility::FriendAccept(kEveryApplication, 0);
    RefetchApplicationsOnFailure();
    // The store is emptied and the pane redrawn without waiting for the reply, so the applications
    // vanish at once. The failure handler set just before is what brings them back if the server
    // refuses.
    DataStorage::Instance().dict_friends_info_arr.Clear();
    UpdateFriendApplyLst();
  }

  void OpenAddFriend() { UIHub::LoadUI(UIPanelType::AddFriend); }

 private:
  /// Stands the limits tip where the screen leaves it room outside the window (`TipsPlace`), or back where the
  /// template rests it, over the tabs.
  void PlaceTips() {
    const Handle<gui::RectTransform> box = GetRect(Img_PressTips);
    const Handle<UIHolder> holder = Holder();
    if (!box || !holder) return;
    // The template's offsets are saved on the first press only, before the tip has ever been
    // moved. Saved on each press, they would record the last place instead, and the tip would have
    // no rest to return to.
    if (!_TipsRest) _TipsRest = {box->OffsetMin(), box->OffsetMax()};
    // Back to rest before measuring: the shift at the end is added to the rest offsets, so it must
    // be measured from there. It is also where the tip stays if the window or the canvas isn't
    // found.
    box->SetOffsets(_TipsRest->first, _TipsRest->second);
    const Handle<SceneObject> window = holder->Object().FindInTree("Window");
    const Handle<gui::Canvas> canvas = gui::Canvas::RootOf(holder->Object());
    if (!window || !canvas) return;
    Rect frame = NoticePlaces::OnScreen(*window);
    // The title can rise above the window, so the frame is stretched to include it and the tip
    // doesn't cover it.
    if (const Handle<SceneObject> title = GetObj(Txt_Title)) {
      frame.max.y = std::max(frame.max.y, NoticePlaces::OnScreen(*title).max.y);
    }
    const Rect area = NoticePlaces::OnScreen(canvas->Object());
    // Starts at the screen's top and drops to the lowest foot among the top bars that are showing.
    // With none showing, the room reaches the screen's edge.
    float top = area.max.y;
    for (const Handle<UIHolder>& bar : UIHub::GetHolders(UIPanelType::CommonTop)) {
      const Handle<SceneObject> band = bar->Object().ActiveInHierarchy() ? bar->Object().FindInTree("Bar") : nullptr;
      if (band) top = std::min(top, NoticePlaces::OnScreen(*band).min.y);
    }
    const Rect rest = NoticePlaces::OnScreen(box->Object());
    const Rect place = TipsPlace(rest, frame, area, top);
    // The two corners are shifted separately because the place beside the window has another
    // width. Moving up by 850 adds 850 to the y of both offsets, while a returned rest gives zero
    // differences and leaves the tip where it was.
    box->SetOffsets(_TipsRest->first + (place.min - rest.min), _TipsRest->second + (place.max - rest.max));
  }

  // The friend pane and the delete pane take each other's place. The close button goes while
  // deleting, so the way out is the back button, which leads to HideDeleteFriendUI.
  void SetInDeleteFriendUI(bool on) {
    _IsInDeleteFriendUI = on;
    onUpdateState(Con_DeleteFriend, on ? UIStateType::Show : UIStateType::Hide);
    onUpdateState(Con_MyFriend, on ? UIStateType::Hide : UIStateType::Show);
    onUpdateState(Btn_Close, on ? UIStateType::Hide : UIStateType::Show);
  }

  // One key drives two slots, the image added with false and the count with true. Unmark must
  // repeat the same flags to name the same entries.
  void Mark(const std::string& key, int image, int count) {
    UIFeatureNew::Instance().Add(key, insID, image, false);
    UIFeatureNew::Instance().Add(key, insID, count, true);
  }

  void Unmark(const std::string& key, int image, int count) {
    UIFeatureNew::Instance().Remove(key, insID, image, false);
    UIFeatureNew::Instance().Remove(key, insID, count, true);
  }

  /// A notice is read once its tab has been looked at and left.
  void ReadFriendApplyNotice() const {
    // Both conditions are needed: the tab was opened during this visit, and the notice still
    // counts something. The second spares a request when there is nothing to mark as read.
    if (_HaveLookedApplyTab && UIFeatureTips::getTipsValue(_FriendApplyNewKey) > 0) {
      Protocol_character::TipsRead(ENUM_TIPS_TYPE_TIPS_FRIEND_REQUEST, "");
    }
  }

  void ReadFriendSendGiftNotice() const {
    if (_HaveLookedReceieveGiftTab && UIFeatureTips::getTipsValue(_RecciveGiftNewKey) > 0) {
      Protocol_character::TipsRead(ENUM_TIPS_TYPE_TIPS_GIFT, "");
    }
  }

  bool _IsInDeleteFriendUI = false;
  /// Where the template rests the limits tip, by its offsets.
  std::optional<std::pair<Vec2, Vec2>> _TipsRest;
  UIFeatureFriend::Characters myFriendList;
  UIFeatureFriend::FriendRows myFriendApplyList;
  UIFeatureFriend::FriendRows myFriendGiftList;
  UIFeatureFriend::FriendRows myFriendshipStrengthList;
  std::vector<Ref<friends_help_info>> myHelpList;
  std::vector<std::string> lock_buff_list;
  std::vector<std::string> lock_pet_list;
  // These two keys name the notices in Mark, in Unmark and in getTipsValue alike. They are members
  // with initial values so that OnEnd removes exactly what OnStart added.
  std::string _RecciveGiftNewKey = "1023";
  std::string _FriendApplyNewKey = "1021";
  bool _HaveLookedApplyTab = false;
  bool _HaveLookedReceieveGiftTab = false;
  int tab_index = -1;
};

// One friend's row, with the hello and the diamond gift. Clicking doesn't change the row; its
// buttons give way to the sent marks when the reply arrives, so a refused gift leaves its button
// usable.
class UIBinderItemFriend final : public UIBinder {
 public:
  void OnStart(const AnyValue& info) override {
    _CharaInfo = info.Object<character_info>();
    onUpdateName(Btn_SendGift, kSendGift);
    onUpdateName(Btn_SayHello, kSayHello);
    onUpdateTxt(Txt_HaveSend, kHaveSend);
    onUpdateTxt(Txt_HaveSayed, kHaveSayed);
    onUpdateTxt(Txt_CostNum, ToText(DiamondPrice()));
    UpdateSendGiftAndSayHelloFlag();
    if (_CharaInfo) onUpdateSonItem(Con_SonFriendCharaInfo, _CharaInfo);
  }

  // Each friend row runs this after any successful gift, whoever it went to, and asks for its own
  // friend's state. That is how a hello to everyone updates the whole list.
  void UpdateSendGiftAndSayHelloFlag() {
    if (!_CharaInfo) return;
    SetFlag(Btn_SayHello, Img_HaveSayed, UIFeatureFriend::CheckSendNormalGift(_CharaInfo->id));
    SetFlag(Btn_SendGift, Img_HaveSend, UIFeatureFriend::CheckSendDiamondGift(_CharaInfo->id));
  }

  void ClickSayHello() {
    if (_CharaInfo) SendHello(_CharaInfo->id);
  }

  void ClickSendGift() {
    if (_CharaInfo) SendDiamondGift(_CharaInfo->id, true);
  }

 private:
  // The button and its sent mark share the state in opposite senses, so exactly one of them is
  // shown.
  void SetFlag(int button, int sent, bool on) {
    onUpdateState(button, on ? UIStateType::Hide : UIStateType::Show);
    onUpdateState(sent, on ? UIStateType::Show : UIStateType::Hide);
  }

  Ref<character_info> _CharaInfo;
};

/// One gift received: taken here, and answered with a gift of its kind.
class UIBinderItemReceivedGift final : public UIBinder {
  // In the class, since other cells' slots of these names stand at other numbers.
  enum Objs_ItemReceivedGift {
    Con_SonFriendCharaInfo = 1,
    Txt_Received = 2,
    Txt_InReturn = 3,
    Btn_GetNormalGift = 4,
    Btn_GetDiamondGift = 5,
    Btn_InReturn = 6,
    Img_New = 7,
    Img_HaveReceived = 8,
    Img_HaveSend = 9,
    // A taken gift hides both take buttons, so the row keeps the gift's kind in a mark and a word of its own.
    Img_GiftKind = 10,
    Txt_GiftKind = 11,
  };

 public:
  void OnStart(const AnyValue& info) override {
    _friendInfo = info.Object<friends_info>();
    onUpdateName(Btn_GetDiamondGift, Messages::kTake);
    onUpdateName(Btn_GetNormalGift, Messages::kTake);
    onUpdateName(Btn_InReturn, kReturnGift);
    onUpdateTxt(Txt_InReturn, kInReturn);
    onUpdateTxt(Txt_Received, kReceived);
    if (!_friendInfo) return;
    if (const Ref<character_info> sender = DataStorage::Instance().dict_character_info.Get(Sender())) {
      onUpdateSonItem(Con_SonFriendCharaInfo, sender);
    }
    // The row's kind: a filled hello time means a normal gift, anything else a diamond gift. It is
    // settled before the two status calls and the key below, which depend on it.
    _IsNormalGift = !_friendInfo->send_normal_gift_time.empty();
    onUpdateImg(Img_GiftKind,
                UIFeatureCommon::GetItemIcon(_IsNormalGift ? ENUM_CONDITION_FRIEND_MONEY : ENUM_CONDITION_DIAMOND));
    onUpdateTxt(Txt_GiftKind, _IsNormalGift ? kHelloKind : kDiamondGiftKind);
    UpdateReceivedStatus();
    UpdateSendStatus();
    // The kind is part of the key, because one sender can have a gift of each kind here: for
    // sender 57 a hello gives "20_57_1" and a diamond gift "20_57_2".
    _RecieveGiftKey = "20_" + ToText(Sender()) + (_IsNormalGift ? "_1" : "_2");
    UIFeatureNew::Instance().Add(_RecieveGiftKey, insID, Img_New, false);
  }

  void OnEnd() override {
    UIBinder::OnEnd();
    // The key is empty when OnStart stopped for want of a gift; nothing was added then, so nothing
    // is removed.
    if (!_RecieveGiftKey.empty()) UIFeatureNew::Instance().Remove(_RecieveGiftKey, insID, Img_New, false);
  }

  /// The server holds to the day's limits; the button stays until the reply says the gift was taken.
  void ClickReceivedGift() {
    if (!_friendInfo) return;
    const bool vip = UIFeatureChara::IsVip(_friendInfo->target_character_id) > 0;
    // Stored before the request for the panel's reply handler to take: a diamond gift with the VIP
    // test true is stored as 21, a normal one without it as 10.
    TD::val.Set(kReceiveGiftKey, (_IsNormalGift ? kTakenNormal : kTakenDiamond) + (vip ? 1 : 0));
    Protocol_utility::FriendReceiveGift(Sender(), _IsNormalGift ? kNormalGift : kDiamondGift);
    AudioManager::Instance().PlayUISESkipDef(kTakeSound);
  }

  void ClickInReturn() {
    if (!_friendInfo) return;
    if (_IsNormalGift) {
      SendHello(Sender());
    } else {
      SendDiamondGift(Sender(), false);
    }
  }

  // One of three is shown: the taken mark, or the take button that fits the gift's kind. The two
  // buttons lead to the same method, which reads the kind from the row.
  void UpdateReceivedStatus() {
    if (!_friendInfo) return;
    const bool taken = _IsNormalGift ? UIFeatureFriend::CheckReceiveNormalGift(Sender())
                                     : UIFeatureFriend::CheckReceiveDiamondGift(Sender());
    onUpdateState(Img_HaveReceived, taken ? UIStateType::Show : UIStateType::Hide);
    onUpdateState(Btn_GetNormalGift, !taken && _IsNormalGift ? UIStateType::Show : UIStateType::Hide);
    onUpdateState(Btn_GetDiamondGift, !taken && !_IsNormalGift ? UIStateType::Show : UIStateType::Hide);
  }

  void UpdateSendStatus() {
    if (!_friendInfo) return;
    const bool returned = _IsNormalGift ? UIFeatureFriend::CheckSendNormalGift(Sender())
                                        : UIFeatureFriend::CheckSendDiamondGift(Sender());
    onUpdateState(Img_HaveSend, returned ? UIStateType::Show : UIStateType::Hide);
    onUpdateState(Btn_InReturn, returned ? UIStateType::Hide : UIStateType::Show);
  }

 private:
  // In a gift's row the giver is my_character_id. There is no null check here, so callers test
  // _friendInfo first, as OnStart and the methods above do.
  int Sender() const { return _friendInfo->my_character_id; }

  bool _IsNormalGift = false;
  Ref<friends_info> _friendInfo;
  std::string _RecieveGiftKey;
};

// One row of the delete list. Its tick lives in the row, but the chosen ids are in
// GameSetting::current_delete_friendid_list, which the panel reads to enable its button and to
// build the request.
class UIBinderItemDeleteFriend final : public UIBinder {
 public:
  void OnStart(const AnyValue& info) override {
    _CharaInfo = info.Object<character_info>();
    if (_CharaInfo) onUpdateSonItem(Con_SonFriendCharaInfo, _CharaInfo);
    // Rows start unticked, which fits the panel's habit of clearing the chosen ids before it
    // builds this list.
    _IsSelect = false;
    onUpdateToggle(Tog_Select, false);
  }

  void SelectDeleteFriend() {
    if (!_CharaInfo) return;
    _IsSelect = !_IsSelect;
    onUpdateToggle(Tog_Select, _IsSelect);
    std::vector<int>& selected = GameSetting::current_delete_friendid_list;
    if (_IsSelect) {
      selected.push_back(_CharaInfo->id);
    } else if (const auto at = std::ranges::find(selected, _CharaInfo->id); at != selected.end()) {
      selected.erase(at);
    }
    // Sent after the list of ids is changed, because the panel answers by testing whether that
    // list is empty.
    UINotifyMgr::Broadcast(Events::SelectFriendToDelete);
  }

 private:
  bool _IsSelect = false;
  Ref<character_info> _CharaInfo;
};

/// A friendship of a level: its daily bonus, taken here once a game day.
class UIBinderItemFriendStrength final : public UIBinder {
 public:
  void OnStart(const AnyValue& info) override {
    _FriendInfo = info.Object<friends_info>();
    if (!_FriendInfo) return;
    if (const Ref<character_info> friendInfo =
            DataStorage::Instance().dict_character_info.Get(_FriendInfo->target_character_id)) {
      onUpdateSonItem(Con_SonFriendCharaInfo, friendInfo);
    } else {
      // A missing profile is logged and leaves the character slot unfilled; the bonus below is
      // still shown, since it depends on the friendship's row alone.
      LogInfo("Not find friend id = {}", _FriendInfo->target_character_id);
    }
    UpdateBuffStatus();
  }

  void UpdateBuffStatus() {
    if (!_FriendInfo) return;
    const bool used = UIFeatureFriend::CheckFriendStrengthUsed(_FriendInfo);
    const int level = _FriendInfo->friend_help_level;
    onUpdateState_ShowOrHide(Img_HaveUsed, used);
    // Each button is set once: one hidden under a player's press loses the tap, and every cell is drawn again on
    // any friend's bonus reply.
    onUpdateState_ShowOrHide(Btn_HightStrengthBuf, false);
    onUpdateState_ShowOrHide(Btn_StrengthBuf, !used && level > 0);
    if (used) {
      onUpdateTxt(Txt_HaveUsed, kBonusTaken);
      return;
    }
    // Below level 1 there is no bonus to describe, and the line above has already hidden the
    // button.
    if (level <= 0) return;
    const auto& levels = PrototypeStorage::Instance().dict_friend_help_config;
    _display_level_config = levels.Get(level);
    // A level that lends pets shows the bonus of the nearest level below that grants one.
    if (_display_level_config && _display_level_config->pet_rare > 0) {
      // With level 3 and level 2 both lending pets and level 1 a plain bonus, a friendship at 3
      // shows level 1's text. If no lower level qualifies, the level's own description stays.
      for (int below = level - 1; below >= 1; --below) {
        if (const Ref<friend_help_config> row = levels.Get(below); row && row->pet_rare == 0) {
          _display_level_config = row;
          break;
        }
      }
    }
    if (_display_level_config) onUpdateTxt(Txt_StrengthBuf, _display_level_config->desc_unlocked);
  }

  // Both bonus buttons' events lead here. The request names the friend, not the level, and the
  // cell is redrawn when ServerFriendReceiveBuff succeeds.
  void StrengthBuf() {
    if (_FriendInfo) Protocol_utility::FriendReceiveBuff(_FriendInfo->target_character_id);
  }

 private:
  Ref<friends_info> _FriendInfo;
  Ref<friend_help_config> _display_level_config;
};

/// One help record: the friend who borrowed a pet, and the income it earned, collected here.
class UIBinderItemFriendHelper final : public UIBinder {
 public:
  void OnStart(const AnyValue& info) override {
    _FriendHelp = info.Object<friends_help_info>();
    if (!_FriendHelp) return;
    // Status 1 is the collected state, the same test by which the panel decides whether anything
    // is still owed.
    SetHaveGetAward(_FriendHelp->status == 1);
    if (const Ref<character_info> helped =
            DataStorage::Instance().dict_character_info.Get(_FriendHelp->target_character_id)) {
      onUpdateSonItem(Con_SonCharaInfo, helped);
    }
  }

  /// The list owner rebuilds the list after the reply.
  void GetAward() {
    if (_FriendHelp) Protocol_utility::FriendReceiveAssistIncome(_FriendHelp->id);
  }

 private:
  void SetHaveGetAward(bool collected) {
    // A collected record keeps its button, disabled and with another word on it, rather than
    // losing it, so the row still says what became of the income.
    onUpdateState(Btn_GetAward_ItemFriendHelper, collected ? UIStateType::Disable : UIStateType::Enable);
    onUpdateTxt(Txt_GetAward, collected ? kCollected : kCollect);
  }

  Ref<friends_help_info> _FriendHelp;
};

// One application, whose applicant is the row's my_character_id. The request names the application
// by the row's own id, while the profile, the mark's key and the stored entry go by the
// applicant's.
class UIBinderItemFriendApply final : public UIBinder {
 public:
  void OnStart(const AnyValue& info) override {
    _FriendInfo = info.Object<friends_info>();
    if (!_FriendInfo) return;
    // For applicant 57 the key is "19_57". OnEnd uses the stored copy, and skips the removal when
    // the key is empty because the row never had an application.
    _NewFriendApplyKey = "19_" + ToText(_FriendInfo->my_character_id);
    UIFeatureNew::Instance().Add(_NewFriendApplyKey, insID, Img_New, false);
    onUpdateTxt(Txt_ApplyDes, kApplyDes);
    onUpdateTxt(Txt_Accept, kAccept);
    onUpdateTxt(Txt_Refuse, kRefuse);
    if (const Ref<character_info> applicant =
            DataStorage::Instance().dict_character_info.Get(_FriendInfo->my_character_id)) {
      onUpdateSonItem(Con_SonFriendCharaInfo, applicant);
    }
  }

  void OnEnd() override {
    UIBinder::OnEnd();
    if (!_NewFriendApplyKey.empty()) UIFeatureNew::Instance().Remove(_NewFriendApplyKey, insID, Img_New, false);
  }

  void AcceptFriend() {
    if (!_FriendInfo) return;
    // By the rows, which came at entering: the profiles are missing after a refused fetch.
    if (static_cast<int>(UIFeatureFriend::GetMyFriendInfoLst().size()) >= UIFeatureFriend::GetFriendMaxNum()) {
      UIHub::LoadCheckDialog_Notify(Message(kFriendListFull), UIHub::ConfirmButton());
      return;
    }
    Protocol_utility::FriendAccept(_FriendInfo->id, 1);
  }

  void RefuseFriend() {
    if (!_FriendInfo) return;
    Protocol_utility::FriendAccept(_FriendInfo->id, 0);
    RefetchApplicationsOnFailure();
    // Removed from the store ahead of the reply, but not from the screen: the row goes when
    // ServerFriendAccept succeeds and the panel reads the store again. On failure the fetch set up
    // above restores the entry.
    DataStorage::Instance().dict_friends_info_arr.Remove(_FriendInfo->my_character_id);
  }

 private:
  Ref<friends_info> _FriendInfo;
  std::string _NewFriendApplyKey;
};

// A row of plain text for both locked lists, the bonuses and the pets. Its item is a string, not a
// record.
class UIBinderItemFriendLock final : public UIBinder {
 public:
  void OnStart(const AnyValue& info) override {
    if (const Ref<std::string> text = info.Object<std::string>()) onUpdateTxt(Txt_Des, *text);
  }
};

}  // namespace

// Ties the events to the binders. Listen is used for the two fetches, whose handlers also run
// after a failure and show what is stored, while OnSuccess skips refused requests. A gift reply
// reaches the panel for its tip and the rows for their flags, each through its own registration.
void RegisterFriends(UIHandler& handlers) {
  using Main = UIBinderFriendMain;
  handlers.Panel<Main>(UIPanelType::FriendMain)
      .OnClose(Close_FriendMain)
      .On(SelectTab_FriendMain, &Main::SelectTab)
      .On(AddFriend_FriendMain, &Main::OpenAddFriend)
      .On(ShowDeleteFriendUI_FriendMain, &Main::ShowDeleteFriendUI)
      .On(DeleteFriend_FriendMain, &Main::DeleteFriend)
      .On(BackTo_FriendMain, &Main::HideDeleteFriendUI)
      .On(AcceptAllFriendApply_FriendMain, &Main::AcceptAllFriendApply)
      .On(RefuseAllFriendApply_FriendMain, &Main::RefuseAllFriendApply)
      .On(ReceiveAll_FriendMain, &Main::ReceiveAll)
      .On(HelloAll_FriendMain, &Main::AllSayHello)
      .On(Tips_FriendMain, &Main::Tips)
      .On(ToFriendShipStrengthDes_FriendMain, &Main::ToFriendShipStrengthDes)
      .On(ReplacePet_FriendMain, &Main::ReplacePet)
      .On(GetAllAward_FriendMain, &Main::GetAllAward)
      .Listen(Events::ServerFriendGetMyFriends, [](Main& main, int) { main.UpdateMyFriendLst(); })
      .Listen(Events::SelectFriendToDelete, &Main::UpdateDeleteBtnStatus)
      .OnSuccess(Events::ServerFriendDelete, &Main::UpdateDeleteFriendLst)
      .Listen(Events::ServerFriendGetApplyList, [](Main& main, int) { main.UpdateFriendApplyLst(); })
      .OnSuccess(Events::ServerFriendAccept, &Main::UpdateFriendApplyLst)
      .OnSuccess(Events::ServerFriendSendGift, &Main::ShowSendGiftSuccessWindow)
      .OnSuccess(Events::ServerFriendReceiveGift, &Main::ShowReceiveGiftSuccessWindow)
      .OnSuccess(Events::ServerFriendPetToSlot, &Main::UpdateFriendPetToSlot)
      .OnSuccess(Events::ServerFriendReceiveAssistIncome, &Main::UpdateMyHelpLst);
  using Friend = UIBinderItemFriend;
  handlers.Panel<Friend>(UIPanelType::ItemFriend)
      .On(SendGift_ItemFriend, &Friend::ClickSendGift)
      .On(SayHello_ItemFriend, &Friend::ClickSayHello)
      .OnSuccess(Events::ServerFriendSendGift, &Friend::UpdateSendGiftAndSayHelloFlag);
  using Gift = UIBinderItemReceivedGift;
  // Both take events share a handler because the row already knows its kind. Sending and taking
  // refresh different marks, so each reply runs only the check it can have changed.
  handlers.Panel<Gift>(UIPanelType::ItemReceivedGift)
      .On(ReceivedNormalGift_ItemReceivedGift, &Gift::ClickReceivedGift)
      .On(ReceivedDiamondGift_ItemReceivedGift, &Gift::ClickReceivedGift)
      .On(SayHello_ItemReceivedGift, &Gift::ClickInReturn)
      .OnSuccess(Events::ServerFriendSendGift, &Gift::UpdateSendStatus)
      .OnSuccess(Events::ServerFriendReceiveGift, &Gift::UpdateReceivedStatus);
  // No reply is listened to here: after a deletion the panel rebuilds the whole list, and with it
  // these rows.
  handlers.Panel<UIBinderItemDeleteFriend>(UIPanelType::ItemDeleteFriend)
      .On(SelectDeleteFriend_ItemDeleteFriend, &UIBinderItemDeleteFriend::SelectDeleteFriend);
  handlers.Panel<UIBinderItemFriendApply>(UIPanelType::ItemFriendApply)
      .On(AcceptFriend_ItemFriendApply, &UIBinderItemFriendApply::AcceptFriend)
      .On(RefuseFriend_ItemFriendApply, &UIBinderItemFriendApply::RefuseFriend);
  handlers.Panel<UIBinderItemFriendLock>(UIPanelType::ItemFriendLock);
  handlers.Panel<UIBinderItemFriendHelper>(UIPanelType::ItemFriendHelper)
      .On(GetAward_ItemFriendHelper, &UIBinderItemFriendHelper::GetAward);
  using Strength = UIBinderItemFriendStrength;
  handlers.Panel<Strength>(UIPanelType::ItemFriendStrength)
      .On(StrengthBuf_ItemFriendStrength, &Strength::StrengthBuf)
      .On(StrengthBuf1_ItemFriendStrength, &Strength::StrengthBuf)
      .OnSuccess(Events::ServerFriendReceiveBuff, &Strength::UpdateBuffStatus);
}

}  // namespace tavu
