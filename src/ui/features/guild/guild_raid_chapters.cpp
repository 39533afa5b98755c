// The raid's chapters: the chapter list GuildInfo_CopyChapter with its cell ItemGuild_CopyChapterDetail, the chapter
// award GuildInfo_ChapterAwardPreview with its cell ItemGuild_ChapterAwardPreview, and the reset notice
// GuildInfo_ChapterResetTips.
#include <string>
#include <vector>

#include "data/conditions/data_parser_helper.h"
#include "data/conditions/enum_condition_helper.h"
#include "data/conditions/message_ids.h"
#include "data/data_storage.h"
#include "data/prototype_storage.h"
#include "data/wire/task_type.h"
#include "engine/core/text.h"
#include "game/rules/guild/guild_raid_rules.h"
#include "net/protocol_manager.h"
#include "protocol/requests.h"
#include "ui/events.h"
#include "ui/features/common/helpers/ui_feature_common.h"
#include "ui/features/common/root/markers.h"
#include "ui/features/guild/guild_panels.h"
#include "ui/features/guild/guild_raid.h"
#include "ui/framework/panel.h"

namespace tavu {

namespace {

constexpr MessageId kResetText{3047};
// ShowChapterResetDialog adds the chapter number to reach the message that names it, so chapter 2
// reads message 3302.
constexpr int kChapterOrdinals = 3300;  // + the chapter.
// The chapter value of a record that stands for no chapter; such a record ends the search for a
// notice.
constexpr int kNoChapter = -1;

std::string Message(MessageId id) { return DataParserHelper::getMessage(id); }

}  // namespace

// Shows at most one notice for each call. It takes the first record whose reset is 1 or more,
// leaves the finished text in TD and loads the notice panel. The raid's main panel calls it at the
// end of Init, and the notice calls it again on closing, so several reset chapters are told one
// after another.
void UIFeatureGuild::ShowChapterResetDialog() {
  for (const Ref<guild_chapter_info>& chapter : DataStorage::Instance().my_guild_chapter_info_arr) {
    if (chapter->reset < 1) continue;
    // The flag is spent before the panel loads. Closing the notice runs this search again, and a
    // flag still set would bring up the same chapter without end.
    chapter->reset = 0;
    if (chapter->chapter == kNoChapter) break;
    const std::string ordinal = Message(MessageId{kChapterOrdinals + chapter->chapter});
    // The text is stored before the panel loads, because the notice's OnStart reads it from this
    // key.
    TD::obj.Set(kResetNoticeKey, Replace(Message(kResetText), "%num%", ordinal));
    UIHub::LoadUI(UIPanelType::GuildInfo_ChapterResetTips);
    return;
  }
  // Reached when there is nothing to tell, so the text of an earlier notice doesn't stay behind
  // under the key.
  TD::obj.Remove(kResetNoticeKey);
}

namespace {

/// One chapter in the list.
struct CopyChapter {
  // The chapter's number, counted from 1. The cell uses it to look up the guild's record and to
  // tell the main panel which chapter was chosen.
  int Id = 0;
  std::string ChapterName;
  /// The difficulty of the guild's current stage in it; empty where the guild has none.
  std::string Recommended;
  /// From 0 to 1.
  float Progress = 0;
  /// A near and a far picture, separated by ",".
  std::string ImageBackGround;
};

enum ListSlot { CopyChapterDetail_Lst = 1, Txt_ListTitle = 2, Con_Note = 3 };
enum ListEvent { Close_GGuildInfo_CopyChapter = 1 };
constexpr MessageId kListTitle{13057};
// One tip kind serves both classes: the list reports it as read with an empty argument, each cell
// with its own chapter's id.
constexpr int kChapterTip = static_cast<int>(ENUM_TIPS_TYPE::TIPS_GUILD_STAGE_CHAPTER);

// The list is a snapshot: Init joins the stage config with the guild's records when the panel
// starts and hands the rows to the cells. A record that changes while the panel is open doesn't
// alter a row already built.
class UIBinderGuildInfo_CopyChapter final : public ClosableBinder {
 public:
  void OnStart() override {
    onUpdateTxt(Txt_ListTitle, kListTitle);
    // A few rows would leave the raid's window under it showing below them, its buttons dimmed.
    if (const Handle<UIHolder> holder = UIHub::GetHolder(insID))
      UIHub::CoverWindowUnder(*holder, UIHub::DimUnder::Once);
    Init();
  }

  // Finds the highest chapter number, then walks up from 1, so the rows come out in chapter order
  // whatever the order of the config. Numbers without a stage are skipped: stages of chapters 1,
  // 1, 2 and 4 give last = 4 and the rows 1, 2 and 4.
  void Init() {
    chapterList.clear();
    int last = 0;
    for (const Ref<guild_stage_config>& row : PrototypeStorage::Instance().dict_guild_stage_config) {
      last = std::max(last, row->chapter);
    }
    for (int i = 1; i <= last; ++i) {
      // One stage row stands for its whole chapter here, and the chapter's pictures are taken from
      // it.
      const Ref<guild_stage_config> first =
          PrototypeStorage::Instance().dict_guild_stage_config.Find(&guild_stage_config::chapter, i);
      if (!first) continue;
      CopyChapter entry{.Id = i, .ImageBackGround = first->img_bg};
      // Our stages' map is a scene's name, so the list names the chapter as its main panel does.
      entry.ChapterName = UIFeatureGuild::GetGuildCopyChapterName(i);
      // Zero means that the guild has no current stage in this chapter; Recommended then stays
      // empty, and the cell hides its difficulty line.
      int current = 0;
      for (const Ref<guild_chapter_info>& record : DataStorage::Instance().my_guild_chapter_info_arr) {
        if (record->chapter == i) current = record->current_stage;
      }
      if (current != 0)
        entry.Recommended = Message(Messages::kDifficulty) + UIFeatureGuild::GetStagedictfficult(current, 1);
      entry.Progress = UIFeatureGuild::GetChapterProgress(i);
      chapterList.push_back(MakeRef<CopyChapter>(entry));
    }
    onUpdateLst(CopyChapterDetail_Lst, chapterList);
  }

  /// A few chapters leave a room under them in the window as tall as the raid's, which says how the next opens.
  void OnUpdate() override { FollowRoomUnderRows(*this, Con_Note, note_shown_); }

  // Reports the tip as read when the panel ends, and only if its value is above 0, so a visit with
  // nothing new sends no request.
  void OnEnd() override {
    if (UIFeatureTips::getTipsValue(ToText(kChapterTip)) > 0) Protocol_character::TipsRead(kChapterTip, "");
  }

  std::vector<Ref<CopyChapter>> chapterList;

 private:
  RoomNoteShown note_shown_ = RoomNoteShown::Whole;
};

enum CellSlot {
  Txt_ChapterName = 1,
  Txt_Difficulty = 2,
  Txt_Progress = 3,
  ProgressBar = 4,
  Txt_State = 5,
  Txt_Percentage = 6,
  Btn_Confirm = 7,
  Img_NoComplete = 8,
  Txt_NoComplete = 9,
  Img_Bg = 10,
  Img_Bg_Far = 11,
  Img_New = 12,
};
enum CellEvent { Detail_ItemGuild_CopyChapterDetail = 1 };
constexpr MessageId kChapterProgress{4892};
constexpr MessageId kEnter{4914};
constexpr MessageId kNotOpen{4913};

class UIBinderItemGuild_CopyChapterDetail final : public ItemBinder<Ref<CopyChapter>> {
 public:
  void Refresh() override {
    chapter = data;
    if (!chapter) return;
    // Chapter 3 gives "51_3". The key is kept in a field because OnEnd has to take the mark off
    // under the same key.
    Newkey = "51_" + ToText(chapter->Id);
    UIFeatureNew::Instance().Add(Newkey, insID, Img_New, false);
    onUpdateName(Btn_Confirm, kEnter);
    onUpdateTxt(Txt_NoComplete, kNotOpen);
    progress = chapter->Progress;
    onUpdateTxt(Txt_ChapterName, chapter->ChapterName);
    // Progress runs from 0 to 1 and the text wants a percentage, so 0.25 is shown as 25.
    onUpdateTxt(Txt_Progress, Replace(Message(kChapterProgress), "%num%", ToText(chapter->Progress * 100)));
    onUpdateTxt(Txt_Difficulty, chapter->Recommended);
    // A chapter the guild hasn't opened has no difficulty yet: its lines close up rather than leave a blank one.
    onUpdateState_ShowOrHide(Txt_Difficulty, !chapter->Recommended.empty());
    onUpdateState_ShowOrHide(Txt_Percentage, false);
    onUpdateState_ShowOrHide(ProgressBar, false);
    // A chapter counts as open once the guild has a record for it. The button and the closed mark
    // are set from this one value, so they are not shown together.
    const bool open = static_cast<bool>(
        DataStorage::Instance().my_guild_chapter_info_arr.Find(&guild_chapter_info::chapter, chapter->Id));
    onUpdateState_ShowOrHide(Btn_Confirm, open);
    onUpdateState_ShowOrHide(Img_NoComplete, !open);
    // "a,b" gives a as the near picture and b as the far one. With a single name the far slot gets
    // an empty name rather than a read past the end.
    const std::vector<std::string> pictures = Split(chapter->ImageBackGround, ',');
    onUpdateImg(Img_Bg, pictures.empty() ? std::string() : pictures[0]);
    onUpdateImg(Img_Bg_Far, pictures.size() >= 2 ? pictures[1] : std::string());
  }

  /// The cell doesn't check that the chapter is open: its button shows only then.
  void ShowDetail() const {
    if (!chapter) return;
    // The choice travels through TD: the main panel's Init takes this key when the broadcast below
    // reaches it, so the key has to be set first.
    TD::val.Set(kRaidChapterKey, chapter->Id);
    UIHub::CloseUI(UIPanelType::GuildInfo_CopyChapter);
    UINotifyMgr::Broadcast(Events::RefreshGuildFnCopyMain, 0);
  }

  void OnEnd() override {
    // An empty key means that Refresh never had a chapter, so no mark was added and there is
    // nothing to remove or report.
    if (Newkey.empty()) return;
    UIFeatureNew::Instance().Remove(Newkey, insID, Img_New, false);
    if (UIFeatureTips::getTipsValue(Newkey) > 0) Protocol_character::TipsRead(kChapterTip, ToText(chapter->Id));
  }

  Ref<CopyChapter> chapter;
  float progress = 0;
  std::string Newkey;
};

enum PreviewSlot { Lst_Reward = 1, Btn_Award = 2, Txt_Des = 3, Txt_PreviewTitle = 4 };
enum PreviewEvent { Close_GuildInfo_ChapterAwardPreview = 1, Award_GuildInfo_ChapterAwardPreview = 2 };
constexpr MessageId kPreviewText{4912};

class UIBinderGuildInfo_ChapterAwardPreview final : public ClosableBinder {
 public:
  void OnStart() override {
    onUpdateTxt(Txt_PreviewTitle, Messages::kRewardItems);
    onUpdateName(Btn_Award, Messages::kClaimAward);
    onUpdateTxt(Txt_Des, kPreviewText);
    // The main panel leaves the task's id here before it loads this window. Without the id, or
    // with one that has no config row, the titles stand and no rewards are listed.
    if (!TD::val.Contains(kChapterAwardTaskKey)) return;
    const Ref<task_config> task =
        PrototypeStorage::Instance().dict_task_config.Get(TD::val.Get<int>(kChapterAwardTaskKey));
    if (!task) return;
    std::vector<id_and_num> rewards = DataParserHelper::getIdAndNumsFromString(task->award);
    // A task can hold rewards in two places: the award string and this single item. The item joins
    // the end of the list only if both its id and its number are positive, so two awards and one
    // item make three cells.
    if (task->item_id > 0 && task->item_num > 0) rewards.push_back({task->item_id, task->item_num});
    if (!rewards.empty()) onUpdateLst(Lst_Reward, rewards);
  }

  // Sends the claim for the task under the key. The window doesn't close on the press itself:
  // OnBtnClose is handed over as the HTTP callback.
  void CompleteGuildTask() {
    if (!TD::val.Contains(kChapterAwardTaskKey)) return;
    Protocol_activity::CompleteTask(TD::val.Get<int>(kChapterAwardTaskKey), ENUM_TASK_TYPE_GUILD_STAGE_CHAPTER);
    ProtocolManager::SetHttpCallback(this, &UIBinderGuildInfo_ChapterAwardPreview::OnBtnClose);
  }
};

enum RewardSlot { Txt_Name = 1, Txt_Num = 2, Img_Icon = 3, Img_Num = 4, Img_IconOverlay = 5 };

class UIBinderItemGuild_ChapterAwardPreview final : public ItemBinder<id_and_num> {
 public:
  void Refresh() override {
    const Ref<item_config> item = PrototypeStorage::Instance().dict_item_config.Get(data.id);
    if (!item) return;
    onUpdateImg(Img_Icon, item->icon);
    // The overlay is switched both ways, so a cell drawn again for an item without one doesn't
    // keep the overlay of the item before.
    onUpdateState_ShowOrHide(Img_IconOverlay, !item->icon_overlay.empty());
    if (!item->icon_overlay.empty()) onUpdateImg(Img_IconOverlay, item->icon_overlay);
    onUpdateTxt(Txt_Name, item->name);
    onUpdateTxt(Txt_Num, ToText(data.num));
    UIFeatureCommon::ReSizeNumberBg(insID, Img_Num, data.num);
  }
};

enum NoticeSlot { Txt_NoticeDes = 1, Txt_Comfirm = 2, Txt_NoticeTitle = 3 };
enum NoticeEvent { Close_GuildInfo_ChapterResetTips = 1, Comfirm_GuildInfo_ChapterResetTips = 2 };
constexpr MessageId kNoticeTitle{13055};

/// Closing it shows the next reset chapter's notice, if any.
class UIBinderGuildInfo_ChapterResetTips final : public UIBinder {
 public:
  void OnStart() override {
    onUpdateTxt(Txt_NoticeTitle, kNoticeTitle);
    if (TD::obj.Contains(kResetNoticeKey)) onUpdateTxt(Txt_NoticeDes, TD::obj.Value<std::string>(kResetNoticeKey));
    onUpdateTxt(Txt_Comfirm, Messages::kConfirm);
  }

  // Looks for the next notice before closing this one. If chapters 1 and 3 were reset, closing the
  // notice for 1 loads the one for 3, and closing that finds no flag and clears the key.
  void OnBtnClose() override {
    UIFeatureGuild::ShowChapterResetDialog();
    Close();
  }

  void Comfirm() { OnBtnClose(); }
};

}  // namespace

void RegisterGuildRaidChapters(UIHandler& handlers) {
  handlers.Panel<UIBinderGuildInfo_CopyChapter>(UIPanelType::GuildInfo_CopyChapter)
      .OnClose(Close_GGuildInfo_CopyChapter);
  handlers.Panel<UIBinderItemGuild_CopyChapterDetail>(UIPanelType::ItemGuild_CopyChapterDetail)
      .On(Detail_ItemGuild_CopyChapterDetail, &UIBinderItemGuild_CopyChapterDetail::ShowDetail);
  using Preview = UIBinderGuildInfo_ChapterAwardPreview;
  handlers.Panel<Preview>(UIPanelType::GuildInfo_ChapterAwardPreview)
      .On(Close_GuildInfo_ChapterAwardPreview,
          [] {
            for (const auto& preview : UIHub::GetBinders<Preview>(UIPanelType::GuildInfo_ChapterAwardPreview)) {
              preview->OnBtnClose();
            }
          })
      .On(Award_GuildInfo_ChapterAwardPreview, &Preview::CompleteGuildTask);
  // The cell has no events of its own, but its binder still has to be registered for the reward
  // list to use it.
  handlers.Panel<UIBinderItemGuild_ChapterAwardPreview>(UIPanelType::ItemGuild_ChapterAwardPreview);
  using Notice = UIBinderGuildInfo_ChapterResetTips;
  // Both buttons must end in the notice's own OnBtnClose; a plain close would skip the search, and
  // the remaining reset chapters would not be shown in turn.
  handlers.Panel<Notice>(UIPanelType::GuildInfo_ChapterResetTips)
      .On(Close_GuildInfo_ChapterResetTips,
          [] {
            for (const auto& notice : UIHub::GetBinders<Notice>(UIPanelType::GuildInfo_ChapterResetTips)) {
              notice->OnBtnClose();
            }
          })
      .On(Comfirm_GuildInfo_ChapterResetTips, [] {
        for (const auto& notice : UIHub::GetBinders<Notice>(UIPanelType::GuildInfo_ChapterResetTips)) {
          notice->Comfirm();
        }
      });
}

}  // namespace tavu
