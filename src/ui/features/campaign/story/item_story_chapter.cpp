// ItemStoryChapter, one story chapter in a view of the story panel: its texts, conditions and award, and the
// stories reached on the client reported to the server.
#include <algorithm>

#include "data/conditions/data_get_helper.h"
#include "data/conditions/data_parser_helper.h"
#include "data/conditions/message_ids.h"
#include "data/prototype_storage.h"
#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/core/time.h"
#include "game/player/items/item.h"
#include "game/rules/campaign/story_rules.h"
#include "game/rules/maze/plunder_rules.h"
#include "protocol/requests.h"
#include "shell/notify_mgr.h"
#include "shell/while_alive.h"
#include "ui/events.h"
#include "ui/features/campaign/campaign_panels.h"
#include "ui/features/campaign/story/story_clouds.h"
#include "ui/features/campaign/story/story_views.h"
#include "ui/features/common/root/markers.h"
#include "ui/framework/panel.h"
#include "ui/framework/ui_hub.h"

namespace tavu {
namespace {

namespace Story = UIFeatureMap_Story;

enum Slot {
  Img_Name = 1,
  Txt_Desc = 2,
  Img_Pic = 3,
  Lst_StoryCondition = 5,
  Lst_Reward = 6,
  Txt_Title_Conditions = 7,
  Txt_Title_Reward = 8,
  Img_Pic_Share = 9,
  Img_Pic_Detail = 10,
  Btn_GetReward = 11,
  Img_New = 12,
  Btn_Share = 13,
  Img_HasReward = 14,
  Txt_HasReward = 15,
};
enum Event {
  EnterShare_ItemStoryChapter = 1,
  ExitShare_ItemStoryChapter = 2,
  Share_ItemStoryChapter = 3,
  GetReward_ItemStoryChapter = 4,
};

constexpr MessageId kConditions{4502};
constexpr MessageId kRewards{4503};
constexpr MessageId kShare{4508};
constexpr MessageId kClaimed{10061};
constexpr MessageId kWaiting{10049};
constexpr std::string_view kTipPrefix = "44_";
constexpr float kWaitingStep = 0.4F;
constexpr int kWaitingDots = 6;
constexpr std::string_view kTag = "====== tesmaran ===> ";

/// The chapter's stories in ascending slot order.
std::vector<Ref<story_config>> StoriesOf(int chapter) {
  std::vector<Ref<story_config>> stories;
  for (const Ref<story_config>& story : PrototypeStorage::Instance().dict_story_config) {
    if (story->chapter == chapter) stories.push_back(story);
  }
  // Stories with the same slot keep the order of the table.
  std::ranges::stable_sort(stories, std::less{}, &story_config::slot);
  return stories;
}

/// One chapter: its stories' conditions, the texts of those the server has recorded, its award, and the report of
/// what the player has reached.
class UIBinderItemStoryChapter final : public ItemBinder<StoryChapterView> {
 public:
  // Reset has to run before chapterIdx is set, because it puts it back to -1. It also removes the
  // listeners of the chapter shown before, so that FindAllStoryConditions starts from an empty
  // list.
  void Refresh() override {
    viewMode = data.first;
    Reset();
    onUpdateTxt(Txt_HasReward, kClaimed);
    onUpdateName(Btn_GetReward, Messages::kClaimAward);
    onUpdateName(Btn_Share, kShare);
    chapterIdx = data.second;
    // The key counts chapters from 1, so index 0 gives 44_1.
    _NewKey = std::string(kTipPrefix) + ToText(chapterIdx + 1);
    std::vector<Ref<story_chapter_config>> chapters;
    for (const Ref<story_chapter_config>& row : PrototypeStorage::Instance().dict_story_chapter_config) {
      chapters.push_back(row);
    }
    // chapterIdx is a position in the order of ids and not an id itself, so the rows must be
    // sorted before it is used.
    std::ranges::stable_sort(chapters, std::less{}, &story_chapter_config::id);
    // With 8 rows, 0 to 7 pass. Any other index leaves chapterConfig null, which the event
    // handlers test before they use it.
    if (chapterIdx < 0 || chapterIdx >= std::ssize(chapters)) return;
    chapterConfig = chapters[chapterIdx];
    onUpdateTxt(Txt_Title_Conditions, kConditions);
    onUpdateTxt(Txt_Title_Reward, kRewards);
    // The image name is asked for with a number from 0, so chapter id 1 asks with 0.
    onUpdateImg(Img_Name, Story::GetChapterImgName(chapterConfig->id - 1));
    onUpdateImg(Img_Pic, chapterConfig->bg_locked);
    onUpdateImg(Img_Pic_Share, chapterConfig->bg);
    onUpdateImg(Img_Pic_Detail, chapterConfig->bg_back);
    lst_Reward(DataParserHelper::getIdAndNumsFromString(chapterConfig->loot));
    lst_Condition(Conditions());
    UpdateStoryStatus();
    // Has to follow UpdateStoryStatus, which sets _hasComplete. A complete chapter has no story
    // left to wait for and gets no listeners.
    if (!_hasComplete) FindAllStoryConditions();
    UIFeatureNew::Instance().Add(_NewKey, insID, Img_New, false);
  }

  void OnEnd() override {
    // Undoes the Add in Refresh and needs the same key, so _NewKey must not change between the
    // two.
    UIFeatureNew::Instance().Remove(_NewKey, insID, Img_New, false);
    // Has to come before Reset, which drops the handle to the clouds.
    if (cloudsMgr) cloudsMgr->OnEnd();
    Reset();
  }

  void OnUpdate() override {
    lastTime += Time::Delta();
    // Steps once more than 0.4 seconds have gathered. A complete chapter waits for nothing, so its
    // text is left alone.
    if (_hasComplete || lastTime <= invertal) return;
    lastTime = 0;
    // Runs from 0 to 6 and starts over: 5 becomes 6, and 6 becomes 0.
    pointCount = pointCount + 1 == kWaitingDots + 1 ? 0 : pointCount + 1;
    // Blanks fill the text up to six characters, so its length stays the same. A pointCount of 2
    // gives two dots and four blanks.
    std::string dots(kWaitingDots, ' ');
    for (int at = 0; at < pointCount; ++at) dots[at] = '.';
    desc(descbase + "\n" + DataParserHelper::getMessage(kWaiting) + dots);
  }

  void Reset() {
    desc({});
    _hasComplete = _hasAward = false;
    _lst_Reward.clear();
    _lst_Condition.clear();
    // A chapter index without a row then shows no images of the chapter before.
    for (const int image : {Img_Name, Img_Pic, Img_Pic_Detail, Img_Pic_Share}) onUpdateImg(image, std::string());
    chapterConfig = nullptr;
    cloudsMgr = nullptr;
    // The listeners are removed by the names in allStoryNotifys, so this must come before the list
    // is emptied. In the other order they would stay registered.
    HandleNotify(false);
    allStoryNotifys.clear();
    // -1 stands for no chapter, and both status updates return on it.
    chapterIdx = -1;
    serverCount = clientCount = 0;
    clientAllComplete.clear();
  }

  // Takes the two numbers that drive the rest: the stories the server has recorded and those the
  // client finds complete. A client that is ahead has something to report.
  void CountCompleteStorys() {
    serverCount = Story::CountChapterStoryComplete_Server(chapterConfig->id);
    clientAllComplete = Story::CheckClientCompleteStory(chapterConfig->id);
    clientCount = static_cast<int>(clientAllComplete.size());
    if (clientCount > Story::MaxChapterStorys(chapterConfig->id)) {
      LogError("{}clientCompleteStorysCount > UIFeatureMap_Story.maxChapterStorys : is impossible!!!", kTag);
    }
  }

  void UpdateDetail() {
    _hasComplete = Story::HasChapterComplete(chapterConfig->id);
    _hasAward = Story::HasChapterAward(chapterConfig->id);
    setShowAwardBtn();
    const int recorded = Story::CountChapterStoryComplete_Server(chapterConfig->id);
    std::string text;
    for (const Ref<story_config>& story : StoriesOf(chapterConfig->id)) {
      // The number recorded decides which texts appear, by slot: with 2 recorded, slots 1 and 2
      // add theirs and slot 3 does not.
      if (story->slot <= recorded) text += story->unlock_text + "\n";
    }
    // Kept without the waiting dots, so that OnUpdate builds each step from the plain text and
    // does not add dots to dots.
    descbase = text;
    desc(text);
    lst_Condition(Conditions());
  }

  // Set once: the claim hidden under a player's press would lose the tap, and the cell is drawn again on every reply
  // that changes its stories.
  void setShowAwardBtn() {
    // An incomplete chapter shows neither, a complete one shows the button, and a claimed one
    // shows the mark in its place.
    onUpdateState_ShowOrHide(Btn_GetReward, _hasComplete && !_hasAward);
    onUpdateState_ShowOrHide(Img_HasReward, _hasComplete && _hasAward);
  }

  // The counts come first because UpdateClouds hands serverCount on. SyncServer reads
  // clientAllComplete, so the list may be emptied only after it.
  void UpdateStoryStatus() {
    if (chapterIdx == -1 || !chapterConfig) return;
    CountCompleteStorys();
    UpdateClouds();
    UpdateDetail();
    UINotifyMgr::Broadcast(Events::UIMapStoryUpdate);
    // With 2 recorded and 3 reached a report goes out. With equal numbers nothing is sent.
    if (serverCount < clientCount) SyncServer();
    clientAllComplete.clear();
  }

  // Runs on the events the conditions name. An event that completes no further story redraws
  // nothing and sends nothing, unlike UpdateStoryStatus, which draws in any case.
  void UpdateStoryStatusByNotify() {
    if (chapterIdx == -1 || !chapterConfig) return;
    CountCompleteStorys();
    if (serverCount < clientCount) {
      UpdateClouds();
      UpdateDetail();
      UINotifyMgr::Broadcast(Events::UIMapStoryUpdate);
      SyncServer();
    }
    clientAllComplete.clear();
  }

  /// Lists every story reached, also those recorded before: the server records each once.
  void SyncServer() {
    std::string ids;
    // Each id is followed by a comma, also the last: 3 and 4 give 3,4, as the text sent.
    for (const int id : clientAllComplete) ids += ToText(id) + ",";
    Protocol_character::StoryComplete(ids);
  }

  // Runs when the server has accepted a report. serverCount keeps its earlier value here, so the
  // stories just recorded still count as new for the clouds, while UpdateDetail asks for the
  // recorded number afresh and shows their texts. No report is sent from here, so a reply does not
  // lead to another one.
  void UpdateCloudsAndDetailPanel() {
    if (!chapterConfig) return;
    UpdateClouds();
    UpdateDetail();
    UINotifyMgr::Broadcast(Events::UIMapStoryUpdate);
  }

  /// The chapter's picture: what the server recorded at rest, what was reached since coming in.
  void UpdateClouds() {
    // The component is looked up on first use and then kept until Reset. If the holder or the
    // component is not there, only the picture is skipped, and the caller goes on with the texts.
    if (!cloudsMgr) {
      const Handle<UIHolder> holder = UIHub::GetHolder(insID);
      if (holder) cloudsMgr = holder->GetComponent<UIStoryChapterCloudsMgr>();
      if (!cloudsMgr) return;
    }
    cloudsMgr->Init(chapterIdx);
    // Asked for again because UpdateCloudsAndDetailPanel comes here without counting, and both
    // status updates leave the list empty.
    clientAllComplete = Story::CheckClientCompleteStory(chapterConfig->id);
    clientCount = static_cast<int>(clientAllComplete.size());
    // The call back may come after the player has chosen another chapter: only the chapter that started it counts.
    const int chapter = chapterConfig->id;
    cloudsMgr->OnUpdate(serverCount, clientCount, Story::MaxChapterStorys(chapter),
                        WhileAlive(this, [this, chapter] { Callback_CompleteClientNewStorysAnim(chapter); }));
  }

  /// A chapter whose last story was just reached opens its share view once its stories have come in.
  void Callback_CompleteClientNewStorysAnim(int chapter) {
    // Reset may have cleared the chapter while the animation was running.
    if (!chapterConfig) {
      LogWarning("{}game object has been destroyed!!!", kTag);
      return;
    }
    if (chapterConfig->id != chapter) return;
    // Reads the count as it stands when the animation ends. In a chapter of 5 stories, 5 opens the
    // share view and 4 does not.
    if (clientCount == Story::MaxChapterStorys(chapterConfig->id)) {
      UINotifyMgr::Broadcast(Events::UIMapStoryEnterShare);
    }
  }

  void FindAllStoryConditions() {
    for (const Ref<story_config>& story : StoriesOf(chapterConfig->id)) {
      const std::vector<std::string> events = DataGetHelper::getConditionNotifyStringList(story->condition);
      // Only the first event of a condition is listened to, and conditions without one are passed
      // over. An event shared by several stories is listed once, so it does not call the handler
      // once for each of them.
      if (!events.empty() && std::ranges::find(allStoryNotifys, events.front()) == allStoryNotifys.end()) {
        allStoryNotifys.push_back(events.front());
      }
    }
    if (!allStoryNotifys.empty()) HandleNotify(true);
  }

  // Adding and removing go through the same list, so it must not change while the listeners are
  // registered.
  void HandleNotify(bool isHandle) {
    for (const std::string& name : allStoryNotifys) {
      if (isHandle) {
        NotifyMgr::AddListener(BusEvent<>{name}, this, &UIBinderItemStoryChapter::UpdateStoryStatusByNotify);
      } else {
        NotifyMgr::RemoveListener(BusEvent<>{name}, this, &UIBinderItemStoryChapter::UpdateStoryStatusByNotify);
      }
    }
  }

  // Runs when the server has accepted the claim. Reading both flags again swaps the button for the
  // mark, while the texts and the clouds stay as they are.
  void CompleteReward() {
    if (!chapterConfig) return;
    _hasComplete = Story::HasChapterComplete(chapterConfig->id);
    _hasAward = Story::HasChapterAward(chapterConfig->id);
    setShowAwardBtn();
  }

  void EnterShare() const {
    if (_hasComplete) UINotifyMgr::Broadcast(Events::UIMapStoryEnterShare);
  }
  static void ExitShare() { UINotifyMgr::Broadcast(Events::UIMapStoryExitShare); }
  static void Share() { LogWarning("{}Share story ............", kTag); }

  // Does not set _hasAward itself: the flag changes when the server's success arrives, so a claim
  // that fails leaves the button in place.
  void GetReward() const {
    if (chapterConfig && _hasComplete && !_hasAward) Protocol_character::StoryChapterComplete(chapterConfig->id);
  }

  void PlayMovie() {
    if (_hasComplete && cloudsMgr) cloudsMgr->PlayMovie();
  }
  void StopMovie() {
    if (_hasComplete && cloudsMgr) cloudsMgr->StopAll();
  }

  void desc(const std::string& text) {
    _desc = text;
    onUpdateTxt(Txt_Desc, text);
  }
  /// The item cells show the pairs as items.
  void lst_Reward(const std::vector<id_and_num>& rewards) {
    _lst_Reward = rewards;
    // The cells are built from the loot of chapterConfig and not from the argument, so the chapter
    // has to be set before this call, as Refresh does.
    onUpdateLst(Lst_Reward, UIFeaturePlunder::GetItemsByIdAndNumString(chapterConfig ? chapterConfig->loot : ""));
  }
  void lst_Condition(const std::vector<std::string>& conditions) {
    _lst_Condition = conditions;
    onUpdateLst(Lst_StoryCondition, _lst_Condition);
  }

  std::vector<id_and_num> _lst_Reward;
  std::vector<std::string> _lst_Condition;
  std::string _desc;
  bool _hasComplete = false;
  bool _hasAward = false;
  Ref<story_chapter_config> chapterConfig;
  Handle<UIStoryChapterCloudsMgr> cloudsMgr;
  ViewMode viewMode = ViewMode::None;
  int chapterIdx = -1;
  std::vector<std::string> allStoryNotifys;
  std::vector<int> clientAllComplete;
  // Changed only by CountCompleteStorys and Reset, so it may lag behind what the server has
  // recorded since.
  int serverCount = 0;
  int clientCount = 0;
  std::string _NewKey;
  int pointCount = 0;
  float lastTime = 0;
  float invertal = kWaitingStep;
  std::string descbase;

 private:
  // Needs chapterConfig to be set. The conditions come in slot order, as StoriesOf sorts them.
  std::vector<std::string> Conditions() const {
    std::vector<std::string> conditions;
    for (const Ref<story_config>& story : StoriesOf(chapterConfig->id)) conditions.push_back(story->condition);
    return conditions;
  }
};

}  // namespace

// The events named by the story conditions are not listed here, because they differ from chapter
// to chapter. HandleNotify adds and removes them as the cell changes its chapter.
void RegisterItemStoryChapter(UIHandler& handlers) {
  handlers.Panel<UIBinderItemStoryChapter>(UIPanelType::ItemStoryChapter)
      .On(EnterShare_ItemStoryChapter, &UIBinderItemStoryChapter::EnterShare)
      .On(ExitShare_ItemStoryChapter, &UIBinderItemStoryChapter::ExitShare)
      .On(Share_ItemStoryChapter, &UIBinderItemStoryChapter::Share)
      .On(GetReward_ItemStoryChapter, &UIBinderItemStoryChapter::GetReward)
      .OnSuccess(Events::ServerStoryComplete, &UIBinderItemStoryChapter::UpdateCloudsAndDetailPanel)
      .OnSuccess(Events::ServerStoryChapterComplete, &UIBinderItemStoryChapter::CompleteReward)
      .Listen(Events::UIMapStoryReplay, &UIBinderItemStoryChapter::PlayMovie);
}

}  // namespace tavu
