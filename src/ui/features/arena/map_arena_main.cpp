// The arena: Map_ArenaMain, the week's four matched rivals with the challenges left, the daily tasks and the ladder
// awards; its challenger cells, ItemCharaInfo_InMapArena; the arena card of one character, ItemCharaInfoInArenaMain;
// DialogMode, the reminder that the week is ending; and the award cells, ItemDailyAward and ItemArenaAward.
#include <algorithm>
#include <cmath>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/conditions/data_get_helper.h"
#include "data/conditions/data_parser_helper.h"
#include "data/conditions/enum_condition_helper.h"
#include "data/conditions/message_ids.h"
#include "data/data_storage.h"
#include "data/local_data.h"
#include "data/prototype_storage.h"
#include "data/temp_data.h"
#include "data/wire/daily_buy.h"
#include "engine/core/text.h"
#include "game/actors/audio/audio_manager.h"
#include "game/actors/audio/music_manager.h"
#include "game/character/player.h"
#include "game/modes/game_mode_arena.h"
#include "game/modes/mode_types.h"
#include "game/player/player_manager.h"
#include "game/rules/arena/arena_rules.h"
#include "game/rules/arena/arena_shop_rules.h"
#include "game/rules/campaign/stage_rules.h"
#include "game/rules/character/chara_rules.h"
#include "game/rules/common/costs.h"
#include "game/rules/common/lookups.h"
#include "game/rules/common/time_text.h"
#include "game/skills/skill_collection.h"
#include "game/skills/skill_manager.h"
#include "net/protocol_manager.h"
#include "protocol/requests.h"
#include "shell/time_manager.h"
#include "ui/events.h"
#include "ui/features/arena/arena_panels.h"
#include "ui/features/arena/arena_shop.h"
#include "ui/features/common/dialogs/select_buy_count.h"
#include "ui/features/common/helpers/awards.h"
#include "ui/features/common/helpers/jump_to.h"
#include "ui/features/common/helpers/shared_keys.h"
#include "ui/features/common/root/markers.h"
#include "ui/features/lobby/lobby_scene.h"
#include "ui/framework/panel.h"
#include "ui/framework/ui_notify_mgr.h"
#include "ui/modules/guide/module_guide.h"
#include "ui/modules/hud/vals_change_tip.h"
#include "ui/widgets/lists/list_base.h"

namespace tavu {
namespace {

namespace Arena = UIFeatureArena;

// SelectTab directs the arena panel: it shows one page and starts that page's loading. For the
// arena page it asks the server for a match, and the reply's event makes InitMap_Arena draw the
// rivals from DataStorage, each in a cell that holds a character card. A cell's fight is handed
// over through TD::obj under kArenaChallengeKey, after which the panel closes; the end of an arena
// fight triggers a new match request. Panels opened from here read their parameters from TD::val,
// so those are set before LoadUI.
constexpr int kTabs = 5;
constexpr int kRivalRows = 4;
constexpr int kDailyArena = ENUM_CONDITION_DAILY_ARENA;
constexpr int kArenaTickets = ENUM_CONDITION_ARENA_TICKET_COUNT;
constexpr int kArenaShopUnlock = 35;
// Base of the unlock rows for an instant win: the rival's slot is added, so slot 1 reads row 81
// and slot 2 reads row 82.
constexpr int kInstantWinUnlocks = 80;
constexpr int kArenaStageKind = 4;
constexpr int kSkillTabJump = 27;
constexpr int kTipWidth = 400;
constexpr std::string_view kTabKey = "ArenaMain_TabIndex";
constexpr std::string_view kReminderKey = "ArenaCompetion_CoolDownTime";
constexpr std::string_view kRuleKey = "ArenaRule_ArenaMain";
constexpr std::string_view kNewKey = "1039";

// The tab names have consecutive message ids, 4261 to 4265 for the five tabs; a new tab needs the
// next id and the next label slot.
constexpr int kFirstTabName = 4261;
// The shop's two sub-tabs take their names from 10284 and 10285 in the same way.
constexpr int kShopTabs = 2, kFirstShopTabName = 10284;
constexpr MessageId kBySkill{213005}, kAllRunes{213006};
constexpr std::string_view kShopTabKey = "ArenaShop_TabIndex";
constexpr MessageId kWeek{4272}, kOpponents{4270}, kLeft{4292}, kSettling{4266}, kStartsIn{4293};
constexpr MessageId kUnderReview{4267}, kUnderReviewDes{4268};
constexpr MessageId kTitle{13082};
constexpr MessageId kNoChallenges{4278};
constexpr MessageId kPoints{4283};
constexpr MessageId kWinGives{4284}, kSkillsEmpty{10055}, kFightAnyway{10056}, kFillSkills{10057};
constexpr MessageId kReminderTitle{13033}, kReminderWords{4184};
constexpr MessageId kTodayScoreTitle{4273};
constexpr MessageId kDailyNote{213011};
constexpr int kArenaDailyTips = 39;

std::string Message(MessageId id) { return DataParserHelper::getMessage(id); }

// Gives 0 while the player's own record isn't loaded, so callers need no null check of their own.
int MyId() {
  const Ref<character_info>& me = DataStorage::Instance().my_character_info;
  return me ? me->id : 0;
}

/// Today's free challenges and the tickets held.
int ChallengesLeft() {
  // Two free challenges and three tickets give 5. The text on the panel and the checks before a
  // fight both use this sum, so the number shown and the refusal at zero agree.
  return UIFeatureSysCost::GetLeftCanUseTime(kDailyArena) + DataGetHelper::GetConditionValue(kArenaTickets);
}

// The key's presence is itself the mark: DoFight sets it before starting the mode and takes it out
// again if the start fails.
bool FightUnderWay() { return TD::obj.Contains(kArenaChallengeKey); }

// The default button sound is switched off first because the challenge handlers play their own.
// The guide moves on before the handlers test for challenges left, so a refused tap still counts
// as the guide's step.
void AdvanceGuide() {
  AudioManager::Instance().Skip_Default_Button_Sound = true;
  if (const Handle<Module_Guide> guide = Module_Guide::Instance(); guide && guide->isPlaying()) {
    guide->GoNext("Map_ArenaMain", "Btn_FirstOppents");
  }
}

/// The arena: its week, the player's card, four rivals and the challenges left, or the countdown of the weekly pause.
class UIBinderMap_ArenaMain final : public ClosableBinder {
 public:
  enum Slot {
    Tab_Menu = 1,
    Con_Map_Arena = 2,
    Txt_ArenaTime = 4,
    Con_SonMyInfo = 5,
    Txt_OpponentInfo = 6,
    Lst_OppentInfo = 7,
    Txt_LeftChallengeTime = 8,
    Con_Detail = 10,
    Con_Settlement = 11,
    Txt_SettleMentTitle = 12,
    Txt_NextStartTime = 13,
    Con_DailyAward = 14,
    Txt_TodayScoreTitle = 15,
    Txt_TodayScore = 16,
    Lst_DailyAward = 17,
    Con_Award = 18,
    Lst_Awards = 19,
    Con_Rank = 20,
    Con_SonArenaRank = 21,
    Con_RankCover = 22,
    Txt_RankUnderReview = 23,
    Txt_RankUnderReviewDes = 24,
    Con_ArenaShop = 25,
    Lst_Runes = 26,
    Txt_ArenaCurrcyOwnTitle = 27,
    Img_ArenaCurrcy = 28,
    Txt_ArenaCurrcyOwnCount = 29,
    // First of five consecutive slots, 30 to 34, reached as this value plus the tab's index. That
    // is why the next slot declared is 35.
    Txt_SelectedManu1 = 30,
    Txt_NextStartTimeTitle = 35,
    Unlock_MapArenaShop_Con = 36,
    Unlock_MapArenaShop_Desc = 37,
    Img_New = 38,
    Btn_Close = 39,
    Tab_ShopMenu = 40,
    // Slots 41 and 42 belong to the two shop sub-tabs and are reached by adding the index, so 42
    // must stay free for the second.
    Txt_SelectedShopManu1 = 41,
    Btn_Filter = 43,
    Lst_Suits = 44,
    Con_Runes = 45,
    Con_Suits = 46,
    Txt_Title = 47,
    Btn_MoBai = 48,
    Btn_RuneView = 49,
    Con_RuneList = 50,
    Lst_RuneSkills = 51,
    Con_RuneSkills = 52,
    // The shop tab's name over its lock, which reads as the tab's own.
    Txt_ShopLockName = 53,
    Txt_DailyNote = 54,
  };
  enum Event {
    Close_Map_ArenaMain = 1,
    SelectTab_Map_ArenaMain = 2,
    AddChallenge_Map_ArenaMain = 3,
    ShowArenaInfo_Map_ArenaMain = 4,
    SelectShopTab_Map_ArenaMain = 5,
    DoFilter_Map_ArenaMain = 6,
    MoBai_Map_ArenaMain = 7,
    RuneView = 8,
  };

  void OnStart() override {
    // Lets the SelectTab call at the end of this method through: TabIndex is set to the same tab
    // just before, and the early return would otherwise leave tabs 1, 2 and 4 without a page.
    isFirstTime = true;
    UIFeatureUnlock::AddBesideName(kArenaShopUnlock, insID, Unlock_MapArenaShop_Con, Unlock_MapArenaShop_Desc);
    UIFeatureNew::Instance().Add(std::string(kNewKey), insID, Img_New);
    // Marks that the arena is open; OnEnd takes the mark away again.
    TD::val.Set(kInArenaKey, 1);
    std::vector<std::string> names;
    for (int tab = 0; tab < kTabs; ++tab) {
      names.push_back(DataParserHelper::getMessage(kFirstTabName + tab));
      onUpdateTxt(Txt_SelectedManu1 + tab, names.back());
    }
    onUpdateTxt(Txt_ShopLockName, names.back());  // The shop is the last tab.
    onUpdateGroupNames(Tab_Menu, names);
    onUpdateName(Btn_Close, Messages::kBack);
    onUpdateTxt(Txt_Title, kTitle);
    onUpdateName(Btn_MoBai, Messages::kWorship);
    onUpdateTxt(Txt_SettleMentTitle, kSettling);
    onUpdateTxt(Txt_RankUnderReview, kUnderReview);
    onUpdateTxt(Txt_RankUnderReviewDes, kUnderReviewDes);
    onUpdateTxt(Txt_OpponentInfo, kOpponents);
    std::vector<std::string> shopNames;
    for (int tab = 0; tab < kShopTabs; ++tab) {
      shopNames.push_back(DataParserHelper::getMessage(kFirstShopTabName + tab));
      onUpdateTxt(Txt_SelectedShopManu1 + tab, shopNames.back());
    }
    onUpdateGroupNames(Tab_ShopMenu, shopNames);
    onUpdateName(Btn_Filter, Messages::kFilter);
    onUpdateTxt(Txt_ArenaCurrcyOwnTitle, Messages::kYouHave);
    onUpdateImg(Img_ArenaCurrcy, UIFeatureCommon::GetItemIcon(ENUM_CONDITION_ARENA_MONEY));
    // -1 means that no sub-tab has been chosen since opening, which InitArenaShop turns into the
    // first one.
    ShopIndex = -1;
    // A tab left in TD::val by whoever opens the panel is honoured; without one it opens on the
    // arena page.
    TabIndex = TD::val.Take(kTabKey, 0);
    onUpdateGroupIdx(Tab_Menu, TabIndex);
    SelectTab(TabIndex);
  }

  void OnEnd() override {
    TD::val.Remove(kInArenaKey);
    // Must name the same key, owner and image as the Add in OnStart for the registration to be
    // undone.
    UIFeatureNew::Instance().Remove(std::string(kNewKey), insID, Img_New);
  }

  void OnUpdate() override {
    // The countdown and the rivals' list belong to the arena page, so the other tabs need no work
    // per frame.
    if (TabIndex != 0) return;
    ShareRoomWithRivals();
    // Follows the switch between the open week and the pause in both directions. As the pause
    // begins, SelectTab(0) swaps the page at once. As it ends, the last branch stores false in
    // isCoolDown and still draws the countdown, and the following frame finds the flag false and
    // reloads the page with a new match request.
    if (currentStaus == 1) {
      isCoolDown = Arena::CheckIsCoolDown();
      if (isCoolDown) SelectTab(0);
    } else if (!isCoolDown) {
      SelectTab(0);
    } else {
      isCoolDown = Arena::CheckIsCoolDown();
      ShowNextStartTime();
    }
  }

  /// The ladder's board, unless the week's ladder is under review.
  void InitRank() {
    onUpdateState(Con_Rank, UIStateType::Show);
    onUpdateState_ShowOrHide(Btn_MoBai,
                             UIFeatureCommon::CheckInterServerIsUnLocked() && UIFeatureCommon::CheckMoBaiIsUnLocked());
    // Despite the method's name, true here means that the board must stay covered.
    const bool underReview = Arena::CheckShowRank();
    onUpdateState_ShowOrHide(Con_SonArenaRank, !underReview);
    onUpdateState_ShowOrHide(Con_RankCover, underReview);
    if (underReview) return;
    // Emptied so that the board isn't built from an older load. The character cards read their
    // place from this same store, so a card drawn before the next fetch shows no place.
    DataStorage::Instance().dict_lb_ladder_info.Clear();
    onUpdateSonItem(Con_SonArenaRank, 1);
  }

  void DoMoBai() {
    if (!UIFeatureCommon::CheckAvailable(UIPanelType::MoBai)) return;
    // Set before LoadUI, so that the value is there when the opened panel starts.
    TD::val.Set(kMoBaiTabKey, 1);
    UIHub::LoadUI(UIPanelType::MoBai);
  }

  // Switches the page and loads its content. It is called by the tab group, by OnStart and by
  // OnUpdate when the weekly pause begins or ends, so it has to cope with being given the tab that
  // is already open.
  void SelectTab(int index) {
    // Choosing the open tab again does nothing, except for tab 0, which must be able to change
    // between rivals and countdown, and tab 3, which fetches the board again.
    if (index == TabIndex && !isFirstTime && index != 0 && index != 3) return;
    // The other tabs' cells are not in this version: the tab stays where it was.
    if (index >= 3 && !UIFeatureCommon::CheckAvailable(CellOfTab(index))) {
      // The group has already moved its highlight to the tapped tab, so it is set back to the tab
      // whose page is still showing.
      onUpdateGroupIdx(Tab_Menu, TabIndex);
      return;
    }
    isFirstTime = false;
    TabIndex = index;
    // Each page is set once, the tab's shown: the arena's page is drawn again as the week's pause begins, and one
    // hidden under a player's finger loses the tap.
    const int pages[] = {Con_Map_Arena, Con_DailyAward, Con_Award, Con_Rank, Con_ArenaShop};
    for (int page = 0; page < std::ssize(pages); ++page) {
      onUpdateState(pages[page], page == index ? UIStateType::Show : UIStateType::Hide);
    }
    if (index == 4) {
      // A sub-tab requested through TD::val wins; otherwise the one chosen earlier in this opening
      // is kept, or -1 if there was none.
      if (TD::val.Contains(kShopTabKey)) ShopIndex = TD::val.Take(kShopTabKey, 0);
      InitArenaShop();
      return;
    }
    if (index == 1) {
      InitDailyAward();
      return;
    }
    if (index == 2) {
      InitAward();
      return;
    }
    if (index == 3) return InitRank();
    if (index != 0) return;
    isCoolDown = Arena::CheckIsCoolDown();
    // During the pause the page shows the countdown and returns before the reminder and the match
    // request, neither of which applies then.
    if (isCoolDown) {
      currentStaus = 0;
      onUpdateState(Con_Detail, UIStateType::Hide);
      onUpdateState(Con_Settlement, UIStateType::Show);
      ShowNextStartTime();
      return;
    }
    const Handle<Module_Guide> guide = Module_Guide::Instance();
    // The reminder needs three things: no guide running, which a dialog would cover, a text for
    // the time left in the week, and no reminder yet today.
    if (!(guide && guide->isPlaying()) && !Arena::GetGameOverCoolDownTimeStr().empty() &&
        Arena::CheckIsTheFirstTimeInToday()) {
      // Storing the time under the key of the last reminder is what makes the check for the first
      // time today fail on later visits.
      LD::Set(Arena::LastRemindTimeKey(), TimeManager::Now().ToString());
      // DialogMode fills in its words when it finds this key, so it must be set before the dialog
      // is loaded.
      TD::val.Set(kReminderKey, 1);
      UIHub::LoadUI(UIPanelType::DialogMode);
    }
    currentStaus = 1;
    // This sends the request and draws nothing. The rivals and the challenges left appear when the
    // successful reply reaches UpdateArenaOpponentLst.
    GetArenaOpponentLst();
    onUpdateState(Con_Detail, UIStateType::Show);
    onUpdateState(Con_Settlement, UIStateType::Hide);
  }

  // Draws the arena page from what the store holds, so it should run after a match reply. Without
  // the player's own challenge record the rivals' list is emptied.
  void InitMap_Arena() {
    onUpdateTxt(Txt_ArenaTime, Message(kWeek) + Arena::GetWeekDateStr());
    onUpdateSonItem(Con_SonMyInfo, MyId());
    const DataStorage& store = DataStorage::Instance();
    std::vector<Ref<character_challenge_info>> opponents;
    if (const Ref<character_challenge_info>& mine = store.my_character_challenge_info) {
      // Keeps the order of the four match ids and skips those without a record. If the second is
      // missing, the list has three rows and the third rival sits in row two; the cells therefore
      // look up their slot by character id and not by row.
      for (const int id : {mine->match_id_1, mine->match_id_2, mine->match_id_3, mine->match_id_4}) {
        if (const Ref<character_challenge_info> record = store.dict_character_challenge_info.Get(id)) {
          opponents.push_back(record);
        }
      }
    }
    onUpdateLst(Lst_OppentInfo, opponents);
    UpdateLeftChallengeTime();
  }

  void InitDailyAward() {
    onUpdateTxt(Txt_TodayScoreTitle, kTodayScoreTitle);
    // The tasks start afresh at the hour that starts the game day, when the server counts the day's scores anew.
    onUpdateTxt(Txt_DailyNote, UIFeatureCommon::WithDayStart(DataParserHelper::getMessage(kDailyNote)));
    UpdateTodayScore();
    onUpdateLst(Lst_DailyAward, Arena::GetTaskList());
  }

  void UpdateTodayScore() {
    const Ref<character_daily_info>& today = DataStorage::Instance().my_character_daily_info;
    // Without a daily record the score reads 0, the same value UpdateTaskStatus assumes for the
    // tasks.
    onUpdateTxt(Txt_TodayScore, today ? today->task_ladder_score : 0);
  }

  /// The daily record renewed at the day's turn: the open panel counts the new day's challenges and score.
  void FollowTheDay() {
    UpdateLeftChallengeTime();
    UpdateTodayScore();
  }

  /// The week's awards by place, the best first.
  void InitAward() {
    std::vector<Ref<ladder_award_config>> awards;
    for (const Ref<ladder_award_config>& row : PrototypeStorage::Instance().dict_ladder_award_config) {
      // The table also holds awards of other kinds; type 0 marks those of the weekly ladder.
      if (row->type == 0) awards.push_back(row);
    }
    // Sorts by id downwards, so ids 1, 2 and 3 are listed as 3, 2, 1. ItemArenaAward picks its
    // background from the row's position, so changing this order moves the marks too.
    std::ranges::stable_sort(awards, std::greater{}, &ladder_award_config::id);
    onUpdateLst(Lst_Awards, awards);
  }

  // Fills in the currency and sets the sub-tab, but not the goods: these are drawn once
  // SelectShopTab receives the event and calls UpdateShop.
  void InitArenaShop() {
    UpdateArenaCurrency();
    // The view answers with its sub-tab's event.
    onUpdateGroupIdx(Tab_ShopMenu, ShopIndex == -1 ? 0 : ShopIndex);
  }

  void SelectShopTab(int index) {
    ShopIndex = index;
    UpdateShop();
  }

  // Redraws the goods of the current sub-tab. It is also called when the filters change and the
  // shop's list is announced as updated, possibly before the shop was opened; ShopIndex is then -1
  // and both containers stay hidden.
  void UpdateShop() {
    onUpdateState(Con_Runes, UIStateType::Hide);
    onUpdateState(Con_Suits, UIStateType::Hide);
    if (ShopIndex == 1) {
      onUpdateState(Con_Suits, UIStateType::Show);
      // The test is on the Ref, not on the vector's size: a missing selection falls back to the
      // full list of suits, while an existing empty one is passed on and lists none.
      const Ref<std::vector<int>> chosen = TD::Object<std::vector<int>>(kSuitFilterKey);
      onUpdateLst(Lst_Suits, Arena::GetSuitesLstInShop(chosen ? *chosen : Arena::GetSuitIdsLst()));
    } else if (ShopIndex == 0) {
      onUpdateState(Con_Runes, UIStateType::Show);
      const Ref<std::vector<int>> chosen = TD::Object<std::vector<int>>(kRuneFilterKey);
      const std::vector<int> skills = chosen ? *chosen : Arena::GetDefaultSkilliIdList();
      // The button names the view it leads to, not the one on screen.
      onUpdateName(Btn_RuneView, runesBySkill ? kAllRunes : kBySkill);
      onUpdateState_ShowOrHide(Con_RuneList, !runesBySkill);
      onUpdateState_ShowOrHide(Con_RuneSkills, runesBySkill);
      if (runesBySkill) {
        // One heading for each skill on sale that the filter keeps, in the shop's order.
        std::vector<int> shown;
        // Walks the shop's skills and not the filter's, so the shop decides the order. With 5, 2,
        // 9 on sale and a filter of 9, 5 the headings are 5, 9.
        std::ranges::copy_if(Arena::GetSkilliIdList(), std::back_inserter(shown),
                             [&](int id) { return std::ranges::find(skills, id) != skills.end(); });
        onUpdateLst(Lst_RuneSkills, shown);
      } else {
        onUpdateLst(Lst_Runes, Arena::GetRunesLstInShopByFilter(skills));
      }
    }
  }

  /// The runes as one list, or under the skill that each belongs to.
  void ToggleRuneView() {
    // The choice affects the rune page alone, but UpdateShop redraws whichever sub-tab is current,
    // using the filter as it stands.
    runesBySkill = !runesBySkill;
    UpdateShop();
  }

  /// A filter that selects everything is no filter: the dialog then shows nothing selected.
  void DoFilter() const {
    // Compares counts, not contents: with 12 suits on offer, a selection of 12 is removed before
    // the dialog opens, while one of 11 is kept and shown as chosen.
    const auto open = [](std::string_view key, std::size_t all, UIPanelType dialog) {
      const Ref<std::vector<int>> chosen = TD::Object<std::vector<int>>(key);
      if (chosen && chosen->size() >= all) TD::obj.Remove(key);
      UIHub::LoadUI(dialog);
    };
    // With no sub-tab chosen, at -1, neither line opens a dialog.
    if (ShopIndex == 0) open(kRuneFilterKey, Arena::GetDefaultSkilliIdList().size(), UIPanelType::RuneFilter);
    if (ShopIndex == 1) open(kSuitFilterKey, Arena::GetSuitIdsLst().size(), UIPanelType::SuitFilter);
  }

  void UpdateArenaCurrency() {
    const Ref<character_info>& me = DataStorage::Instance().my_character_info;
    onUpdateTxt(Txt_ArenaCurrcyOwnCount, me ? me->arena_money : 0);
  }

  void UpdateLeftChallengeTime() {
    // The message holds the placeholder %num%, so word order stays with the translation.
    onUpdateTxt(Txt_LeftChallengeTime, Replace(Message(kLeft), "%num%", ToText(ChallengesLeft())));
  }

  void UpdateArenaOpponentLst() { InitMap_Arena(); }

  // Static because it needs nothing from the panel. Its reply arrives as the ServerArenaGetMatch
  // event, which is where the redraw happens.
  static void GetArenaOpponentLst() { Protocol_utility::ArenaGetMatch(); }

  static void AddChallenge() {
    const int left = UIFeatureSysCost::GetLeftCanBuyTime(ENUM_DAILY_BUY_DAILY_BUY_ARENA);
    // The unlimited marker is tested by name first, so an unlimited allowance gets through
    // whatever number stands for it.
    if (left != UIFeatureSysCost::kUnlimited && left <= 0) {
      UIHub::LoadCheckDialog_Notify(Message(Messages::kNoMoreChallengesToday), UIHub::ConfirmButton());
      return;
    }
    // The count dialog serves several kinds of purchase and learns from this key which one is
    // meant, so it is set before loading.
    TD::val.Set(kBuyKindKey, static_cast<int>(ENUM_DAILY_BUY_DAILY_BUY_ARENA));
    UIHub::LoadUI(UIPanelType::SelectBuyCount);
  }

  static void ShowArenaInfo() {
    TD::val.Set(kRuleKey, 1);
    UIHub::LoadUI(UIPanelType::Rule);
  }

  // Runs when a daily purchase succeeds. The number is recomputed before the notice opens, so the
  // panel behind it already shows the new count.
  void BuyChallengeCuccess() {
    UpdateLeftChallengeTime();
    UIHub::LoadCheckDialog_Notify(Message(Messages::kPurchased), UIHub::ConfirmButton());
  }

  int TabIndex = 0;
  int ShopIndex = -1;
  // OnStart resets the sub-tab but not this flag.
  bool runesBySkill = false;
  bool isFirstTime = true;
  bool isCoolDown = false;
  // Which half of the arena page is showing: 1 for the rivals, 0 for the countdown. OnUpdate
  // compares it with the clock to notice a change.
  int currentStaus = 0;

 private:
  /// A phone's view of the rivals holds three and scrolls to the fourth; a taller one that holds all four gives their
  /// rows what it has beyond them, so the cards reach down to the challenges left rather than leave a bare stretch in
  /// the box. Fewer rivals keep four rows' heights. Their cells take the height once they are built.
  void ShareRoomWithRivals() {
    const Handle<ListBase> list = GetComponent<ListBase>(Lst_OppentInfo);
    // The list may not exist or may not have measured its cells yet. As this runs in each frame of
    // the arena page, returning simply tries again in the next.
    if (!list || list->itemWidth <= 0 || list->itemHeight <= 0) return;
    // The original height is remembered once, before any stretching. If the room were shared out
    // from the already stretched height, the rows would change again from frame to frame.
    if (!phoneRowHeight_) phoneRowHeight_ = list->itemHeight;
    const float before = list->itemHeight;
    list->ShareAddedHeight(*phoneRowHeight_, list->RoomBeyondLines(kRivalRows, *phoneRowHeight_), kRivalRows);
    // Passes the height on to the cells when it moved by at least half a unit, so rounding
    // differences don't lay the list out again in each frame.
    if (std::abs(list->itemHeight - before) >= 0.5f) list->SetItemHeight(list->itemHeight);
  }

  std::optional<float> phoneRowHeight_;

  void ShowNextStartTime() {
    onUpdateTxt(Txt_NextStartTimeTitle, kStartsIn);
    onUpdateTxt(Txt_NextStartTime, Arena::GetCoolDownTimeString());
  }

  // Names the cell type a tab needs, so that SelectTab can ask whether it is available. It is
  // asked for tabs 3 and 4, so the default stands for the shop.
  static UIPanelType CellOfTab(int tab) {
    switch (tab) {
      case 3:
        return UIPanelType::ItemArenaRank;
      default:
        return UIPanelType::ItemGoodRune_InArenaShop;  // The shop's cells are registered with it.
    }
  }
};

/// One matched rival: its card and the way to fight it, or to win at once in the first two slots.
class UIBinderItemCharaInfo_InMapArena final : public ItemBinder<Ref<character_challenge_info>> {
 public:
  enum Slot { Con_SonItem = 1, Txt_Challenge = 2, Btn_Challenge = 3, Btn_VipChallenge = 4, Txt_VipLimit = 5 };
  enum Event { DoChallenge_ItemCharaInfo_InMapArena = 1, VipChallenge_ItemCharaInfo_InMapArena = 2 };

  void Refresh() override {
    challengeInfo = data;
    onUpdateTxt(Txt_Challenge, Messages::kChallengeFloor);
    // The card inside needs the rival's character record, so without it nothing but the caption is
    // set.
    if (!challengeInfo || !DataStorage::Instance().dict_character_info.Get(challengeInfo->id)) return;
    // Must be set before InstantWinRow is used below, since that row's id is computed from it.
    index = Arena::GetArenaChallengeIndex(challengeInfo->id);
    onUpdateName(Btn_VipChallenge, Messages::kChallengeFloor);
    // The two buttons exclude each other: slots 1 and 2 show the instant win button, slots 3 and 4
    // the ordinary one.
    onUpdateState_ShowOrHide(Btn_VipChallenge, index < 3);
    onUpdateState_ShowOrHide(Btn_Challenge, index > 2);
    if (index <= 2) {
      // Shows the unlock row's text beside the instant win button; a missing row leaves the label
      // as it was.
      if (const Ref<system_unlock_config> unlock = InstantWinRow()) onUpdateTxt(Txt_VipLimit, unlock->unlocked_text);
    }
    onUpdateSonItem(Con_SonItem, challengeInfo->id);
  }

  // Takes the obstacles in order: no challenges left, a fight already under way, another fight on
  // its way, then empty skill slots, which ask a question instead of refusing. With none of these,
  // DoFight starts at once.
  void DoChallenge() {
    AdvanceGuide();
    AudioManager& audio = AudioManager::Instance();
    if (ChallengesLeft() < 1) {
      UIHudText_ValsChangeTip::Instance().Show(Message(kNoChallenges));
      audio.PlayUISESkipDefCheckSuccess(UISound::kFight, false);
      return;
    }
    if (FightUnderWay()) {
      audio.PlayUISE(UISound::kRefuse);
      UIHudText_ValsChangeTip::Instance().Show(Message(Messages::kFightUnderWay), "", kTipWidth);
    } else if (!UIFeatureCommon::CheckNoFightOnItsWay()) {
      audio.PlayUISE(UISound::kRefuse);
    } else if (PvpSkillsMissing()) {
      audio.PlayUISE(UISound::kConfirm);
      // The dialog answers later, when the list may have been rebuilt, so its handler holds a Ref
      // to this cell instead of a bare this.
      const Ref<UIBinderItemCharaInfo_InMapArena> self = RefTo(this);
      UIHub::LoadCheckDialog_Notify(Message(kSkillsEmpty),
                                    {{UIEnum_CheckDlgBtnType::Confirm, Message(kFillSkills)},
                                     {UIEnum_CheckDlgBtnType::Cancel, Message(kFightAnyway)}},
                                    [self](UIEnum_CheckDlgBtnType button) {
                                      // The buttons carry their own words: Cancel is labelled as
                                      // fighting anyway and starts the fight, while Confirm leads
                                      // to the skill page. Swapping the labels means swapping
                                      // these branches.
                                      if (button == UIEnum_CheckDlgBtnType::Cancel) {
                                        self->DoFight();
                                      } else if (button == UIEnum_CheckDlgBtnType::Confirm) {
                                        UIFeatureCommon::JumpTo(kSkillTabJump, 1, true);
                                      }
                                    });
    } else {
      DoFight();
      audio.PlayUISE(UISound::kConfirm);
    }
    audio.PlayUISESkipDefCheckSuccess(UISound::kFight, true);
  }

  // Wins at once where the unlock row's condition holds and otherwise becomes an ordinary
  // challenge, so the button works before the unlock too.
  void VipChallenge() {
    const Ref<system_unlock_config> unlock = InstantWinRow();
    if (!unlock || !DataGetHelper::CheckConditionString(unlock->condition)) {
      DoChallenge();
      return;
    }
    // Placed after the fallback because DoChallenge advances the guide itself; called earlier, it
    // would move the guide on twice for one tap.
    AdvanceGuide();
    AudioManager& audio = AudioManager::Instance();
    if (ChallengesLeft() < 1) {
      UIHudText_ValsChangeTip::Instance().Show(Message(kNoChallenges));
      audio.PlayUISESkipDefCheckSuccess(UISound::kConfirm, false);
      return;
    }
    if (FightUnderWay()) {
      UIHudText_ValsChangeTip::Instance().Show(Message(Messages::kFightUnderWay), "", kTipWidth);
      audio.PlayUISESkipDefCheckSuccess(UISound::kConfirm, false);
      return;
    }
    // No mode is started and the panel stays open: the server is told the slot, and the success
    // event redraws the rivals.
    Protocol_utility::ArenaWin(index);
    audio.PlayUISESkipDefCheckSuccess(UISound::kConfirm, true);
  }

  /// Hands the fight to the arena mode; the server hears the slot when it starts.
  void DoFight() const {
    if (!challengeInfo) return;
    const int slot = Arena::GetArenaChallengeIndex(challengeInfo->id);
    // Slot 0 means that the character isn't among the current matches, for example after the list
    // was renewed while the question about skills was open.
    if (slot == 0) return;
    // Set before StartMode, so that the challenge is in place when the mode begins.
    TD::obj.Set(kArenaChallengeKey, challengeInfo);
    // The last argument carries the slot, as in ArenaStart,3 for the third rival. If the start is
    // refused, the key is removed; left behind, it would make FightUnderWay block later
    // challenges.
    if (!UIFeatureCommon::StartMode(GameModeType::PVPArena,
                                    UIFeatureBattle::GetStageConfigIdByTypeEnum(kArenaStageKind), challengeInfo->id,
                                    "ArenaStart," + ToText(slot))) {
      return TD::obj.Remove(kArenaChallengeKey);
    }
    // Reached after a successful start: the music stops, the arena closes and the main menu is
    // told to turn to the battle.
    MusicManager::Instance().StopBGM();
    UIHub::CloseUI(UIPanelType::Map_ArenaMain);
    UINotifyMgr::Broadcast(Events::U2uJumpToMainmenu, UIEnum_MainMenu::Battle);
  }

  Ref<character_challenge_info> challengeInfo;
  int index = 0;

 private:
  Ref<system_unlock_config> InstantWinRow() const {
    // Gives null when the table has no such row, which both callers test for.
    return PrototypeStorage::Instance().dict_system_unlock_config.Get(kInstantWinUnlocks + index);
  }

  /// Fewer learnt skills sit in the player-versus-player slots than the set holds.
  static bool PvpSkillsMissing() {
    int filled = 0;
    for (const Ref<skill_info>& skill : DataStorage::Instance().my_skill_info_arr) {
      // A skill counts when it is learnt, at level 1 or more, and sits in a slot numbered above 0.
      if (skill->skill_level >= 1 && skill->pvp_slot_id > 0) ++filled;
    }
    const Ref<Player> player = PlayerManager::LocalPlayer();
    // Without a local player or a player-versus-player bag the set's size is unknown, so the
    // question is skipped and the fight goes ahead. The bag is checked here because the next line
    // uses it.
    if (!player) return false;
    if (!player->SkillMgr().GetSkillBag(SkillCollectionType::PVPSkillBag)) return false;
    // Three filled slots in a set of four count as missing, and four of four don't.
    return filled < player->SkillMgr().skillBagPVP().SkillMax();
  }
};

/// One character's arena card: who it is, its ladder level and score, and what beating it brings.
class UIBinderItemCharaInfoInArenaMain final : public ItemBinder<int> {
 public:
  enum Slot {
    Txt_CharaName = 1,
    Img_CharaAvatar = 2,
    Txt_Career = 3,
    Txt_Lv = 4,
    Txt_Lv_Title = 5,
    Txt_Force = 6,
    Txt_Force_Title = 7,
    Img_Vip = 8,
    Img_RebirthLv = 9,
    Img_ArenaLevelIcon = 10,
    Txt_ArenaLevel = 11,
    Txt_ArenaSuccessCount = 12,
    Txt_ArenaScoreTitle = 13,
    Txt_ArenaScore = 14,
    Txt_ArenaScorePer = 15,
    Pro_ArenaProgress = 16,
    Txt_ArenaSuccessTitle = 17,
    Txt_ArenaSuccessAddScore = 18,
    Img_ArenaCurrcyIcon = 19,
    Txt_ArenaSuccessAddCurrcy = 20,
    Txt_ArenaRank = 21,
    Txt_Add = 22,
  };
  enum Event { ShowCharaInfo_ItemCharaInfoInArenaMain = 1 };

  void Refresh() override {
    _charaId = data;
    // The cell may now stand for another character, so a detail request still waiting for the
    // former one must not open a card.
    showAvter = false;
    onUpdateTxt(Txt_Lv_Title, Messages::kLevelWord);
    onUpdateTxt(Txt_Force_Title, Messages::kPowerCaption);
    InitAllData();
    hasInit = true;
  }

  void InitAllData() {
    setAreanInfo();
    SetStaticShowProps();
  }

  // Called when the player's own record changes, which is why it looks for the card that shows the
  // player.
  void RefreshAllData() {
    if (_charaId == MyId() || !hasInit) InitAllData();
  }

  void setAreanInfo() {
    const DataStorage& store = DataStorage::Instance();
    // The player's own challenge record is kept apart from the rivals', so the id decides where to
    // look.
    const Ref<character_challenge_info> record =
        _charaId == MyId() ? store.my_character_challenge_info : store.dict_character_challenge_info.Get(_charaId);
    if (!record) return;
    onUpdateImg(Img_ArenaLevelIcon, Arena::GetArenaLevelGroupIcon(record->ladder_level));
    onUpdateTxt(Txt_ArenaLevel, Arena::GetArenaLevelGroup(record->ladder_level));
    onUpdateTxt(Txt_ArenaScoreTitle, Messages::kPointsCaption);
    // 0 means that there is no further score to reach. The plain score then replaces the bar,
    // which also keeps 0 from being used as its maximum; with 300 needed and 120 held, the bar's
    // text reads 120/300.
    const int next = Arena::GetArenaUpCurrentLevelNeedScore(record->ladder_level);
    onUpdateState_ShowOrHide(Pro_ArenaProgress, next != 0);
    onUpdateState_ShowOrHide(Txt_ArenaScore, next == 0);
    if (next != 0) {
      onUpdateProgress(Pro_ArenaProgress, record->ladder_score, next);
      onUpdateTxt(Txt_ArenaScorePer, ToText(record->ladder_score) + "/" + ToText(next));
    } else {
      onUpdateTxt(Txt_ArenaScore, record->ladder_score);
    }
    onUpdateTxt(Txt_ArenaSuccessCount, Arena::WinsText(record->win_counts));
    onUpdateTxt(Txt_ArenaSuccessTitle, kWinGives);
    onUpdateTxt(Txt_ArenaSuccessAddScore, "+" + ToText(Arena::GetArenaChallengeAddScore(_charaId)) + Message(kPoints));
    const int coins = Arena::GetArenaChallengeAddCoin(_charaId);
    // The icon, the number and the sign between form one group and are hidden together when a win
    // brings no coins.
    for (const int slot : {Img_ArenaCurrcyIcon, Txt_ArenaSuccessAddCurrcy, Txt_Add}) {
      onUpdateState_ShowOrHide(slot, coins != 0);
    }
    if (coins != 0) {
      onUpdateImg(Img_ArenaCurrcyIcon, UIFeatureCommon::GetItemIcon(ENUM_CONDITION_ARENA_MONEY));
      onUpdateTxt(Txt_ArenaSuccessAddCurrcy, coins);
    }
    // The place and its label show only once the ladder has been fetched.
    const Ref<lb_ladder_info> place = store.dict_lb_ladder_info.Get(_charaId);
    onUpdateState_ShowOrHide(Txt_ArenaRank, place != nullptr);
    if (place) onUpdateTxt(Txt_ArenaRank, place->order);
  }

  void SetStaticShowProps() {
    const Ref<character_info> info = DataStorage::Instance().dict_character_info.Get(_charaId);
    if (!info) return;
    // The level text is set when the number differs from the one last written. A cell reused for a
    // character of the same level can keep its text.
    if (info->level != _lv) {
      _lv = info->level;
      onUpdateTxt(Txt_Lv, _lv);
    }
    // The card shows the stored power plus the arena's adjustment for this character, so the
    // number can differ from the one shown elsewhere.
    onUpdateTxt(Txt_Force, info->battle_power + Arena::GetArenaChallengeAdjustBattlePower(_charaId));
    onUpdateImg(Img_CharaAvatar, info->avatar);
    onUpdatePlayerTxt(Txt_CharaName, info->name);
    // Once play across servers is unlocked, the line for the profession names the character's
    // server instead.
    if (UIFeatureCommon::CheckInterServerIsUnLocked()) {
      onUpdateTxt(Txt_Career, UIFeatureCommon::GetServerNameByCharacterId(_charaId));
    } else if (const Ref<profession_config> profession =
                   UIFeatureChara::GetProfessionConfigByProfressionId(info->profession)) {
      onUpdateTxt(Txt_Career, profession->name);
    }
    // The icon's name is built from the count, so a reborn value of 2 asks for UI_Icon_Rebirth2.
    onUpdateImg(Img_RebirthLv, info->reborn >= 1 ? "UI_Icon_Rebirth" + ToText(info->reborn) : std::string());
    onUpdateState_ShowOrHide(Img_RebirthLv, info->reborn >= 1);
    // Returns a level and not a yes or no: below 1 hides the badge, and higher values choose its
    // image.
    const int vip = UIFeatureChara::IsVip(_charaId);
    if (vip < 1) {
      onUpdateState(Img_Vip, UIStateType::Hide);
    } else {
      onUpdateImg(Img_Vip, UIFeatureCommon::getVipImgByVipLv(vip));
      onUpdateState(Img_Vip, UIStateType::Show);
    }
  }

  void ShowCharaInfoInBattle() {
    // Remembers that this card asked, before the request goes out, so that the reply can be
    // matched to a tap.
    showAvter = true;
    Protocol_character::GetCharacterDetail(_charaId);
    // A refused reply drops the request, so that a later card's reply opens no card unasked.
    ProtocolManager::SetHttpCallback(this, [this] { ShowAvterByServerBack(); }, [this] { showAvter = false; });
  }

  void ShowAvterByServerBack() {
    // Refresh and a refused request both clear the flag, so a reply that comes after either is
    // ignored.
    if (!showAvter) return;
    showAvter = false;
    TD::val.Set(kCheckedCharacterKey, _charaId);
    UIFeatureCommon::OpenFeature(UIPanelType::CharaInfoSocial);
  }

  int _charaId = 0;
  int _lv = 0;
  bool showAvter = false;
  bool hasInit = true;
};

/// The reminder that the arena week is ending.
class UIBinderDialogMode final : public UIBinder {
 public:
  enum Slot { Btn_MakeSure = 1, Txt_ArenaRemindDes = 3, Txt_Title = 4 };
  enum Event { MakeSure_DialogMode = 1, Close_DialogMode = 2 };

  void OnStart() override {
    onUpdateTxt(Txt_Title, kReminderTitle);
    // The key is set just before SelectTab opens the dialog and is used up here, so the words and
    // the button's name are filled in once for each reminder.
    if (!TD::val.Contains(kReminderKey)) return;
    TD::val.Remove(kReminderKey);
    onUpdateTxt(Txt_ArenaRemindDes, Message(kReminderWords) + Arena::GetGameOverCoolDownTimeStr());
    onUpdateName(Btn_MakeSure, Messages::kConfirm);
  }

  // Both of the dialog's events come here. The dialog closes first, and unless guide 6 is complete
  // the guide is then told that the arena panel is in front, as if it had just been entered.
  void OnBtnClose() override {
    Close();
    constexpr int kArenaGuide = 6;
    if (const Handle<Module_Guide> guide = Module_Guide::Instance(); guide && !guide->CheckHasComplete(kArenaGuide)) {
      guide->CheckEnterPanel(UIPanelType::Map_ArenaMain);
      guide->TriggerEvt("Guide_ArenaMain");
    }
  }
};

/// A place's award of the week's ladder: up to two rewards, the top places marked.
class UIBinderItemArenaAward final : public ItemBinder<Ref<ladder_award_config>> {
 public:
  enum Slot {
    Img_Icon = 1,
    Txt_Des = 2,
    Img_AwardIcon1 = 3,
    Txt_AwardCount1 = 4,
    Img_AwardIcon2 = 5,
    Txt_AwardCount2 = 6,
    // Img_Bg1 to Img_Bg5 cover 7 to 11 without gaps. Refresh reaches 8 to 10 by arithmetic, so
    // those numbers can't be given to other slots.
    Img_Bg1 = 7,
    Img_Bg5 = 11,
  };

  void Refresh() override {
    award = data;
    if (!award) return;
    onUpdateImg(Img_Icon, award->icon);
    onUpdateTxt(Txt_Des, award->description);
    // A reused cell may still show the marks of its former row, so the five are hidden before one
    // is chosen.
    for (int slot = Img_Bg1; slot <= Img_Bg5; ++slot) onUpdateState(slot, UIStateType::Hide);
    const int position = curIdxInList();
    // Rows 0 to 2 share the fifth background. Rows 8 to 11 take the first four in turn, so row 8
    // shows slot 7 and row 11 shows slot 10; other rows get none.
    if (position >= 0 && position <= 2) onUpdateState(Img_Bg5, UIStateType::Show);
    if (position >= 8 && position <= 11) onUpdateState(Img_Bg1 + position - 8, UIStateType::Show);
    for (const int slot : {Img_AwardIcon1, Img_AwardIcon2, Txt_AwardCount1, Txt_AwardCount2}) {
      onUpdateState(slot, UIStateType::Hide);
    }
    // The award reads like (101,5),(102,20). Split at the closing brackets it gives "(101,5" and
    // ",(102,20"; with the opening brackets and the joining comma removed, these become 101,5 and
    // 102,20, an item and its count.
    const std::vector<std::string> pieces = Split(award->award, ')');
    for (std::size_t piece = 0; piece < pieces.size() && piece < 2; ++piece) {
      const std::vector<std::string> parts = Split(Replace(Replace(pieces[piece], ",(", ""), "(", ""), ',');
      // A piece without exactly two parts is passed over and its slots stay hidden. The slots
      // follow the piece's number, so a bad first piece doesn't move the second one forward.
      if (parts.size() != 2) continue;
      const int icon = piece == 0 ? Img_AwardIcon1 : Img_AwardIcon2;
      const int count = piece == 0 ? Txt_AwardCount1 : Txt_AwardCount2;
      onUpdateState(icon, UIStateType::Show);
      onUpdateState(count, UIStateType::Show);
      onUpdateImg(icon, UIFeatureCommon::GetItemIcon(TryParseInt(parts[0]).value_or(0)));
      onUpdateTxt(count, TryParseInt(parts[1]).value_or(0));
    }
  }

  Ref<ladder_award_config> award;
};

/// A daily arena task: its reward, and whether today's points reach it and it was claimed today.
class UIBinderItemDailyAward final : public ItemBinder<Ref<task_config>> {
 public:
  enum Slot {
    Txt_AwardDes = 1,
    Img_AwardIcon = 2,
    Txt_AwardCount = 3,
    Txt_NotReach = 4,
    Btn_GetAward = 5,
    Img_Receievd = 6,
    Txt_Receieved = 7,
    Img_New = 8,
  };
  enum Event { GetAward_ItemDailyAward = 1 };

  void Refresh() override {
    task = data;
    if (!task) return;
    onUpdateTxt(Txt_AwardDes, task->task_desc);
    // Gives each task its own marker for news: task 7 uses 39_7. The key is kept in a member
    // because OnEnd needs the same text to take the marker away.
    _NewKey = ToText(kArenaDailyTips) + "_" + ToText(task->id);
    UIFeatureNew::Instance().Add(_NewKey, insID, Img_New, false);
    onUpdateTxt(Txt_NotReach, Messages::kNotYet);
    onUpdateName(Btn_GetAward, Messages::kTake);
    onUpdateTxt(Txt_Receieved, Messages::kClaimed);
    onUpdateTxt(Txt_AwardCount, task->item_num);
    onUpdateImg(Img_AwardIcon, UIFeatureCommon::GetItemIcon(task->item_id));
    UpdateTaskStatus();
  }

  void OnEnd() override {
    // The key is empty if no task was ever set, and then nothing was added that would have to be
    // removed.
    if (!_NewKey.empty()) UIFeatureNew::Instance().Remove(_NewKey, insID, Img_New, false);
  }

  // Chooses between the cell's three states. It also runs when the player's task records change,
  // which is how a claimed reward turns from a button into the received mark.
  void UpdateTaskStatus() {
    if (!task) return;
    const Ref<character_daily_info>& today = DataStorage::Instance().my_character_daily_info;
    const bool reached = (today ? today->task_ladder_score : 0) >= task->condition_num;
    // Claimed implies reached, so exactly one state is shown. For a task that needs 50 points, a
    // score of 30 shows the text for not reached, 60 shows the button, and 60 with the task
    // finished shows the mark.
    const bool claimed = reached && Arena::CheckDailyTaskFinished(task->id);
    onUpdateState_ShowOrHide(Txt_NotReach, !reached);
    onUpdateState_ShowOrHide(Btn_GetAward, reached && !claimed);
    onUpdateState_ShowOrHide(Img_Receievd, claimed);
  }

  void GetAward() const {
    // Sends the claim and leaves the cell unchanged; the button gives way when the task records
    // are updated.
    if (task) Protocol_activity::CompleteTask(task->id, kArenaTaskType);
  }

  Ref<task_config> task;
  std::string _NewKey;
};

}  // namespace

void RegisterMapArenaMain(UIHandler& handlers) {
  using Main = UIBinderMap_ArenaMain;
  // Replies don't carry data into these handlers: they redraw from the store. Rune and enchant
  // purchases refresh the currency, a new match or an instant win redraws the rivals, and the end
  // of an arena fight asks for a fresh match.
  handlers.Panel<Main>(UIPanelType::Map_ArenaMain)
      .On(Main::Close_Map_ArenaMain, &Main::OnBtnClose)
      .On(Main::SelectTab_Map_ArenaMain, &Main::SelectTab)
      .On(Main::AddChallenge_Map_ArenaMain, &Main::AddChallenge)
      .On(Main::ShowArenaInfo_Map_ArenaMain, &Main::ShowArenaInfo)
      .On(Main::SelectShopTab_Map_ArenaMain, &Main::SelectShopTab)
      .On(Main::DoFilter_Map_ArenaMain, &Main::DoFilter)
      .On(Main::MoBai_Map_ArenaMain, &Main::DoMoBai)
      .On(Main::RuneView, &Main::ToggleRuneView)
      .OnSuccess(Events::ServerArenaBuyRuneReel, &Main::UpdateArenaCurrency)
      .OnSuccess(Events::ServerArenaBuyEnchant, &Main::UpdateArenaCurrency)
      .Listen(Events::UpdateShopListInArenaShop, &Main::UpdateShop)
      .OnSuccess(Events::ServerArenaGetMatch, &Main::UpdateArenaOpponentLst)
      .OnSuccess(Events::ServerArenaWin, &Main::UpdateArenaOpponentLst)
      .OnSuccess(Events::ServerBuyDailyLimit, &Main::BuyChallengeCuccess)
      .Listen(Events::StorageMyCharacterDailyInfo, &Main::FollowTheDay)
      .Listen(Events::GamePvpArenaEnd, [](Main&) { Main::GetArenaOpponentLst(); });
  using Cell = UIBinderItemCharaInfo_InMapArena;
  handlers.Panel<Cell>(UIPanelType::ItemCharaInfo_InMapArena)
      .On(Cell::DoChallenge_ItemCharaInfo_InMapArena, &Cell::DoChallenge)
      .On(Cell::VipChallenge_ItemCharaInfo_InMapArena, &Cell::VipChallenge);
  using Card = UIBinderItemCharaInfoInArenaMain;
  handlers.Panel<Card>(UIPanelType::ItemCharaInfoInArenaMain)
      .On(Card::ShowCharaInfo_ItemCharaInfoInArenaMain, &Card::ShowCharaInfoInBattle)
      .Listen(Events::StorageMyCharacterInfo, &Card::RefreshAllData);
  handlers.Panel<UIBinderItemArenaAward>(UIPanelType::ItemArenaAward);
  using Daily = UIBinderItemDailyAward;
  handlers.Panel<Daily>(UIPanelType::ItemDailyAward)
      .On(Daily::GetAward_ItemDailyAward, &Daily::GetAward)
      .Listen(Events::StorageMyTaskInfoArr, &Daily::UpdateTaskStatus);
  using Reminder = UIBinderDialogMode;
  // The confirm button and the close button share one handler, so the guide is informed whichever
  // way the reminder is dismissed.
  handlers.Panel<Reminder>(UIPanelType::DialogMode)
      .On(Reminder::MakeSure_DialogMode, &Reminder::OnBtnClose)
      .On(Reminder::Close_DialogMode, &Reminder::OnBtnClose);
}

}  // namespace tavu
