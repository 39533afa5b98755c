// ActivityMain: one catalog's activities as tabs ItemActivity, the selected one shown by its display mode.
#include <algorithm>
#include <array>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "data/conditions/data_get_helper.h"
#include "data/conditions/data_parser_helper.h"
#include "data/conditions/enum_condition_helper.h"
#include "data/conditions/message_ids.h"
#include "data/data_storage.h"
#include "data/prototype_storage.h"
#include "data/temp_data.h"
#include "data/wire/activity_window.h"
#include "engine/core/date_time.h"
#include "engine/core/text.h"
#include "engine/gui/layout.h"
#include "engine/gui/rect_transform.h"
#include "game/actors/audio/audio_manager.h"
#include "game/events.h"
#include "game/player/items/currency_manager.h"
#include "game/player/items/item.h"
#include "game/player/quests/quest.h"
#include "game/rules/activity/activity_quests.h"
#include "game/rules/activity/activity_rules.h"
#include "game/rules/activity/task_rules.h"
#include "game/rules/common/amount_text.h"
#include "game/rules/common/costs.h"
#include "game/rules/common/lookups.h"
#include "game/rules/common/time_text.h"
#include "net/protocol_manager.h"
#include "protocol/requests.h"
#include "shell/time_manager.h"
#include "shell/time_watcher.h"
#include "ui/events.h"
#include "ui/features/activity/activity/lottery.h"
#include "ui/features/activity/activity/page_room_note.h"
#include "ui/features/activity/activity_keys.h"
#include "ui/features/activity/activity_panels.h"
#include "ui/features/common/helpers/awards.h"
#include "ui/features/common/helpers/jump_to.h"
#include "ui/features/common/helpers/ui_feature_common.h"
#include "ui/features/common/root/markers.h"
#include "ui/framework/panel.h"
#include "ui/modules/hud/vals_change_tip.h"
#include "ui/widgets/lists/ui_list.h"

namespace tavu {
namespace {

// These numbers address the panel's elements. The gaps after Txt_Own1 (60 to 64) and after
// Txt_Own1TaskMode8 (67 to 71) are in use: ShowOwned reaches those icons, labels and counts by
// adding to the first number, so nothing else may take them.
enum Slot {
  Btn_Close = 1,
  Lst_Activity = 2,
  Img_Title = 3,
  Img_TitelBg = 4,
  Con_CoolDownAndDes = 5,
  Txt_CoolDownTimeTitle = 6,
  Txt_CoolDownTime = 7,
  Txt_CoolDownTimeDes = 8,
  Con_MazeStarAndDes = 9,
  Txt_MazeStarCountTitle = 10,
  Txt_MazeStarCount = 11,
  Txt_MazeDes = 12,
  Con_CatModeAndDes = 13,
  Txt_CatDes = 14,
  Txt_OwnTitle = 15,
  Txt_OwnCount = 16,
  Con_OnlyDes = 17,
  Txt_Des = 18,
  Btn_ImgFunction = 19,
  Con_WebView = 20,
  Con_Img = 21,
  Btn_ImgModeFunction = 22,
  Img_Img = 23,
  Con_TaskMode1 = 24,
  Lst_Task1 = 25,
  Con_TaskMode2 = 26,
  Lst_Task2 = 27,
  Con_TaskMode3 = 28,
  Lst_Task3 = 29,
  Con_TaskMode4 = 30,
  Lst_Task4 = 31,
  Con_CatMode = 32,
  Lst_txt = 33,
  Btn_ImgFunctionCatMode = 34,
  Txt_NeedTitle = 35,
  Txt_NeedNum = 36,
  Img_NeedIcon = 37,
  Img_CatModeNew = 38,
  Txt_Max_CatMode = 39,
  Con_Evening = 40,
  Txt_EveningTitle = 41,
  Txt_EveningContent = 42,
  Txt_EveningReceieved = 43,
  Btn_EveningReceive = 44,
  Txt_EveningCanReceieveTxt = 45,
  Txt_EveningCanNotReceieveTxt = 46,
  Txt_Title = 47,
  Con_TimeInterval = 48,
  Txt_TimeInterval = 49,
  Txt_TimeIntervalDes = 50,
  Con_TaskMode5 = 51,
  Lst_Task5 = 52,
  Con_TaskMode6 = 53,
  Lst_Task6 = 54,
  Img_FunctionCostIcon = 55,
  Txt_FunctionCostNum = 56,
  Con_TaskMode7 = 57,
  Lst_Task7 = 58,
  Txt_Own1 = 59,
  Con_TaskMode8 = 65,
  Txt_Own1TaskMode8 = 66,
  Lst_Task8 = 72,
  Txt_SubDes = 73,
  Txt_CurrentStatusTitle = 74,
  Txt_CurrentStatus = 75,
  Con_TaskMode9 = 76,
  Txt_Own_TaskMode9 = 77,
  Txt_Number_TaskMode9 = 78,
  Lst_Items_TaskMode9 = 79,
  Btn_lottery_TaskMode9 = 80,
  Txt_lotteryDes_TaskMode9 = 81,
  /// Every page's room but a picture's, which stands in the page's own column, the rooms around it sharing what the
  /// picture can't take.
  Con_Pages = 83,
  /// A tall screen's room under a picture that the picture can't take: the card stands right under the tabs, where
  /// every other page's does, and the picture under its line.
  Obj_ImgRoomUnder = 84,
  /// Under a picture with a button, the room of the button's label.
  Obj_ImgButtonRoom = 85,
  /// The room that a page of a few rows leaves under them, and its note there: a faint picture and its words.
  Obj_PageNoteRoom = 86,
  Con_PageNote = 87,
  Img_PageNote = 91,
  Txt_PageNote = 92,
  /// The note in a tall screen's room under a poster.
  Con_PosterNote = 88,
  Img_PosterNote = 89,
  Txt_PosterNote = 90,
};
// RegisterActivityMain binds these to the page's methods; the picture's button and the common
// function button both end in DoJumpUI.
enum Event {
  CloseActivityMain = 1,
  ImgModeFunction_ActivityMain = 2,
  JumpFunction_ActivityMain = 3,
  CatModeFunction_ActivityMain = 4,
  EveningReceive_ActivityMain = 5,
  lottery_TaskMode9_ActivityMain = 6,
};

// Every block that a display mode may show.
constexpr std::array kContent{
    Img_TitelBg,      Con_CoolDownAndDes, Con_MazeStarAndDes, Con_CatModeAndDes,
    Con_OnlyDes,      Btn_ImgFunction,    Con_WebView,        Con_Img,
    Con_TaskMode1,    Con_TaskMode2,      Con_TaskMode3,      Con_TaskMode4,
    Con_CatMode,      Con_Evening,        Con_TimeInterval,   Con_TaskMode5,
    Con_TaskMode6,    Con_TaskMode7,      Con_TaskMode8,      Txt_CurrentStatusTitle,
    Con_TaskMode9,    Obj_ImgRoomUnder,   Con_Pages,          Obj_ImgButtonRoom,
    Obj_PageNoteRoom,
};

// The values are compared with type_enum of an activity's row, so they must match the data and
// can't be renumbered. The digit in a quest mode's name is that of its block, not its value:
// kQuests5 is 9 and shows Con_TaskMode5.
enum Mode {
  kPicture = 0,
  kWebPage = 1,
  kPictureButton = 2,
  kTasks1 = 3,
  kTasks2 = 4,
  kTasks3 = 5,
  kTasks4 = 6,
  kLuckyCat = 7,
  kEvening = 8,
  kQuests5 = 9,
  kQuests6 = 10,
  kQuests7 = 11,
  kNothing = 12,
  kQuests8 = 13,
  kSubCharacter = 14,
  kLottery = 15,
};
using enum ActivityWindow::Kind;

constexpr int kActivities = 1;
constexpr int kActivityTip = static_cast<int>(ENUM_TIPS_TYPE::TIPS_ACTIVITY);
constexpr int kWelfareTip = static_cast<int>(ENUM_TIPS_TYPE::TIPS_WELFAREACTIVITY);
// An activity id: among the kTasks1 pages, this one gets the star count as its header in place of
// the usual one.
constexpr int kMazeActivity = 1025;
// Compared with a row's ui_panel: a jump to this panel must first pass GrowupShopAllowed.
constexpr int kGrowupShop = 24;
// Compared with task_filter: purchase results are told only while an activity with this filter is
// shown.
constexpr int kNewbieHelp = 10;
constexpr int kNewbieHelpProduct = 12;
constexpr MessageId kActivitiesTitle{13001};
constexpr MessageId kWelfareTitle{9246};
constexpr MessageId kEndsIn{4424};
constexpr MessageId kStarsTitle{10208};
constexpr MessageId kEveningCan{10210};
constexpr MessageId kEveningCannot{10211};
constexpr MessageId kEveningReceived{10212};
constexpr MessageId kStatusTitle{10596};
constexpr MessageId kNoSubCharacter{10597}, kHasSubCharacter{10598}, kSubCharacterClaimed{10599};
constexpr MessageId kDrawCost{4420};
constexpr MessageId kDraw{4425};
constexpr MessageId kNoDrawLeft{4430};
constexpr MessageId kCatPrizes{10022};
constexpr MessageId kLotteryOwn{10795};
constexpr MessageId kLotteryProgress{10796};
constexpr MessageId kLotteryDraw{10797};
constexpr MessageId kLotteryNeed{10798};
constexpr MessageId kDailyRowsNote{215201}, kTimedRowsNote{215202}, kOtherTabsNote{215203}, kOtherTabNote{215204};
constexpr std::uint32_t kSettleDelay = 1500;
constexpr std::string_view kSettleTimer = "DelayEnablelotteryStatus";

// Every unit is written with a 0 before it, and is used both as the header's first text and when
// less than a second is left.
std::string ZeroTime() {
  const auto unit = [](MessageId id) { return "0" + DataParserHelper::getMessage(id); };
  return unit(Messages::kDays) + unit(Messages::kHours) + unit(Messages::kMinutes) + unit(Messages::kSeconds);
}

// A date that can't be read becomes the default DateTime, which lies in the past, so a fixed
// countdown simply counts as run out.
DateTime ParseOrEarliest(const std::string& text) { return DateTime::TryParse(text).value_or(DateTime()); }

/// The owned-item ids of `source_item`, "(a,b)": none for an empty text or more than two.
std::vector<int> SourceItems(std::string text) {
  std::erase(text, '(');
  std::erase(text, ')');
  const std::vector<std::string> pieces = Split(text, ',');
  // Splitting an empty text gives one empty piece, which the last test catches. "(7,9)" gives 7
  // and 9, "(7)" gives 7 alone, three ids give none, and a piece that isn't a number becomes 0.
  if (pieces.empty() || pieces.size() > 2 || (pieces.size() == 1 && pieces.front().empty())) return {};
  std::vector<int> ids;
  for (const std::string& piece : pieces) ids.push_back(TryParseInt(piece).value_or(0));
  return ids;
}

/// The red-dot family of the quest filters that bring things to claim, which also focus their lists.
std::string FocusFamily(int filter) {
  switch (filter) {
    case 10:
      return "46";
    case 11:
      return "47";
    case 12:
      return "48";
    case 13:
      return "50";
    // An empty family tells UpdateTaskListPos to focus nothing and lets ClaimKey go on to its own
    // cases.
    default:
      return {};
  }
}

// The page behind the tabs. UpdateActivity loads the catalog's rows and picks one, SelectActivity
// makes it current and tells the tabs, and SelectMode draws it: ShowMode fills texts and lists and
// notes the blocks it wants, then SelectMode shows or hides them together. Claims, purchases and
// the end of a lottery draw come back through events and redraw the same current row. Several of
// these pages can be open at once, sharing the keys in TD::val and TD::obj.
class UIBinderActivityMain final : public ClosableBinder {
 public:
  void OnStart() override {
    onUpdateName(Btn_Close, Messages::kBack);
    haveExpired_ = false;
    // The key is read and left in place; without it the page stays on the activities catalog. The
    // title and the rows below both depend on this value, so it is settled first.
    if (TD::val.Contains(kActivityCatalogueKey)) catalog_ = TD::val.Get(kActivityCatalogueKey);
    onUpdateTxt(Txt_Title, catalog_ == kActivities ? kActivitiesTitle : kWelfareTitle);
    // No mode is being drawn yet, so this hides the blocks at once; the page starts blank even if
    // the list turns out empty.
    InitStartUI();
    UpdateActivity();
  }

  void OnEnd() override {
    CloseWebView();
    // A prize still on show is told as the panel goes, else its tip would be lost with the timer.
    if (TimeWatcher::Instance().ContainKey(kSettleTimer)) {
      TimeWatcher::Instance().RemoveWatcher(kSettleTimer);
      ShowLotteryAward();
    }
    // Covers a draw whose highlight is still running, where the timer hasn't been started. The
    // prize is taken out when it is told, so having passed through the branch above doesn't
    // announce it twice.
    SettleLottery();
    UIFeatureNew::Instance().Remove(kCatModeNewKey, insID, kCatModeDotSlot, false);
    // The key goes before the loop below, which sets it again if another such page with a current
    // activity is still open. Otherwise no activity counts as shown.
    TD::val.Remove(kShownActivityKey);
    // A page opened over another (the lucky cat's from the wheel) gives the tabs beneath their own activity back.
    for (const Ref<UIBinderActivityMain>& below : UIHub::GetBinders<UIBinderActivityMain>(UIPanelType::ActivityMain)) {
      if (below.Get() == this || !below->current_) continue;
      TD::val.Set(kShownActivityKey, below->current_->id);
      NotifyMgr::Broadcast(Events::ShownActivityInActivityMain);
    }
  }

  // The notes are placed on every update, also after the countdown has run out. The countdown
  // itself works only for rows with a fixed end or one counted from the character's creation; the
  // others return early.
  void OnUpdate() override {
    pageRoomNote_.Show(*this, !pageNote_.empty());
    posterRoomNote_.Show(*this, !posterNote_.empty());
    if (!current_ || haveExpired_) return;
    DateTime target;
    if (current_->use_count_down == kFixedWithCountdown) {
      target = ParseOrEarliest(current_->use_server_global_time > 0
                                   ? UIFeatureCommon::GetOpenTimeToAbsoluteTime(current_->expiretime)
                                   : current_->expiretime);
    } else if (current_->use_count_down == kFromCreation) {
      // The end is the character's creation time plus the row's minutes: with count_down 1440 it
      // comes one day after creation.
      target = ParseOrEarliest(DataStorage::Instance().my_character_info->create_time).AddMinutes(current_->count_down);
    } else {
      return;
    }
    const DateTime now = TimeManager::Now();
    // A page opened after the end keeps the zeros that InitCoolDownAndDes wrote, and the flag
    // stops the date from being parsed again on later updates.
    if (target <= now) {
      haveExpired_ = true;
      return;
    }
    // The fraction is cut off, so with 0.4 seconds left this is 0 and the branch below writes the
    // zeros and ends the countdown.
    const int seconds = static_cast<int>((target - now).TotalSeconds());
    if (seconds > 0) {
      onUpdateTxt(Txt_CoolDownTime, UIFeatureCommon::GetTimeChString(seconds, true));
    } else {
      haveExpired_ = true;
      onUpdateTxt(Txt_CoolDownTime, ZeroTime());
    }
  }

  // Runs at the start and again whenever the activity table comes in, so it must cope with a page
  // that already shows something.
  void UpdateActivity() {
    activities_ = UIFeatureActivity::GetActivities(catalog_);
    onUpdateLst(Lst_Activity, activities_);
    if (activities_.empty()) return InitStartUI();
    // A requested activity is taken out of the store, so it directs the page once and a later
    // reload doesn't repeat the request. 0 means that nothing was chosen yet, and the first row is
    // used.
    if (TD::val.Contains(kActivityIdKey)) currentActivityId_ = TD::val.Take(kActivityIdKey);
    if (currentActivityId_ == 0) currentActivityId_ = activities_.front()->id;
    SelectActivity(currentActivityId_);
    // SelectActivity has just set focus_, so the list can scroll to the tab only after it.
    onUpdateLstFocus(Lst_Activity, focus_);
  }

  // Reached from UpdateActivity and from a pressed tab through the bus.
  void SelectActivity(int id) {
    const auto found = std::ranges::find_if(activities_, [&](const auto& row) { return row->id == id; });
    // An id that isn't in this page's list leaves the page as it is. The tab's event reaches every
    // open page, so one that shows another catalog passes over it here.
    if (found == activities_.end()) return;
    const activity_config& row = **found;
    const int tip = row.catalog == kActivities ? kActivityTip : kWelfareTip;
    // The tip's key is the tip type and the row's id joined by an underscore; the server gets a
    // message only while that tip is above zero, not on every selection.
    if (UIFeatureTips::getTipsValue(ToText(tip) + "_" + ToText(row.id)) > 0) Protocol_character::TipsRead(tip, "");
    focus_ = static_cast<int>(found - activities_.begin());
    current_ = *found;
    // The key must be written before the broadcast, because the tabs answer it by comparing their
    // own id with this value in ShowSelected.
    TD::val.Set(kShownActivityKey, row.id);
    NotifyMgr::Broadcast(Events::ShownActivityInActivityMain);
    SelectMode();
  }

  // The mode's blocks are gathered and each shown or hidden once at the end: a block hidden and shown again under a
  // player's press loses the tap, and the activities' table coming in, a claim or a draw's end draws the mode again.
  void SelectMode() {
    if (!current_) return;
    // From here until the exchange below, ShowBlock only collects slots and touches nothing on the
    // screen.
    shownBlocks_.emplace();
    ShowMode();
    // Takes the set and ends the collecting in one step, so that later calls of ShowBlock, such as
    // those after a purchase, act at once again.
    std::set<int> shown = *std::exchange(shownBlocks_, std::nullopt);
    const bool picture = shown.contains(Con_Img);
    // The picture and the pages' room exclude each other: a mode that noted Con_Img gets no
    // Con_Pages, and any other mode gets it without asking.
    if (!picture) shown.insert(Con_Pages);
    // Must come after ShowMode, since the note depends on the quests that the mode has loaded.
    pageNote_ = picture ? std::string() : PageNote();
    posterNote_ = picture ? OtherTabsNote() : std::string();
    if (!pageNote_.empty()) shown.insert(Obj_PageNoteRoom);
    // Only slots listed in kContent are applied. A new mode's block must be added to that list
    // too, else it is noted and never shown or hidden.
    for (const int slot : kContent) onUpdateState_ShowOrHide(slot, shown.contains(slot));
    onUpdateTxt(Txt_PageNote, pageNote_);
    onUpdateImg(Img_PageNote, current_->picurl);
    onUpdateTxt(Txt_PosterNote, posterNote_);
    onUpdateImg(Img_PosterNote, current_->picurl);
  }

  /// What a page says under what it holds: when daily rows come again, or that timed ones wait only until its end;
  /// a page of words, a game or rows that neither holds says how many other events the tabs hold.
  std::string PageNote() const {
    // The modes that show tasks fill tasks_ and leave quests_ empty, so they take this way out as
    // well.
    if (quests_.empty()) return OtherTabsNote();
    if (current_->use_count_down == kFromCreation) return DataParserHelper::getMessage(kTimedRowsNote);
    // One row that isn't daily is enough to drop the daily note in favour of the other tabs' one.
    if (!std::ranges::all_of(quests_, [](const Ref<activity_quest_config>& quest) { return quest->is_daily > 0; }))
      return OtherTabsNote();
    return UIFeatureCommon::WithDayStart(DataParserHelper::getMessage(kDailyRowsNote));
  }

  /// How many other events the tabs hold, under a poster or a page that says nothing else there.
  std::string OtherTabsNote() const {
    // The shown activity itself is left out: 5 tabs give "4" in the message, 2 tabs give the
    // wording for a single one, and a lone tab gives an empty text, which hides the note.
    const int others = static_cast<int>(activities_.size()) - 1;
    if (others == 1) return DataParserHelper::getMessage(kOtherTabNote);
    return others > 1 ? Replace(DataParserHelper::getMessage(kOtherTabsNote), "%num%", ToText(others)) : "";
  }

  // Called only by SelectMode, with the block set open and current_ set. It resets what the last
  // mode left, writes the new texts and lists, and notes the wanted blocks through ShowBlock.
  void ShowMode() {
    const activity_config& row = *current_;
    // The new row may have a countdown of its own, so OnUpdate has to look at it afresh.
    haveExpired_ = false;
    // Both lists are emptied for each mode, as the evening claim, the lottery button and the page
    // note read them and would otherwise act on the last activity's rows.
    tasks_.clear();
    quests_.clear();
    onUpdateImg(Img_Title, row.picurl);
    onUpdateTxt(Txt_SubDes, row.sub_title);
    // Moving to another kind of page while the highlight runs ends the draw and tells its prize; a
    // redraw of the lottery itself leaves it running.
    if (row.type_enum != kLottery) SettleLottery();
    if (row.type_enum != kWebPage) CloseWebView();
    switch (row.type_enum) {
      case kPicture:
        ShowBlock(Con_Img);
        ShowBlock(Obj_ImgRoomUnder);
        onUpdateImg(Img_Img, row.url);
        // The button belongs to the picture's block, which two modes share, so each of them sets
        // its state.
        onUpdateState_ShowOrHide(Btn_ImgModeFunction, false);
        return InitCoolDownAndDes();
      case kWebPage:
        ShowBlock(Con_WebView);
        // A redraw makes a new web view, so the old one is destroyed before its handle is
        // overwritten.
        CloseWebView();
        webView_ = onUpdateWebView(Con_WebView, row.url);
        return InitCoolDownAndDes();
      case kPictureButton:
        ShowBlock(Con_Img);
        ShowBlock(Obj_ImgRoomUnder);
        // Each such activity has its poster, not the one that was shown last.
        onUpdateImg(Img_Img, row.url);
        ShowBlock(Obj_ImgButtonRoom);
        onUpdateState_ShowOrHide(Btn_ImgModeFunction, true);
        onUpdateName(Btn_ImgModeFunction, row.func_button_name);
        return InitCoolDownAndDes();
      case kTasks1:
        ShowBlock(Con_TaskMode1);
        InitCommonFunction();
        if (row.id == kMazeActivity) {
          ShowBlock(Con_MazeStarAndDes);
          onUpdateTxt(Txt_MazeDes, row.description);
          onUpdateTxt(Txt_MazeStarCountTitle, kStarsTitle);
          onUpdateTxt(Txt_MazeStarCount, ToText(DataGetHelper::GetConditionValue(ENUM_CONDITION_ROB_STAR_COUNT)));
          ShowBlock(Img_TitelBg);
        } else {
          InitCoolDownAndDes();
        }
        return ShowTasks(Lst_Task1);
      case kTasks2:
      case kTasks4:
        ShowBlock(row.type_enum == kTasks2 ? Con_TaskMode2 : Con_TaskMode4);
        InitCommonFunction();
        InitCoolDownAndDes();
        return ShowTasks(row.type_enum == kTasks2 ? Lst_Task2 : Lst_Task4);
      case kTasks3: {
        ShowBlock(Con_TaskMode3);
        InitCommonFunction();
        InitCoolDownAndDes();
        // Kept in a local and not in quests_, so the page note treats this mode as one without
        // quests. The price beside the button is the first pair of the first quest's cost; an
        // empty cost gives id 0 and number 0.
        const auto quests = UIFeatureActivity::GetActivityQuestConfigListByActivityId(row.id);
        if (!quests.empty()) {
          const auto& costs = DataParserHelper::getIdAndNumsFromString(quests.front()->cost);
          const id_and_num cost = costs.empty() ? id_and_num{} : costs.front();
          onUpdateImg(Img_FunctionCostIcon, UIFeatureCommon::GetItemIcon(cost.id));
          onUpdateTxt(Txt_FunctionCostNum, ToText(cost.num));
        }
        return ShowTasks(Lst_Task3);
      }
      case kLuckyCat:
        return ShowCatMode();
      case kEvening:
        return ShowEvening();
      case kQuests5:
        return ShowQuestList(Con_TaskMode5, Lst_Task5);
      case kQuests6:
        InitCommonFunction();
        InitCoolDownAndDes();
        return ShowQuests6();
      case kQuests7:
        return ShowQuestList(Con_TaskMode7, Lst_Task7);
      case kQuests8:
        return ShowQuestList(Con_TaskMode8, Lst_Task8);
      case kSubCharacter:
        return ShowSubCharacter();
      case kLottery:
        return ShowLottery();
      // kNothing and unknown values note no block of their own; SelectMode still shows the pages'
      // room and any note.
      default:
        return;
    }
  }

  void DoJumpUI() const {
    if (!current_) return;
    const activity_config& row = *current_;
    if (row.ui_panel == kGrowupShop && !GrowupShopAllowed(row)) return;
    // The argument is stored raised by one, with 0 for none: 0 and 1 both jump with 0, 3 jumps
    // with 2, and a negative one doesn't jump.
    if (row.ui_panel_arg == 0) UIFeatureCommon::JumpTo(row.ui_panel, 0, true);
    if (row.ui_panel_arg >= 1) UIFeatureCommon::JumpTo(row.ui_panel, row.ui_panel_arg - 1, true);
  }

  void CompleteEveningTask() const {
    // Only the first task of the filter can be claimed here, the one whose texts ShowEvening has
    // put on the page.
    if (current_ && current_->type_enum == kEvening && !tasks_.empty()) {
      Protocol_activity::CompleteTask(tasks_.front()->Id, current_->task_filter);
    }
  }

  // Answers both a completed task and a committed quest. A lottery draw is a commit too, but it
  // isn't redrawn here: ShowLottery would set the button by the progress while the highlight still
  // runs. EnablelotteryStatus does it afterwards.
  void UpdateCompleteTask() {
    if (!current_) return;
    const int mode = current_->type_enum;
    if (mode == kTasks3 || mode == kLuckyCat || mode == kEvening) SelectMode();
  }

  void ShowBuyStatus(int code) const {
    if (!current_ || current_->task_filter != kNewbieHelp) return;
    // No mode is being drawn at this point, so the function button is shown or hidden directly, by
    // its condition as it stands after the purchase.
    UpdateFunctionButtonShown();
    UIHub::LoadCheckDialog_Notify(
        DataParserHelper::getMessage(code == 0 ? Messages::kBought : Messages::kPurchaseFailed),
        UIHub::ConfirmButton());
  }

  void ShowBuyStatusByPlatForm(int product) const {
    if (product != kNewbieHelpProduct || !current_ || current_->task_filter != kNewbieHelp) return;
    UpdateFunctionButtonShown();
    UIHub::LoadCheckDialog_Notify(DataParserHelper::getMessage(Messages::kPurchaseFailed), UIHub::ConfirmButton());
  }

  // Also bound to changes of the player's items. Each of the two calls checks the mode for itself,
  // so at most one writes anything, and neither does before an activity is selected.
  void UpdateOwnCount() const {
    UpdateOwn();
    UpdateOwn2();
  }

  /// A lucky-cat draw, once its price is held.
  void DoTask() const {
    AudioManager& audio = AudioManager::Instance();
    // The checks run from draws left, through the price, to the diamonds held; a request goes out
    // only past all of them.
    if (UIFeatureActivity::GetLeftCatModeTaskTimes() < 1) {
      UIHudText_ValsChangeTip::Instance().Show(DataParserHelper::getMessage(kNoDrawLeft));
      audio.PlayUISE(UISound::kRefuse);
      return;
    }
    const Ref<Quest> draw = UIFeatureActivity::GetCurrentCatModeTaskCost();
    if (!draw) return;
    // Holding exactly the price is enough: with a price of 50, 50 diamonds draw and 49 are
    // refused.
    if (DiamondsHeld() < draw->CompleteValue()) {
      UIFeatureCommon::CheckCostMoneyEnough(ENUM_CONDITION_DIAMOND, draw->CompleteValue(), true);
      audio.PlayUISE(UISound::kRefuse);
      return;
    }
    Protocol_activity::CompleteTask(draw->Id, draw->TaskType);
    audio.PlayUISE(UISound::kCollect);
  }

  /// The progress buys a draw of the first quest; the server picks the prize.
  void lottery() {
    // quests_ is filled only while a mode is drawn for a current row, so past this check current_
    // is set.
    if (quests_.empty()) return;
    const Ref<activity_progress_info> progress = UIFeatureActivity::GetActivityActivityProgressInfo(current_->id);
    // The same comparison as in ShowLottery, repeated here so that a press without enough progress
    // sends nothing.
    if (!progress || progress->progress < quests_.front()->activity_progress) return;
    Protocol_activity::ActivityQuestCommit(quests_.front()->id);
    ProtocolManager::SetHttpCallback(this, &UIBinderActivityMain::lotteryRollCallBack);
  }

  /// The highlight passes over the board three times and stops on the won prize in the fourth.
  void lotteryRollCallBack() {
    // The item is read but left in the store, since ShowLotteryAward takes it out when the prize
    // is told.
    const Ref<Item> won = TD::obj.Get<Item>(kLotteryItemKey);
    const id_and_num prize = won ? id_and_num{won->Id, won->Stack} : id_and_num{};
    std::vector<id_and_num> steps;
    // With a board of A, B, C and the prize B, the steps are A B C three times and then A B, 11 in
    // all. The break leaves only the inner loop, in the last pass. A prize that matches no entry
    // in both id and number lets the fourth pass run to the end.
    for (int pass = 0; pass < 4; ++pass) {
      for (const id_and_num& entry : awards_) {
        steps.push_back(entry);
        if (pass == 3 && entry.id == prize.id && entry.num == prize.num) break;
      }
    }
    // The button stays off during the run, so no second draw starts; the redraw after the
    // highlight sets it by the new progress.
    onUpdateState(Btn_lottery_TaskMode9, UIStateType::Disable);
    // An empty board has nothing to run over: the draw settles at once.
    if (steps.empty()) return EnablelotteryStatus();
    // Copied before the steps are moved into the store, after which the vector can't be read.
    const id_and_num first = steps.front();
    // The presence of this key also marks a running highlight, which is what SettleLottery tests.
    TD::obj.Set(kPlayLotteryKey, std::move(steps));
    NotifyMgr::Broadcast(Events::PlaylotteryFxInActivityMain, first.id, first.num);
  }

  /// The highlight has stopped: a moment on the prize, then its announcement and the button by the new progress.
  void EnablelotteryStatus() {
    TimeWatcher::Instance().AddWatcher(
        std::string(kSettleTimer), kSettleDelay, false,
        [id = insID] {
          // Removing the watcher first tells OnEnd that no prize is waiting on the timer any more.
          TimeWatcher::Instance().RemoveWatcher(kSettleTimer);
          ShowLotteryAward();
          // The timer holds the panel's id and not a pointer, so a panel closed in the meantime is
          // simply not found. The prize is told either way.
          if (const auto panel = UIHub::GetBinder<UIBinderActivityMain>(id)) panel->SelectMode();
        },
        true);
  }

 private:
  static constexpr const char* kCatModeNewKey = "58";
  // The same number as Img_CatModeNew, the picture that carries the dot.
  static constexpr int kCatModeDotSlot = 38;

  static int DiamondsHeld() {
    const Ref<Currency>& diamonds = CurrencyManager::Instance().GetCurrency(CurrencyType::Diamond);
    // An unknown diamond entry counts as 0 held.
    return diamonds ? diamonds->Stack : 0;
  }

  /// The prize of the last draw, told once.
  static void ShowLotteryAward() {
    // Taking the item out makes a second call find nothing, so the ways that a draw can end may
    // each call this without telling the prize twice.
    const Ref<Item> won = TD::obj.Take<Item>(kLotteryItemKey);
    if (!won) return;
    const std::string text = UIFeatureCommon::NameTimes(won->Name, won->Stack);
    UIHudText_ValsChangeTip::Instance().Show(text);
  }

  /// Leaving a running draw stops its highlight and tells its prize at once.
  static void SettleLottery() {
    // Without a running highlight this does nothing, so it can be called on each change to another
    // mode.
    if (!TD::obj.Contains(kPlayLotteryKey)) return;
    TD::obj.Remove(kPlayLotteryKey);
    ShowLotteryAward();
  }

  void ShowCatMode() {
    const activity_config& row = *current_;
    // The common function button isn't among these blocks; this mode has its own.
    for (const int slot : {Con_CatMode, Con_CatModeAndDes, Img_TitelBg}) ShowBlock(slot);
    onUpdateTxt(Txt_OwnTitle, Messages::kYouHold);
    onUpdateTxt(Txt_Max_CatMode, kCatPrizes);
    onUpdateTxt(Txt_OwnCount, ToText(DiamondsHeld()));
    onUpdateTxt(Txt_CatDes, row.description);
    onUpdateName(Btn_ImgFunctionCatMode, kDraw);
    UIFeatureNew::Instance().Add(kCatModeNewKey, insID, kCatModeDotSlot, false);
    // When no draw is to be had, the price and its icon go away and the button is disabled. DoTask
    // looks the draw up again at the press.
    const Ref<Quest> draw = UIFeatureActivity::GetCurrentCatModeTaskCost();
    onUpdateState_ShowOrHide(Img_NeedIcon, static_cast<bool>(draw));
    onUpdateTxt(Txt_NeedTitle, draw ? DataParserHelper::getMessage(kDrawCost) : "");
    onUpdateTxt(Txt_NeedNum, draw ? ToText(draw->CompleteValue()) : "");
    onUpdateState(Btn_ImgFunctionCatMode, draw ? UIStateType::Enable : UIStateType::Disable);
    GetCatLogInfo();
  }

  /// The log's box is as tall as its lines, or as the words that stand for none, up to its room, past which they roll.
  void GetCatLogInfo() {
    const auto lines = DataStorage::Instance().my_luckcat_log_info_arr.ToVector();
    const Handle<SceneObject> log = GetObj(Lst_txt);
    // The list's parent is the box that gets the height. If either is absent, the sizing is
    // skipped and the lines are still handed to the list.
    const Handle<gui::RectTransform> box =
        log && log->Parent() ? log->Parent()->GetComponent<gui::RectTransform>() : nullptr;
    if (box) {
      // Without lines the box holds the words that stand for none, as tall as the template makes them.
      const Handle<SceneObject> none = lines.empty() ? box->Object().FindInTree("NoCatDraw") : nullptr;
      const gui::RectTransform* words = none ? gui::RectTransform::Of(*none) : nullptr;
      const Handle<UILoopRoll> roll = log->GetComponent<UILoopRoll>();
      // The words' height wins when there are no lines, then the height of all the lines; with
      // neither to measure, the length is 0.
      const float length = words                ? words->Height()
                           : roll && roll->lst1 ? roll->lst1->LinesLength(static_cast<int>(lines.size()))
                                                : 0;
      gui::TemplateLayout::SetContentLength(*box, 1, length);
    }
    onUpdateLoopRoll(Lst_txt, lines);
  }

  void ShowLottery() {
    onUpdateTxt(Txt_Own_TaskMode9, kLotteryOwn);
    quests_ = UIFeatureActivity::GetActivityQuestConfigListByActivityId(current_->id);
    // Without quests, or with an empty board further down, the method returns before it notes
    // Con_TaskMode9, so the board isn't shown.
    if (quests_.empty()) return;
    const activity_quest_config& first = *quests_.front();
    onUpdateTxt(Txt_lotteryDes_TaskMode9, ReplaceNum(kLotteryNeed, first.activity_progress));
    const Ref<activity_progress_info> progress = UIFeatureActivity::GetActivityActivityProgressInfo(current_->id);
    onUpdateTxt(Txt_Number_TaskMode9, ReplaceNum(kLotteryProgress, progress ? progress->progress : 0));
    // Progress equal to the need is enough: with a need of 10, 10 enables the button and 9
    // doesn't. With no progress entry the page shows 0 and the button stays disabled.
    const bool enough = progress && progress->progress >= first.activity_progress;
    onUpdateState(Btn_lottery_TaskMode9, enough ? UIStateType::Enable : UIStateType::Disable);
    onUpdateName(Btn_lottery_TaskMode9, kLotteryDraw);
    InitCommonFunction();
    InitCoolDownAndDes();
    // The first quest's award names a chest, and the possible results of that chest's loot make
    // the board. awards_ keeps them in order, which is the order that the highlight follows.
    const auto& board = DataParserHelper::getIdAndNumsFromString(first.award);
    if (board.empty()) return;
    if (const auto chest = PrototypeStorage::Instance().dict_chest_config.Get(board.front().id)) {
      awards_ = DataParserHelper::getIdAndNumsFromRollString(chest->loot, DataParserHelper::RollResult::Possible);
      onUpdateLst(Lst_Items_TaskMode9, awards_);
    }
    ShowBlock(Con_TaskMode9);
  }

  static std::string ReplaceNum(MessageId message, int num) {
    return Replace(DataParserHelper::getMessage(message), "%num%", ToText(num));
  }

  void InitStartUI() const {
    for (const int slot : kContent) {
      onUpdateState_ShowOrHide(slot, false);
    }
  }

  /// One of `kContent`: while a mode is drawn only noted, else shown or hidden at once.
  void ShowBlock(int slot, bool shown = true) const {
    if (!shownBlocks_) return onUpdateState_ShowOrHide(slot, shown);
    // While collecting, a call with false only adds nothing; it doesn't take back a slot noted
    // earlier in the same drawing.
    if (shown) shownBlocks_->insert(slot);
  }

  // Clearing the handle lets this be called repeatedly: without a web view it does nothing.
  void CloseWebView() {
    if (webView_) webView_->Destroy();
    webView_ = nullptr;
  }

  void ShowTasks(int list) {
    tasks_ = UIFeatureActivity::GetTaskByTaskType(current_->task_filter);
    // The list is filled before UpdateTaskListPos looks for a row to focus, whose index counts in
    // the same vector.
    onUpdateLst(list, tasks_);
    UpdateTaskListPos(list);
  }

  /// Modes 9, 11 and 13: the function button, the header, the items held (11 and 13) and the activity's quests.
  void ShowQuestList(int container, int list) {
    InitCommonFunction();
    InitCoolDownAndDes();
    UpdateOwnCount();
    ShowBlock(container);
    quests_ = UIFeatureActivity::GetActivityQuestConfigListByActivityId(current_->id);
    onUpdateLst(list, quests_);
  }

  void ShowQuests6() {
    ShowBlock(Con_TaskMode6);
    quests_ = UIFeatureActivity::GetActivityQuestConfigListByActivityId(current_->id);
    onUpdateLst(Lst_Task6, quests_);
    UpdateTaskListPos(Lst_Task6);
  }

  void ShowEvening() {
    InitCommonFunction();
    InitCoolDownAndDes();
    ShowBlock(Con_Evening);
    tasks_ = UIFeatureActivity::GetTaskByTaskType(current_->task_filter);
    // Without a task the header and the empty block are still noted, but no text or button is
    // updated.
    if (tasks_.empty()) return;
    const Quest& quest = *tasks_.front();
    onUpdateTxt(Txt_EveningTitle, quest.Name);
    onUpdateTxt(Txt_EveningContent, quest.Description);
    onUpdateTxt(Txt_EveningReceieved, kEveningReceived);
    onUpdateTxt(Txt_EveningCanNotReceieveTxt, kEveningCannot);
    onUpdateTxt(Txt_EveningCanReceieveTxt, kEveningCan);
    // A claimed reward shows its words in place of the button. Before that the button is there,
    // and it can be pressed only once the quest is completed.
    onUpdateState_ShowOrHide(Txt_EveningReceieved, quest.Rewarded());
    onUpdateState_ShowOrHide(Btn_EveningReceive, !quest.Rewarded());
    if (!quest.Rewarded()) onUpdateEnabled(Btn_EveningReceive, quest.Completed());
  }

  void ShowSubCharacter() {
    ShowBlock(Txt_CurrentStatusTitle);
    // Loaded here because the claimed state looks through the quests; ShowQuests6 loads them again
    // for its list.
    quests_ = UIFeatureActivity::GetActivityQuestConfigListByActivityId(current_->id);
    const int altToken = PrototypeStorage::Instance().s_server_setting->alt_token;
    // Holding the token or having completed any quest of the activity counts as claimed, and this
    // outranks having another character on the server.
    const bool claimed =
        DataGetHelper::GetConditionValue(altToken) >= 1 || std::ranges::any_of(quests_, [](const auto& quest) {
          return UIFeatureActivity::GetActivityQuestCompleteTime(*quest) > 0;
        });
    const MessageId status = claimed                                                   ? kSubCharacterClaimed
                             : UIFeatureCommon::GetMyCurServerSameAccountAltNums() > 0 ? kHasSubCharacter
                                                                                       : kNoSubCharacter;
    onUpdateTxt(Txt_CurrentStatus, status);
    onUpdateTxt(Txt_CurrentStatusTitle, kStatusTitle);
    InitCommonFunction();
    InitCoolDownAndDes();
    ShowQuests6();
  }

  // Picks at most one header, in this order: a countdown, a time span, a bare description. A fixed
  // row with neither a duration text nor a description gets none, and no title background either.
  void InitCoolDownAndDes() const {
    const activity_config& row = *current_;
    if (row.use_count_down != kFixed) {
      ShowBlock(Con_CoolDownAndDes);
      ShowBlock(Img_TitelBg);
      // Stands until OnUpdate writes the time left, so the last activity's countdown doesn't
      // linger.
      onUpdateTxt(Txt_CoolDownTime, ZeroTime());
      onUpdateTxt(Txt_CoolDownTimeTitle, kEndsIn);
      onUpdateTxt(Txt_CoolDownTimeDes, row.description);
    } else if (!row.duration_desc.empty()) {
      ShowBlock(Con_TimeInterval);
      ShowBlock(Img_TitelBg);
      // Copies, because the conversion rewrites its arguments and the shared row must keep its own
      // texts.
      std::string start = row.starttime, expire = row.expiretime;
      if (row.use_server_global_time > 0) UIFeatureCommon::ConvertOpenTimeToAbsoluteTime(start, expire);
      onUpdateTxt(Txt_TimeInterval, UIFeatureCommon::GetTimeChTxt(start, expire, row.duration_desc));
      onUpdateTxt(Txt_TimeIntervalDes, row.description);
    } else if (!row.description.empty()) {
      ShowBlock(Con_OnlyDes);
      ShowBlock(Img_TitelBg);
      onUpdateTxt(Txt_Des, row.description);
    }
  }

  void InitCommonFunction() const {
    onUpdateName(Btn_ImgFunction, current_->func_button_name);
    UpdateFunctionButtonShown();
  }

  void UpdateFunctionButtonShown() const {
    const activity_config& row = *current_;
    // Both an empty name and the text "0" mean that the activity has no function button; a named
    // one still needs its condition to hold.
    const bool named = !row.func_button_name.empty() && row.func_button_name != "0";
    ShowBlock(Btn_ImgFunction, named && DataGetHelper::CheckConditionString(row.func_button_condition));
  }

  /// The grow-up shop opens only once the first quest's condition holds; else the first of its conditions is told.
  static bool GrowupShopAllowed(const activity_config& row) {
    const auto quests = UIFeatureActivity::GetActivityQuestConfigListByActivityId(row.id);
    if (!quests.empty() && !DataGetHelper::CheckConditionString(quests.front()->condition)) {
      const auto& conditions = DataParserHelper::getConditionsFromString(quests.front()->condition);
      // A failed condition string blocks the jump only if some value lies below its bound, say 3
      // held where 5 is asked. Otherwise, and also without quests, the shop opens.
      const bool below = std::ranges::any_of(conditions, [](const condition& c) {
        return static_cast<float>(DataGetHelper::GetConditionValue(c.id)) < c.value;
      });
      if (below && !conditions.empty()) {
        const condition& first = conditions.front();
        const std::string text =
            first.id == ENUM_CONDITION_IS_VIP
                ? DataParserHelper::getMessage(Messages::kNeedsVip) + ToText(static_cast<int>(first.value))
                : DataParserHelper::getConditionDescription(first, DataParserHelper::ConditionText::Base);
        UIHudText_ValsChangeTip::Instance().Show(text);
        return false;
      }
    }
    // Left for the shop before DoJumpUI opens it, so that it can tell which activity sent the
    // player.
    TD::val.Set(kGrowthShopActivityKey, row.id);
    return true;
  }

  // Scrolls to the first row with something to claim. The tip of the whole group is checked first,
  // which saves the walk over the rows when it is zero.
  void UpdateTaskListPos(int list) const {
    const int filter = current_->task_filter;
    const std::string activity = ToText(current_->id);
    if (filter == 101 || filter == 102 || filter == 103) {
      if (UIFeatureTips::getTipsValue("108_" + activity) < 1) return;
      for (int i = 0; i < std::ssize(quests_); ++i) {
        // The key adds the quest to the activity's own: activity 7 and quest 31 give "108_7_31".
        // The rows come from quests_, so this finds nothing in a mode that fills only tasks_.
        if (UIFeatureTips::getTipsValue("108_" + activity + "_" + ToText(quests_[i]->id)) > 0)
          return onUpdateLstFocus(list, i);
      }
      return;
    }
    const std::string family = FocusFamily(filter);
    if (family.empty() || UIFeatureTips::getTipsValue(family) < 1) return;
    for (int i = 0; i < std::ssize(tasks_); ++i) {
      // Here the key is the family and the task's id, such as "46_5", without the activity.
      if (UIFeatureTips::getTipsValue(family + "_" + ToText(tasks_[i]->Id)) > 0) return onUpdateLstFocus(list, i);
    }
  }

  void UpdateOwn() const {
    if (current_ && current_->type_enum == kQuests7) ShowOwned(Txt_Own1);
  }
  void UpdateOwn2() const {
    if (current_ && current_->type_enum == kQuests8) ShowOwned(Txt_Own1TaskMode8);
  }

  /// Two rows of three slots, label, icon and count, from `first`.
  void ShowOwned(int first) const {
    const std::vector<int> ids = SourceItems(current_->source_item);
    for (int row = 0; row < 2; ++row) {
      // With 59 as first, row 0 uses 59, 60 and 61 for label, icon and count, and row 1 uses 62,
      // 63 and 64.
      const int label = first + 3 * row;
      const bool shown = row < std::ssize(ids);
      onUpdateState_ShowOrHide(label, shown);
      // The row's icon and count go with its label.
      if (!shown) {
        onUpdateImg(label + 1, "");
        onUpdateTxt(label + 2, "");
        continue;
      }
      onUpdateTxt(label, Messages::kHeldLabel);
      onUpdateImg(label + 1, UIFeatureCommon::GetItemIcon(ids[row]));
      onUpdateTxt(label + 2, ToText(DataGetHelper::GetConditionValue(ids[row])));
    }
  }

  std::vector<Ref<activity_config>> activities_;
  // Empty until an activity is selected, which is why the handlers that events can reach test it
  // first.
  Ref<activity_config> current_;
  int currentActivityId_ = 0;
  int focus_ = 0;
  bool haveExpired_ = false;
  // Each mode fills at most one of tasks_ and quests_; the other stays empty, and the focus and
  // note code relies on that.
  std::vector<Ref<Quest>> tasks_;
  std::vector<Ref<activity_quest_config>> quests_;
  // The lottery's board in display order, filled by ShowLottery and walked by lotteryRollCallBack.
  std::vector<id_and_num> awards_;
  int catalog_ = kActivities;
  Handle<SceneObject> webView_;
  /// The blocks of the mode being drawn, while it is.
  mutable std::optional<std::set<int>> shownBlocks_;
  /// What each note says, empty where the page has none, and whether it shows, unknown until it is placed.
  std::string pageNote_, posterNote_;
  PageRoomNote pageRoomNote_{Obj_PageNoteRoom, Con_PageNote}, posterRoomNote_{Obj_ImgRoomUnder, Con_PosterNote};
};

/// A tab of the activity list, with its two red dots: new, and something to claim.
class UIBinderItemActivity final : public ItemBinder<Ref<activity_config>> {
 public:
  enum Slot { Img_New = 1, Txt_Title = 2, Img_TaskActivityNew = 3, Img_Selected = 4 };
  enum Event { SelectActivity_ItemActivity = 1 };

  void Refresh() override {
    // A tab can be given other data, so the dots registered under the old keys are removed before
    // new keys are made; otherwise the tab would go on showing another activity's dot.
    RemoveDots();
    if (!data) return;
    const activity_config& row = *data;
    // Activity 20 gives "3_20" in catalog 1 and "111_20" in catalog 3; other catalogs have an
    // empty key. The key is kept in a field because the removal must use the same text.
    newKey_ = row.catalog == 1 ? "3_" + ToText(row.id) : row.catalog == 3 ? "111_" + ToText(row.id) : "";
    UIFeatureNew::Instance().Add(newKey_, insID, Img_New, false);
    taskKey_ = ClaimKey(row);
    if (!taskKey_.empty()) UIFeatureNew::Instance().Add(taskKey_, insID, Img_TaskActivityNew, false);
    onUpdateTxt(Txt_Title, row.name);
    ShowSelected();
  }

  void OnEnd() override { RemoveDots(); }

  /// Marks the tab of the activity that the page shows.
  void ShowSelected() {
    // Without the key no tab is marked, as after the last page has closed.
    const bool shown = data && TD::val.Contains(kShownActivityKey) && TD::val.Get(kShownActivityKey) == data->id;
    onUpdateState_ShowOrHide(Img_Selected, shown);
  }

  void SelectActivity() const {
    // The tab doesn't mark itself: the page takes the id, stores it and broadcasts back, and then
    // all tabs compare themselves with it.
    if (data) NotifyMgr::Broadcast(Events::SelectedActivityIdInActivity, data->id);
  }

 private:
  std::string ClaimKey(const activity_config& row) const {
    // These families are shared with the page's list focus, so a tab's dot and the focused row
    // follow the same tips.
    if (const std::string family = FocusFamily(row.task_filter); !family.empty()) return family;
    switch (row.task_filter) {
      case 14:
        // The same key as kCatModeNewKey, which the page uses for the dot inside it.
        return "58";
      case 15:
        return "71";
      case 16:
        return "70";
      case 101:
      case 102:
      case 103:
      case 110:
      case 111:
      case 113:
      case 114:
        return row.catalog == 1 ? "108_" + ToText(row.id) : row.catalog == 3 ? "113_" + ToText(row.id) : "";
      default:
        // With no key nothing is registered for this dot, so it is hidden by hand, in case the tab
        // showed one for earlier data.
        onUpdateState_ShowOrHide(Img_TaskActivityNew, false);
        return {};
    }
  }

  // Undoes what Refresh registered, with the same keys and slots. Clearing the keys afterwards
  // leaves no old text for the next data.
  void RemoveDots() {
    UIFeatureNew::Instance().Remove(newKey_, insID, Img_New, false);
    if (!taskKey_.empty()) UIFeatureNew::Instance().Remove(taskKey_, insID, Img_TaskActivityNew, false);
    newKey_.clear();
    taskKey_.clear();
  }

  std::string newKey_;
  std::string taskKey_;
};

}  // namespace

// Ties both binders to the bus. A pressed tab broadcasts its id, the page selects that activity
// and broadcasts in turn, and the tabs redraw their mark. The page also listens for the table,
// server replies, purchases, item changes and the end of the lottery highlight.
void RegisterActivityMain(UIHandler& handlers) {
  using Panel = UIBinderActivityMain;
  handlers.Panel<Panel>(UIPanelType::ActivityMain)
      .OnClose(CloseActivityMain)
      .On(ImgModeFunction_ActivityMain, &Panel::DoJumpUI)
      .On(JumpFunction_ActivityMain, &Panel::DoJumpUI)
      .On(EveningReceive_ActivityMain, &Panel::CompleteEveningTask)
      .On(CatModeFunction_ActivityMain, &Panel::DoTask)
      .On(lottery_TaskMode9_ActivityMain, &Panel::lottery)
      .Listen(Events::EnableLotteryBtnInActivityMain, &Panel::EnablelotteryStatus)
      .Listen(Events::StorageDictActivityConfig, &Panel::UpdateActivity)
      .Listen(Events::SelectedActivityIdInActivity, &Panel::SelectActivity)
      .OnSuccess(Events::ServerCompleteTask, &Panel::UpdateCompleteTask)
      .OnSuccess(Events::ServerActivityQuestCommit, &Panel::UpdateCompleteTask)
      .Listen(Events::ServerShopBuyIAP, &Panel::ShowBuyStatus)
      .Listen(Events::GamePlatformBuySuccess, &Panel::ShowBuyStatusByPlatForm)
      .Listen(Events::StorageMyItemInfoArr, &Panel::UpdateOwnCount);
  using Tab = UIBinderItemActivity;
  handlers.Panel<Tab>(UIPanelType::ItemActivity)
      .On(Tab::SelectActivity_ItemActivity, &Tab::SelectActivity)
      .Listen(Events::ShownActivityInActivityMain, &Tab::ShowSelected);
}

}  // namespace tavu
