// The evil stages, shown with fixed sample data and reached by no menu: Map_EvilMain with its cells ItemEvil, the
// stage's EvilStageDetail, its boss's EvilBossDetail, and SelectHelperFriend with its cells ItemEvilUserSlot.
#include <string_view>

#include "data/conditions/data_parser_helper.h"
#include "data/conditions/enum_condition_helper.h"
#include "data/conditions/message_ids.h"
#include "data/temp_data.h"
#include "engine/core/text.h"
#include "game/character/player.h"
#include "game/player/player_manager.h"
#include "game/rules/common/lookups.h"
#include "ui/events.h"
#include "ui/features/campaign/campaign_panels.h"
#include "ui/framework/panel.h"

namespace tavu {
namespace {

// Each panel numbers its own slots and events, so 1 recurs from enum to enum. A slot number is
// only passed to the onUpdate calls of its own binder, and an event number only to the matching
// registration in RegisterMapEvilMain.
enum MainSlot { Txt_MainTitle = 1, Lst_Evils = 2 };
enum MainEvent { Close_Map_EvilMain = 1 };

enum EvilSlot {
  Txt_CountDes = 4,
  Txt_Normal = 5,
  Txt_Hard = 6,
  Img_GrayCover = 7,
  Btn_Normal = 8,
  Btn_Hard = 9,
  Btn_AddCount = 10,
};
enum EvilEvent { DoNormalEvil_ItemEvil = 1, DoHardEvil_ItemEvil = 2, AddEvilChallengeCount_ItemEvil = 3 };

enum StageSlot {
  Txt_StageTitle = 1,
  Txt_Boss = 2,
  Con_Boss = 3,
  Txt_Detail = 4,
  Txt_Des = 5,
  Txt_Dificulty = 6,
  Txt_SuccessAward = 7,
  Txt_FailedAward = 8,
  Txt_SelectFriend = 9,
};
enum StageEvent { BossDetail_EvilStageDetail = 1, SelectFriend_EvilStageDetail = 2, Close_EvilStageDetail = 3 };

enum BossSlot { Txt_BossTitle = 1, SonItem_UserInfo = 2 };
enum BossEvent { DoHardEvil_EvilBossDetail = 1 };

enum HelperSlot {
  Txt_StrongHelp = 1,
  Txt_StrongHard = 4,
  Txt_NormalHelp = 5,
  Txt_NormalHard = 6,
  Txt_SystemCpmmend = 7,
  Txt_MyFriend = 8,
  Lst_SystemCommend = 9,
  Lst_MyFriend = 10,
};
enum HelperEvent {
  // Bound to OnClose at registration, so despite its name this event closes the helper panel and
  // starts no fight.
  DoHardEvil_SelectHelperFriend = 1,
  DoStrongHelp_SelectHelperFriend = 2,
  DoNormalHelp_SelectHelperFriend = 3
};

enum UserSlot { Img_Select = 1 };
enum UserEvent { DoHardEvil_ItemEvilUserSlot = 1 };

// An id that stands alone goes straight to onUpdateTxt; one that is joined to other text or has a
// placeholder filled goes through DataParserHelper::getMessage first.
constexpr MessageId kStrongHelp{4621};
constexpr MessageId kNormalHelp{4622};
constexpr MessageId kRecommended{4623};
constexpr MessageId kMyFriends{4624};
constexpr MessageId kTitle{4625};
constexpr MessageId kChallengesLeft{4626};
constexpr MessageId kNormal{4627};
constexpr MessageId kHard{4628};
constexpr MessageId kBuyChallenge{4631};
constexpr MessageId kBossTitle{4632};
constexpr MessageId kDifficulty{4633};
constexpr MessageId kWinAward{4634};
constexpr MessageId kLossAward{4635};
constexpr MessageId kBoss{4636};
constexpr MessageId kChooseHelper{4637};
constexpr MessageId kDetails{4638};
// The sample stage's words.
constexpr MessageId kStageName{204201};
constexpr MessageId kStageStory{204202};
constexpr MessageId kWinGives{204203};
constexpr MessageId kLossGives{204204};
/// In `TD::val`: 1 when the stage's detail was opened for the hard fight.
constexpr std::string_view kHardKey = "Hard_EvilStageDetail";
constexpr int kChallengePrice = 60;

// Gives 0 when there is no local player, so the panels that pass it to a son item need no check of
// their own.
int LocalPlayerId() {
  const Ref<Player> player = PlayerManager::LocalPlayer();
  return player ? player->PlayerUID() : 0;
}

class UIBinderMap_EvilMain final : public ClosableBinder {
 public:
  void OnStart() override {
    onUpdateTxt(Txt_MainTitle, kTitle);
    // Each number becomes the data of one ItemEvil cell, and that cell decides from it whether its
    // stage is open.
    onUpdateLst(Lst_Evils, std::vector<int>{0, 1, 2});
  }
};

/// Only the first stage is open; the counts are samples that nothing changes.
class UIBinderItemEvil final : public ItemBinder<int> {
 public:
  void Refresh() override {
    onUpdateTxt(Txt_Normal, kNormal);
    onUpdateTxt(Txt_Hard, kHard);
    // The message's %num% gives way to defaultChallengeTime, so the cell shows 3.
    onUpdateTxt(Txt_CountDes,
                Replace(DataParserHelper::getMessage(kChallengesLeft), "%num%", ToText(defaultChallengeTime)));
    // Of the list's 0, 1 and 2, only 0 gives true: that cell drops its grey cover and shows its
    // count and three buttons, while 1 and 2 do the reverse. Every slot is set in both cases, so a
    // cell refreshed with another number keeps nothing of its former look.
    _HaveOpen = data == 0;
    const UIStateType open = _HaveOpen ? UIStateType::Show : UIStateType::Hide;
    onUpdateState(Img_GrayCover, _HaveOpen ? UIStateType::Hide : UIStateType::Show);
    for (const int slot : {Txt_CountDes, Btn_AddCount, Btn_Hard, Btn_Normal}) onUpdateState(slot, open);
  }

  void DoNormalEvil() const { Open(false); }
  void DoHardEvil() const { Open(true); }

  /// Asks the price and buys nothing.
  void AddEvilChallengeCount() const {
    // At the ceiling the button does nothing. With the starting values 1 and 5 the dialog opens.
    if (currentTime >= maxChallengeTime) return;
    UIHub::LoadCheckCostDialogUI(DataParserHelper::getMessage(Messages::kCost),
                                 UIFeatureCommon::GetItemIcon(ENUM_CONDITION_DIAMOND), kChallengePrice,
                                 DataParserHelper::getMessage(kBuyChallenge), UIHub::ConfirmAndCancelButtons());
  }

  bool _HaveOpen = false;
  // The ceiling that AddEvilChallengeCount checks; Open checks defaultChallengeTime instead, and
  // both compare it with currentTime.
  int maxChallengeTime = 5;
  int defaultChallengeTime = 3;
  int currentTime = 1;

 private:
  // Both fight buttons come here and differ only in the flag. With 1 against 3 the check lets them
  // through.
  void Open(bool hard) const {
    if (currentTime >= defaultChallengeTime) return;
    // Set before the panel loads, because the detail's OnStart takes the flag to word its
    // difficulty.
    TD::val.Set(kHardKey, hard);
    UIHub::LoadUI(UIPanelType::EvilStageDetail);
  }
};

class UIBinderEvilStageDetail final : public ClosableBinder {
 public:
  void OnStart() override {
    // The stage has no rows of its own: its name, story, difficulty and awards are the sample's words.
    const bool hard = TD::val.Take<bool>(kHardKey);
    onUpdateTxt(Txt_StageTitle, kStageName);
    onUpdateTxt(Txt_Boss, kBoss);
    // The boss's place is given the local player's id, or 0 without a player.
    onUpdateSonItem(Con_Boss, LocalPlayerId());
    onUpdateTxt(Txt_Detail, kDetails);
    onUpdateTxt(Txt_Des, kStageStory);
    // Caption and word are joined into one text: the flag picks the message of kHard when true and
    // of kNormal when false.
    onUpdateTxt(Txt_Dificulty,
                DataParserHelper::getMessage(kDifficulty) + DataParserHelper::getMessage(hard ? kHard : kNormal));
    onUpdateTxt(Txt_SuccessAward, DataParserHelper::getMessage(kWinAward) + DataParserHelper::getMessage(kWinGives));
    onUpdateTxt(Txt_FailedAward, DataParserHelper::getMessage(kLossAward) + DataParserHelper::getMessage(kLossGives));
    onUpdateTxt(Txt_SelectFriend, kChooseHelper);
  }
};

class UIBinderEvilBossDetail final : public ClosableBinder {
 public:
  void OnStart() override {
    // Only the caption comes from the messages; the name after it is a literal.
    onUpdateTxt(Txt_BossTitle, DataParserHelper::getMessage(kBossTitle) + "BoosName");
    onUpdateSonItem(SonItem_UserInfo, LocalPlayerId());
  }
};

/// Sample helpers: three recommended and two friends, the first recommended chosen.
class UIBinderSelectHelperFriend final : public ClosableBinder {
 public:
  void OnStart() override {
    onUpdateTxt(Txt_StrongHelp, kStrongHelp);
    onUpdateTxt(Txt_NormalHelp, kNormalHelp);
    onUpdateTxt(Txt_SystemCpmmend, kRecommended);
    onUpdateTxt(Txt_MyFriend, kMyFriends);
    // These numbers serve as user ids. The cells of both lists hear the same broadcast, so an id
    // must not occur in both lists, or one pick would mark two cells.
    onUpdateLst(Lst_SystemCommend, std::vector<int>{0, 1, 2});
    onUpdateLst(Lst_MyFriend, std::vector<int>{5, 6});
  }

  // Runs on the broadcast that a picked cell sends, not from OnStart. Picking the cell with id 5
  // gives "Strong Hard5" and "Normal Hard5".
  void UpdateHard(int userId) {
    onUpdateTxt(Txt_StrongHard, "Strong Hard" + ToText(userId));
    onUpdateTxt(Txt_NormalHard, "Normal Hard" + ToText(userId));
  }
};

class UIBinderItemEvilUserSlot final : public ItemBinder<int> {
 public:
  void Refresh() override {
    // Stored before the call below, which compares against it.
    _UserId = data;
    // Id 0 is the first choice, so the first recommended cell starts with the mark and the others
    // without it.
    UpdateSelectedStatus(0);
  }

  // Every cell runs this for each pick and compares the picked id with its own. After a pick of 5,
  // cell 5 shows its mark and cell 0 hides its own, with no cell knowing which was chosen before.
  void UpdateSelectedStatus(int userId) {
    _HaveSelect = _UserId == userId;
    onUpdateState(Img_Select, _HaveSelect ? UIStateType::Show : UIStateType::Hide);
  }

  // Changes no mark itself: the broadcast comes back to this cell through its own listener, as it
  // does to the others, and also reaches the panel's UpdateHard.
  void DoSelect() const { UINotifyMgr::Broadcast(Events::UISelectHelperUserIdEvilUserSlot, _UserId); }

  int _UserId = 0;
  bool _HaveSelect = false;
};

}  // namespace

// Ties each panel type to its binder and each event number to what it runs. The stage's two
// buttons only open further panels, so they are plain lambdas that need no binder.
void RegisterMapEvilMain(UIHandler& handlers) {
  handlers.Panel<UIBinderMap_EvilMain>(UIPanelType::Map_EvilMain).OnClose(Close_Map_EvilMain);
  handlers.Panel<UIBinderItemEvil>(UIPanelType::ItemEvil)
      .On(DoNormalEvil_ItemEvil, &UIBinderItemEvil::DoNormalEvil)
      .On(DoHardEvil_ItemEvil, &UIBinderItemEvil::DoHardEvil)
      .On(AddEvilChallengeCount_ItemEvil, &UIBinderItemEvil::AddEvilChallengeCount);
  handlers.Panel<UIBinderEvilStageDetail>(UIPanelType::EvilStageDetail)
      .On(BossDetail_EvilStageDetail, [] { UIHub::LoadUI(UIPanelType::EvilBossDetail); })
      .On(SelectFriend_EvilStageDetail, [] { UIHub::LoadUI(UIPanelType::SelectHelperFriend); })
      .OnClose(Close_EvilStageDetail);
  // The event's name speaks of a fight, but it is bound to closing the panel.
  handlers.Panel<UIBinderEvilBossDetail>(UIPanelType::EvilBossDetail).OnClose(DoHardEvil_EvilBossDetail);
  // The two kinds of help choose nothing yet.
  handlers.Panel<UIBinderSelectHelperFriend>(UIPanelType::SelectHelperFriend)
      .OnClose(DoHardEvil_SelectHelperFriend)
      .On(DoStrongHelp_SelectHelperFriend, [] {})
      .On(DoNormalHelp_SelectHelperFriend, [] {})
      .Listen(Events::UISelectHelperUserIdEvilUserSlot, &UIBinderSelectHelperFriend::UpdateHard);
  // The cell both sends and hears the selection event; without the listener, a picked cell would
  // never gain its mark and the old one would never lose it.
  handlers.Panel<UIBinderItemEvilUserSlot>(UIPanelType::ItemEvilUserSlot)
      .On(DoHardEvil_ItemEvilUserSlot, &UIBinderItemEvilUserSlot::DoSelect)
      .Listen(Events::UISelectHelperUserIdEvilUserSlot, &UIBinderItemEvilUserSlot::UpdateSelectedStatus);
}

}  // namespace tavu
