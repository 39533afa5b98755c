// StoryMain, the story chapters: a menu of five chapters over the shown chapter's cell in one of three views.
#include "data/conditions/data_get_helper.h"
#include "data/conditions/data_parser_helper.h"
#include "data/conditions/message_ids.h"
#include "data/prototype_storage.h"
#include "engine/core/text.h"
#include "game/actors/audio/audio_manager.h"
#include "game/rules/campaign/story_rules.h"
#include "game/tips/tips_manager.h"
#include "protocol/requests.h"
#include "ui/events.h"
#include "ui/features/campaign/campaign_panels.h"
#include "ui/features/campaign/story/story_views.h"
#include "ui/features/common/root/markers.h"
#include "ui/framework/panel.h"

namespace tavu {
namespace {

namespace Story = UIFeatureMap_Story;

// Several slots are the first of a run of five, one per chapter, and the code reaches the rest by
// adding the chapter's 0-based index: chapter 3's lock is Lock_1 + 2 = 16, its done mark 21, its
// background 26 and its new marker 31. The runs sit end to end from 14 to 33, so moving or
// resizing one shifts its neighbours.
enum Slot {
  SonItem_Chapter_0 = 3,
  Btn_SwitchChapterDetail = 8,
  SonItem_ChapterDetail = 9,
  SonItem_ChapterShare = 10,
  Con_Chapters = 11,
  Img_CurChapterName = 12,
  Group_ChapterMenu = 13,
  Lock_1 = 14,
  Done_1 = 19,
  Btn1_Img_Bg = 24,
  Img_New1 = 29,
  Img_CheckChapterNew = 34,
  Btn_SwitchChapterPic = 35,
  Btn_ReplayChapter = 36,
};
enum Event {
  Close_StoryMain = 1,
  SwitchChapterDetail_StoryMain = 2,
  ChapterMenu_StoryMain = 5,
  SwitchChapterPic_StoryMain = 6,
  Replay_StoryMain = 7,
  onClickLock_1 = 8,
  onClickLock_2 = 9,
  onClickLock_3 = 10,
  onClickLock_4 = 11,
  onClickLock_5 = 12,
};

constexpr MessageId kToPicture{4504};
constexpr MessageId kToDetail{4505};
constexpr MessageId kNoChapter{4506};
constexpr int kChapters = 5;
constexpr int kStoryTip = 43;
constexpr std::string_view kTipPrefix = "43_";

// Takes the 1-based chapter number, while _curIdx and the loops over k are 0-based, so callers add
// one: index 2 gives "43_3".
std::string ChapterKey(int number) { return std::string(kTipPrefix) + ToText(number); }

/// The story chapters, one shown at a time: its picture, or its texts, and the share view over either.
class UIBinderStoryMain final : public ClosableBinder {
 public:
  // Begins in the picture view. The list must be filled before curIdx() runs, because the chapter
  // name is blank while storys is empty, and curIdx() must run before Show(), which reads _curIdx
  // for its markers. With no chapter rows nothing is selected and _curIdx stays -1.
  void OnStart() override {
    for (int number = 1; number <= kChapters; ++number) {
      UIFeatureNew::Instance().Add(ChapterKey(number), insID, Img_New1 + number - 1, false);
    }
    onUpdateState(SonItem_ChapterDetail, UIStateType::Hide);
    onUpdateName(Btn_SwitchChapterPic, kToPicture);
    onUpdateName(Btn_SwitchChapterDetail, kToDetail);
    onUpdateState(Btn_SwitchChapterPic, UIStateType::Hide);
    onUpdateState(Btn_SwitchChapterDetail, UIStateType::Show);
    storys.clear();
    // A chapter's place in this list is its index everywhere in the panel; the row's own id serves
    // only to look up completion.
    for (const Ref<story_chapter_config>& row : PrototypeStorage::Instance().dict_story_chapter_config) {
      storys.push_back(row);
    }
    if (!storys.empty()) {
      curIdx(Story::RedirectOrignalIdx());
      Show(_curIdx);
    }
    UpdateLocksAndComplete();
    Share = false;
  }

  // Takes the new markers off with the same key, owner and slot that OnStart used to add them.
  void OnEnd() override {
    storys.clear();
    curIdx(-1);
    isEnableShowReplay = true;
    for (int number = 1; number <= kChapters; ++number) {
      UIFeatureNew::Instance().Remove(ChapterKey(number), insID, Img_New1 + number - 1, false);
    }
  }

  // Redraws whatever depends on the selected chapter. The markers and backgrounds follow _curIdx
  // and the cells get idx, so callers pass the two equal. Only the cell of the current view is
  // updated; the other is handed the chapter when the view is switched.
  void Show(int idx) {
    _CheckChapterNewKey = ChapterKey(_curIdx + 1);
    onUpdateState_ShowOrHide(Img_CheckChapterNew, TipCount(_CheckChapterNewKey) > 0);
    for (int k = 0; k < kChapters; ++k) onUpdateState_ShowOrHide(Btn1_Img_Bg + k, _curIdx != k);
    // The selected chapter's menu marker stays hidden even if it has tips, since
    // Img_CheckChapterNew stands for it instead. With index 2 selected, slot 31 is hidden and the
    // other four follow their own counts.
    if (_curIdx >= 0 && _curIdx < kChapters) {
      for (int k = 0; k < kChapters; ++k) {
        onUpdateState_ShowOrHide(Img_New1 + k, k != _curIdx && TipCount(ChapterKey(k + 1)) > 0);
      }
    }
    if (curViewMode == ViewMode::Detail) {
      onUpdateSonItem(SonItem_ChapterDetail, StoryChapterView{ViewMode::Detail, idx});
      ToggleReplyBtn(false);
    } else {
      onUpdateSonItem(SonItem_Chapter_0, StoryChapterView{ViewMode::Default, idx});
      ToggleReplyBtn(CurrentComplete());
    }
    // An open share view lies over either of the others, so it has to follow the chapter as well.
    if (Share) onUpdateSonItem(SonItem_ChapterShare, StoryChapterView{ViewMode::Share, idx});
  }

  // Runs on start and again on each story update event. The loop stops at the shorter of the menu
  // and the list, so fewer than five rows is fine.
  void UpdateLocksAndComplete() {
    for (int k = 1; k <= kChapters && k <= std::ssize(storys); ++k) {
      const bool open = DataGetHelper::CheckConditionString(storys[k - 1]->condition);
      onUpdateState_ShowOrHide(Lock_1 + k - 1, !open);
      if (open) onUpdateState_ShowOrHide(Done_1 + k - 1, Story::HasChapterComplete(storys[k - 1]->id));
    }
    ToggleReplyBtn(CurrentComplete());
  }

  // The one place that decides on the replay button: the caller's wish counts only in the picture
  // view and while no story animation is playing. It reads curViewMode, so a change of view must
  // be stored before this is called.
  void ToggleReplyBtn(bool isShow) {
    onUpdateState_ShowOrHide(Btn_ReplayChapter, isShow && curViewMode == ViewMode::Default && isEnableShowReplay);
  }

  // Keeps the flag as well as applying it, so that a chapter change or story update during an
  // animation can't bring the button back early.
  void ToggleReplyBtnByCheckingAnim(bool isShowReplayBtn) {
    isEnableShowReplay = isShowReplayBtn;
    ToggleReplyBtn(CurrentComplete());
  }

  // Choosing the chapter already shown does nothing, so its cell isn't handed the same view again.
  void SelectChapter(int idx) {
    if (idx == _curIdx) return;
    curIdx(idx);
    Show(_curIdx);
  }

  // Toggles between picture and texts; both switch buttons lead here, and curViewMode decides the
  // direction.
  void SwitchChapterMode_Detail() {
    if (_curIdx < 0) return NoChapter();
    if (curViewMode == ViewMode::Detail) {
      onUpdateState(SonItem_ChapterDetail, UIStateType::Hide);
      curViewMode = ViewMode::Default;
      // On leaving the texts, a chapter that still has tips is reported as read under its 1-based
      // number, the same one its key carries: index 2 sends 43 and "3".
      if (TipCount(_CheckChapterNewKey) < 1) {
        onUpdateState(Img_CheckChapterNew, UIStateType::Hide);
      } else {
        Protocol_character::TipsRead(kStoryTip, ToText(_curIdx + 1));
      }
      onUpdateState(Btn_SwitchChapterPic, UIStateType::Hide);
      onUpdateState(Btn_SwitchChapterDetail, UIStateType::Show);
      onUpdateState(Con_Chapters, UIStateType::Show);
      onUpdateSonItem(SonItem_Chapter_0, StoryChapterView{ViewMode::Default, _curIdx});
      ToggleReplyBtn(CurrentComplete());
    } else {
      onUpdateState(Con_Chapters, UIStateType::Hide);
      curViewMode = ViewMode::Detail;
      onUpdateState(Btn_SwitchChapterPic, UIStateType::Show);
      onUpdateState(Btn_SwitchChapterDetail, UIStateType::Hide);
      onUpdateState(SonItem_ChapterDetail, UIStateType::Show);
      onUpdateSonItem(SonItem_ChapterDetail, StoryChapterView{ViewMode::Detail, _curIdx});
      ToggleReplyBtn(false);
    }
  }

  void SwitchChapterMode_Share(bool isShare) {
    Share = isShare;
    if (_curIdx < 0) return NoChapter();
    onUpdateState_ShowOrHide(SonItem_ChapterShare, isShare);
    if (isShare) onUpdateSonItem(SonItem_ChapterShare, StoryChapterView{ViewMode::Share, _curIdx});
  }

  static void ReplayChapter() { UINotifyMgr::Broadcast(Events::UIMapStoryReplay); }

  static void onClickLock() {
    AudioManager& audio = AudioManager::Instance();
    audio.Skip_Default_Button_Sound = true;
    audio.PlayUISE(UISound::kRefuse);
  }

  void EnterShare() { SwitchChapterMode_Share(true); }
  void ExitShare() { SwitchChapterMode_Share(false); }

  // Depends on both _curIdx and storys; an unset index or an empty list clears the image name.
  void SetChaperName() {
    onUpdateImg(Img_CurChapterName,
                _curIdx == -1 || storys.empty() ? std::string() : Story::GetChapterImgName(_curIdx));
  }

  // Every change of chapter goes through here to keep name and menu in step. The index is stored
  // first because SetChaperName() reads it, and -1, meaning no chapter, isn't passed to the menu
  // group.
  void curIdx(int value) {
    _curIdx = value;
    SetChaperName();
    if (value != -1) onUpdateGroupIdx(Group_ChapterMenu, value);
  }

  int _curIdx = -1;
  ViewMode curViewMode = ViewMode::Default;
  bool Share = false;
  std::vector<Ref<story_chapter_config>> storys;
  std::string _CheckChapterNewKey;
  bool isEnableShowReplay = true;

 private:
  static int TipCount(std::string_view key) { return TipsManager::Instance().getTipsValue(key); }

  // False for an unset index or one past the list, so callers needn't check the range first.
  bool CurrentComplete() const {
    return _curIdx >= 0 && _curIdx < std::ssize(storys) && Story::HasChapterComplete(storys[_curIdx]->id);
  }

  static void NoChapter() {
    UIHub::LoadCheckDialog_Notify(DataParserHelper::getMessage(kNoChapter),
                                  {{UIEnum_CheckDlgBtnType::Confirm, DataParserHelper::getMessage(Messages::kConfirm)}},
                                  {});
  }
};

}  // namespace

// The animation event says whether one is playing, while the handler wants to know whether replay
// may be shown, hence the negation.
void RegisterStoryMain(UIHandler& handlers) {
  auto panel = handlers.Panel<UIBinderStoryMain>(UIPanelType::StoryMain);
  panel.OnClose(Close_StoryMain)
      .On(SwitchChapterDetail_StoryMain, &UIBinderStoryMain::SwitchChapterMode_Detail)
      .On(ChapterMenu_StoryMain, &UIBinderStoryMain::SelectChapter)
      .On(SwitchChapterPic_StoryMain, &UIBinderStoryMain::SwitchChapterMode_Detail)
      .On(Replay_StoryMain, &UIBinderStoryMain::ReplayChapter)
      .Listen(Events::UIMapStoryEnterShare, &UIBinderStoryMain::EnterShare)
      .Listen(Events::UIMapStoryExitShare, &UIBinderStoryMain::ExitShare)
      .Listen(Events::UIMapStoryUpdate, &UIBinderStoryMain::UpdateLocksAndComplete)
      .Listen(Events::UIMapStoryPlayingAnim,
              [](UIBinderStoryMain& story, bool playing) { story.ToggleReplyBtnByCheckingAnim(!playing); });
  for (const Event lock : {onClickLock_1, onClickLock_2, onClickLock_3, onClickLock_4, onClickLock_5}) {
    panel.On(lock, &UIBinderStoryMain::onClickLock);
  }
}

}  // namespace tavu
