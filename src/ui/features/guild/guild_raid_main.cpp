// GuildFn_CopyMain, the guild raid: one chapter's stages, the fights left, the chapter's award chest and the guild's
// wish, with the stage cell ItemGuild_CopyMainStage, which leads to the stage's detail.
#include <algorithm>
#include <string>
#include <vector>

#include "data/conditions/data_get_helper.h"
#include "data/conditions/data_parser_helper.h"
#include "data/conditions/enum_condition_helper.h"
#include "data/conditions/message_ids.h"
#include "data/data_storage.h"
#include "data/prototype_storage.h"
#include "data/wire/daily_buy.h"
#include "data/wire/task_type.h"
#include "engine/core/text.h"
#include "game/character/player.h"
#include "game/player/player_manager.h"
#include "game/rules/common/costs.h"
#include "game/rules/common/time_text.h"
#include "game/rules/guild/guild_raid_rules.h"
#include "game/rules/guild/guild_rules.h"
#include "protocol/requests.h"
#include "shell/time_manager.h"
#include "ui/events.h"
#include "ui/features/common/dialogs/select_buy_count.h"
#include "ui/features/common/root/markers.h"
#include "ui/features/guild/guild_raid.h"
#include "ui/framework/panel.h"

namespace tavu {
namespace {

enum Slot {
  Txt_Title = 1,
  Txt_Surplus_num = 2,
  Btn_ChapterAward = 3,
  Btn_Back = 4,
  Btn_Chapter = 5,
  Img_ChapterNew = 6,
  Img_AwardNew = 7,
  Btn_Wish = 8,
  Txt_WishDesc = 9,
  Btn_Tips = 10,
  Btn_Task = 11,
  StageLst1 = 12,  // 12 to 17, a list for each of chapters 1 to 6.
  StageLst6 = 17,
  Img_ProNew = 18,
  Img_WishNew = 19,
};
enum Event {
  ChapterAward_GuildFn_CopyMain = 1,
  Add_GuildFn_CopyMain = 2,
  Close_GuildFn_CopyMain = 3,
  Chapter_GuildFn_CopyMain = 4,
  Wish_GuildFn_CopyMain = 5,
  Tips_GuildFn_CopyMain = 6,
  Task_GuildFn_CopyMain = 7,
};

constexpr MessageId kFightsLeft{3003};
using Messages::kBack;
constexpr MessageId kChapters{4911};
constexpr MessageId kDailyAward{3075};
constexpr MessageId kWish{10297};
constexpr int kChapterTask = ENUM_TASK_TYPE_GUILD_STAGE_CHAPTER;
constexpr int kStageLimit = ENUM_DAILY_LIMIT_DAILY_GUILD_STAGE;
constexpr int kWishTip = static_cast<int>(ENUM_TIPS_TYPE::TIPS_GUILD_STAGE_WISH);
constexpr std::string_view kRuleKey = "Guild_Wish_Rule";

std::string Message(MessageId id) { return DataParserHelper::getMessage(id); }

// OnStart sets the fixed texts and asks the server for the raid's progress; Init draws the chapter
// when the reply arrives, and again after a fight, a purchase or a chosen chapter. chapter_id and
// taskid are settled in Init, and the chest's methods rely on them afterwards.
class UIBinderGuildFn_CopyMain final : public ClosableBinder {
 public:
  void OnStart() override {
    UIHub::DimOnceOverWindowUnder(insID);
    // The line shown while no wish is running. It has to be set before onUpdatewish_str below,
    // which replaces it only if it finds a running wish.
    wish_str = Message(Messages::kWishingSlipUse);
    for (const auto& [key, slot] : RedDots()) UIFeatureNew::Instance().Add(key, insID, slot, false);
    onUpdateName(Btn_Back, kBack);
    onUpdateName(Btn_Chapter, kChapters);
    onUpdateName(Btn_Task, kDailyAward);
    onUpdateName(Btn_Wish, kWish);
    onUpdatewish_str();
    // The stages are not drawn here: the reply to this request leads to Init.
    Protocol_guild::GuildStageGetProgress();
  }

  // The order matters. ChooseChapter settles chapter_id, which the title, the stages and the task
  // search read, and the task must be found before ShowChest can judge the chest.
  void Init() {
    ChooseChapter();
    onUpdateTxt(Txt_Title, UIFeatureGuild::GetGuildCopyChapterName(chapter_id));
    list = UIFeatureGuild::GetGuildCopyStage(chapter_id);
    for (int slot = StageLst1; slot <= StageLst6; ++slot) {
      // Chapter 3 gives slot 14. The other lists are hidden in the same pass, so the list of a
      // chapter shown earlier doesn't stay on screen.
      const bool shown = slot == chapter_id + StageLst1 - 1;
      onUpdateState_ShowOrHide(slot, shown);
      if (shown) onUpdateLst(slot, list);
    }
    taskList = UIFeatureGuild::GetTaskList(kChapterTask);
    // Cleared first, so that a chapter without an award task doesn't keep the id of the chapter
    // drawn before it.
    taskid = 0;
    for (const Ref<task_config>& task : taskList) {
      // For these tasks condition_num holds the chapter that the task belongs to.
      if (task->condition_num == chapter_id) taskid = task->id;
    }
    ShowChest();
    ShowFights();
    onShowChapterResetDialog();
  }

  /// Shown only for a chapter that the guild cleared while the player was a member, until its award is claimed. Set
  /// once, after deciding: hidden under a player's press, it would lose the tap, and each raid reply draws it again.
  void ShowChest() { onUpdateState_ShowOrHide(Btn_ChapterAward, ChestOwed()); }

  // Owed only if the chapter has an unclaimed task and the guild's clear time is later than the
  // player's entry time. A missing record, or a time that is empty or can't be parsed, counts as
  // not owed.
  bool ChestOwed() const {
    if (taskid <= 0 || UIFeatureGuild::CheckTaskIsComplete(taskid)) return false;
    const Ref<guild_chapter_info> chapter =
        DataStorage::Instance().my_guild_chapter_info_arr.Find(&guild_chapter_info::chapter, chapter_id);
    const Ref<guild_member_info> mine = UIFeatureGuild::GetMyGuildDetail();
    if (!chapter || !mine || chapter->clear_time.empty() || mine->enter_time.empty()) return false;
    const std::optional<DateTime> cleared = DateTime::TryParse(chapter->clear_time);
    const std::optional<DateTime> joined = DateTime::TryParse(mine->enter_time);
    // The comparison is strict: a chapter cleared at the very moment of joining brings no chest.
    // Someone who left and came back is judged by the entry time in the present member record.
    return cleared && joined && *cleared > *joined;
  }

  // Passes over wishes whose end time lies behind and writes the line for each running one, so the
  // last running wish in the array is the one shown. If none is running, wish_str keeps the text
  // it had.
  void onUpdatewish_str() {
    const DataStorage& store = DataStorage::Instance();
    const Ref<guild_setting>& settings = PrototypeStorage::Instance().s_guild_setting;
    for (const Ref<guild_stage_wish_info>& wish : store.my_guild_stage_wish_info_arr) {
      if (TimeManager::ParseTime(wish->end_time) < TimeManager::Now()) continue;
      const std::string line = Replace(Message(Messages::kWishRaidProgress), "%name%", wish->member_name);
      // Without the settings row the effect is shown as 0.
      wish_str = Replace(line, "%num%", settings ? ToText(settings->guild_stage_wish_effect) : std::string("0"));
    }
    onUpdateTxt(Txt_WishDesc, wish_str);
  }

  // Hands the task's id to the award window through TD, since that window reads it both to list
  // the rewards and to send the claim.
  void OpenPreviewPlane() {
    if (taskid < 1) return;
    TD::val.Set(kChapterAwardTaskKey, taskid);
    UIHub::LoadUI(UIPanelType::GuildInfo_ChapterAwardPreview);
  }

  /// Any task's claim may be this chapter's: the chest rule says.
  void onAwardChest() { ShowChest(); }

  void onShowChapterResetDialog() { UIFeatureGuild::ShowChapterResetDialog(); }

  // Takes off the marks that OnStart added, under the same keys and slots, and reports the wish
  // tip as read only if its value is above 0.
  void OnEnd() override {
    for (const auto& [key, slot] : RedDots()) UIFeatureNew::Instance().Remove(key, insID, slot, false);
    if (UIFeatureTips::getTipsValue(ToText(kWishTip)) > 0) Protocol_character::TipsRead(kWishTip, "");
  }

  // The "51" here is also what the keys of the chapter list's cells begin with, as in "51_3".
  std::string ChapterNewkey = "51", AwardNewkey = "52", WishNewkey = "88", ProNewkey = "87";
  std::string wish_str;
  int taskid = 0;
  std::vector<Ref<task_config>> taskList;
  std::vector<Ref<guild_stage_config>> list;
  std::vector<Ref<dailyrefresh_config>> freeConfigs;
  int chapter_id = 1;

 private:
  // The one list of key and slot pairs for both OnStart and OnEnd, so a mark added here is
  // registered and removed alike.
  std::vector<std::pair<std::string, int>> RedDots() const {
    return {{ChapterNewkey, Img_ChapterNew},
            {AwardNewkey, Img_AwardNew},
            {WishNewkey, Img_WishNew},
            {ProNewkey, Img_ProNew}};
  }

  /// The chapter of the latest fight if the guild has opened it; a choice from the chapter list wins, once.
  void ChooseChapter() {
    // Chapter 1 is the fallback when the player has no fight on record, when the stage isn't in
    // the config, or when the guild has no record of its chapter.
    chapter_id = 1;
    std::vector<Ref<guild_member_stage_info>> mine = DataStorage::Instance().my_guild_member_stage_info_arr.ToVector();
    // Puts the largest refresh time first, so front() is the latest fight; rows with equal times
    // keep their stored order.
    std::ranges::stable_sort(mine, std::ranges::greater{},
                             [](const Ref<guild_member_stage_info>& row) { return row->last_refresh_time; });
    if (!mine.empty()) {
      if (const Ref<guild_stage_config> stage = UIFeatureGuild::GetGuildCopyStageSingle(mine.front()->stage_id)) {
        if (DataStorage::Instance().my_guild_chapter_info_arr.Find(&guild_chapter_info::chapter, stage->chapter)) {
          chapter_id = stage->chapter;
        }
      }
    }
    // The key is written by the chapter list's cell. It is read last so that the player's choice
    // replaces the chapter found above.
    if (TD::val.Contains(kRaidChapterKey)) chapter_id = TD::val.Take<int>(kRaidChapterKey);
  }

  // Fills in fights left, the daily limit and the tickets. The first config row for the player's
  // VIP level sets the limit: a limit of 5 with 2 fights used shows 3 left. Without a row both
  // figures are 0. Tickets are shown apart and not added to the fights left.
  void ShowFights() {
    freeConfigs = UIFeatureCommon::GetMyRefreshListByVipLv(kStageLimit);
    const int limit = freeConfigs.empty() ? 0 : freeConfigs.front()->num;
    const int left =
        freeConfigs.empty() ? 0 : limit - DataGetHelper::GetConditionValue(ENUM_CONDITION_DAILY_GUILD_STAGE);
    const int tickets = EnumConditionHelper::getValueFromEnum(ENUM_CONDITION_GUILD_FARM_TICKET_COUNT);
    std::string text = Replace(Message(kFightsLeft), "%num1%", ToText(left));
    text = Replace(text, "%num2%", ToText(limit));
    onUpdateTxt(Txt_Surplus_num, Replace(text, "%num3%", ToText(tickets)));
  }
};

enum StageSlot {
  Img_Stage = 1,
  Txt_Difficulty = 2,
  ProgressBar = 3,
  Txt_State = 4,
  Txt_Percentage = 5,
  Img_Conduct = 6,
  Img_NotOpen = 7,
  Img_Complete = 8,
  Img_Recommend = 9,
};
enum StageEvent { Detail_ItemGuild_CopyMainStage = 1 };

/// One stage of the chapter: the guild's progress, how hard it is for the player, and whether it is the one to fight.
class UIBinderItemGuild_CopyMainStage final : public ItemBinder<Ref<guild_stage_config>> {
 public:
  // A stage without a guild record is not open, one whose progress reaches the total is complete,
  // and one in between is in progress. Only the last gets a difficulty picture.
  void Refresh() override {
    stage = data;
    if (!stage) return;
    const Ref<guild_setting>& settings = PrototypeStorage::Instance().s_guild_setting;
    const float total = settings ? static_cast<float>(settings->guild_stage_total_point) : 0;
    const float memberPoint = settings ? static_cast<float>(settings->guild_stage_member_point) : 0;
    // The stage's name, which a player would miss in a list of pictures.
    if (const Ref<stage_config> row = UIFeatureGuild::GetStage(stage->id)) onUpdateTxt(Txt_State, row->name);
    const Ref<guild_stage_info> record = UIFeatureGuild::GetGuildCopyStageInfo(stage->id);
    Stage_stat state = Stage_stat::NotOpen;
    progress = 0;
    if (!record) {
      setRecommend(false);
    } else {
      // The record holds points and the cell shows a percentage: 500 of 2000 gives 25. The test
      // keeps a missing or zero total from being the divisor.
      progress = total > 0 ? static_cast<float>(record->stage_prgress) * 100 / total : 0;
      if (static_cast<float>(record->stage_prgress) >= total) {
        state = Stage_stat::Complete;
      } else {
        // The call does more than name a picture: it also sets diff and isRecommend, which the
        // test below reads, so it has to come first.
        onUpdateImg(Txt_Difficulty, GetStagedictfficult_ImgName(stage->id));
        // An easy stage is not recommended by its power alone. It gets the mark if the guild has
        // no record of the stage with the next id, which makes it the furthest one open. This
        // counts on the ids of neighbouring stages following each other.
        if (!isRecommend && diff == 1 &&
            !DataStorage::Instance().my_guild_stage_info_arr.Find(&guild_stage_info::stage_id, stage->id + 1)) {
          setRecommend(true);
        }
        state = Stage_stat::Progress;
      }
    }
    onUpdateProgress(ProgressBar, progress, memberPoint);
    onUpdateTxt(Txt_Percentage, ToText(progress) + "%");
    SetStat(state);
  }

  // Compares the player's power with the stage's and sets the mark and diff along the way. For a
  // stage of 800, a player of 1100 is green, as 80% of that is 880; 900 is yellow, since only the
  // full power reaches 800; 700 is red.
  std::string GetStagedictfficult_ImgName(int stage_id) {
    const Ref<stage_config> row = UIFeatureGuild::GetStage(stage_id);
    // A stage without a config row counts as power 0 and so comes out green; a missing player
    // counts as 0 too, which makes a stage with any power red.
    const double power = row ? row->power : 0;
    const Ref<Player> player = PlayerManager::LocalPlayer();
    const double mine = player ? player->Power() : 0;
    // The stricter test stands first. Whoever passes it would also pass the next one, and in the
    // other order green would not be reached.
    if (mine * 0.8 >= power) {
      setRecommend(false);
      diff = 1;
      return "Icon_Map_Customs_Guild_Green";
    }
    if (mine >= power) {
      setRecommend(true);
      diff = 2;
      return "Icon_Map_Customs_Guild_Yellow";
    }
    setRecommend(false);
    diff = 3;
    return "Icon_Map_Customs_Guild_Red";
  }

  // Sets all three marks from one state, so the mark of an earlier state is hidden when the cell
  // is drawn again.
  void SetStat(Stage_stat stat) {
    onUpdateState_ShowOrHide(Img_Conduct, stat == Stage_stat::Progress);
    onUpdateState_ShowOrHide(Img_NotOpen, stat == Stage_stat::NotOpen);
    onUpdateState_ShowOrHide(Img_Complete, stat == Stage_stat::Complete);
  }

  // Passes the whole config row to the detail window, not just its id, and does so before loading
  // the window.
  void ShowDetail() {
    if (!stage) return;
    TD::obj.Set(kRaidStageKey, stage);
    UIHub::LoadUI(UIPanelType::GuildInfo_CopyMainStageDetail);
  }

  Ref<guild_stage_config> stage;
  float progress = 0;
  bool isRecommend = false;
  // 1 is green, 2 yellow and 3 red, as set along with the picture's name.
  int diff = 1;

 private:
  // Changes the field and the picture together. Writing isRecommend directly would let the two
  // drift apart.
  void setRecommend(bool on) {
    isRecommend = on;
    onUpdateState_ShowOrHide(Img_Recommend, on);
  }
};

}  // namespace

// The single entry for the raid: each group of its panels has a function of its own, and a new
// group has to be called from here to be registered.
void RegisterGuildRaid(UIHandler& handlers) {
  RegisterGuildRaidMain(handlers);
  RegisterGuildRaidStageDetail(handlers);
  RegisterGuildRaidAward(handlers);
  RegisterGuildRaidChapters(handlers);
  RegisterGuildRaidDailyTask(handlers);
  RegisterGuildRaidWish(handlers);
}

void RegisterGuildRaidMain(UIHandler& handlers) {
  using Main = UIBinderGuildFn_CopyMain;
  // Five events lead to a full Init, among them the chapter list's broadcast. A used item redraws
  // only the wish line, and a completed task only the chest, so neither runs the chapter choice
  // again.
  handlers.Panel<Main>(UIPanelType::GuildFn_CopyMain)
      .On(ChapterAward_GuildFn_CopyMain, &Main::OpenPreviewPlane)
      .On(Add_GuildFn_CopyMain,
          [] {
            // The kind of purchase is set before the count dialog loads, as the dialog itself is
            // opened without arguments.
            TD::val.Set(kBuyKindKey, static_cast<int>(ENUM_DAILY_BUY_DAILY_BUY_GUILD_STAGE));
            UIHub::LoadUI(UIPanelType::SelectBuyCount);
          })
      .OnClose(Close_GuildFn_CopyMain)
      .On(Chapter_GuildFn_CopyMain, [] { UIHub::LoadUI(UIPanelType::GuildInfo_CopyChapter); })
      .On(Wish_GuildFn_CopyMain, [] { UIHub::LoadUI(UIPanelType::GuildStageWish); })
      .On(Tips_GuildFn_CopyMain,
          [] {
            TD::val.Set(kRuleKey, 1);
            UIHub::LoadUI(UIPanelType::Rule);
          })
      .On(Task_GuildFn_CopyMain, [] { UIHub::LoadUI(UIPanelType::GuildDailyStageTask); })
      .OnSuccess(Events::ServerGuildStageGetProgress, &Main::Init)
      .OnSuccess(Events::ServerFarmBoss, &Main::Init)
      .OnSuccess(Events::RefreshGuildFnCopyMain, &Main::Init)
      .OnSuccess(Events::ServerBuyDailyLimit, &Main::Init)
      .OnSuccess(Events::GuildStageChallengeEnd, &Main::Init)
      .OnSuccess(Events::ServerUseItem, &Main::onUpdatewish_str)
      .OnSuccess(Events::ServerCompleteTask, &Main::onAwardChest);
  handlers.Panel<UIBinderItemGuild_CopyMainStage>(UIPanelType::ItemGuild_CopyMainStage)
      .On(Detail_ItemGuild_CopyMainStage, &UIBinderItemGuild_CopyMainStage::ShowDetail);
}

}  // namespace tavu
