// PVEBigMain, the overview of the chapters, with its strip ItemPVEMap and each chapter, ItemChapter.
#include "data/conditions/message_ids.h"
#include "data/data_storage.h"
#include "engine/gui/layout.h"
#include "engine/gui/rect_transform.h"
#include "game/player/system_unlock_manager.h"
#include "game/rules/campaign/stage_rules.h"
#include "ui/features/campaign/campaign_panels.h"
#include "ui/features/campaign/stages/pve_main.h"
#include "ui/features/common/root/markers.h"
#include "ui/features/lobby/lobby_scene.h"
#include "ui/framework/panel.h"
#include "ui/widgets/lists/list_base.h"
#include "ui/widgets/small_widgets.h"

namespace tavu {
namespace {

namespace Battle = UIFeatureBattle;
using Chapters = std::vector<int>;

enum PVEBigMainSlot { Lst_Map = 1, Scroll_Map = 2, Btn_Close = 3, Txt_Title = 4, Img_Band = 5 };
enum PVEBigMainEvent { Close_PVEBigMain = 1 };
enum ItemPVEMapSlot { Lst_Chapters = 1, Img_Sea = 2 };
enum ItemChapterSlot {
  Img_ChapterIcon = 1,
  Txt_Progress = 2,
  Btn_SelectChapter = 3,
  Img_Lock = 4,
  Txt_Lock = 5,
  Img_ImCurrentChapter = 6,
};
enum ItemChapterEvent { LookChapter_ItemChapter = 1 };
constexpr MessageId kTitle{13165};
constexpr MessageId kNotReached{4458};
constexpr int kChapterLockBase = 300;
/// Less room than this would show the sea as a speck, so a map that its view holds leaves it out.
constexpr float kLeastSea = 200;

/// Every chapter opened so far and the next one, still closed.
class UIBinderPVEBigMain final : public UIBinder {
 public:
  void OnStart() override {
    onUpdateTxt(Txt_Title, kTitle);
    TD::val.Set(kOverviewToMapKey, false);
    TD::val.Set(kMapToOverviewKey, false);
    UIScene_Lobby::ToggleBattleCamera(false);
    onUpdateName(Btn_Close, Messages::kBack);
    Chapters chapters;
    for (int chapter = 1; chapter <= Battle::GetUnLockedMaxChapterIndex() + 1; ++chapter) chapters.push_back(chapter);
    onUpdateLst(Lst_Map, std::vector<Chapters>{chapters});

    const auto maps = UIHub::GetHolders(UIPanelType::ItemPVEMap);
    const float mapHeight = maps.empty() ? 0 : HeightOf(Handle<SceneObject>(&maps.front()->Object()));
    const Handle<SceneObject> scroll = GetObj(Scroll_Map);
    if (!scroll) return;
    onUpdateLstPos(Lst_Map, {0, mapHeight - HeightOf(scroll)});
  }

  void OnBtnClose() override {
    TD::val.Set(kOverviewToMapKey, true);
    Close();
    UIHub::LoadUI(UIPanelType::PVEMain);
  }

  void OnEnd() override {
    if (!TD::val.Get<bool>(kOverviewToMapKey)) RestoreBattleCamera();
  }
};

/// Holds the overview's chapters.
class UIBinderItemPVEMap final : public UIBinder {
 public:
  using UIBinder::OnStart;
  void OnStart(const AnyValue& item) override {
    if (!item.Is<Chapters>()) return;
    onUpdateLst(Lst_Chapters, item.As<Chapters>());
    const Handle<ListBase> cards = GetComponent<ListBase>(Lst_Chapters);
    if (!cards) return;
    if (!cards->onUpdateSize.Contains(this, &UIBinderItemPVEMap::FitCards)) {
      cards->onUpdateSize.Add(this, &UIBinderItemPVEMap::FitCards);
    }
    FitCards();
  }

  void OnListInited(int slot) override {
    if (slot == Lst_Chapters) FitView();
  }

 private:
  /// The cards' box is as long as they are, so that the sea under them takes the room they leave, however many.
  void FitCards() {
    const Handle<SceneObject> cards = GetObj(Lst_Chapters);
    if (!cards || !cards->Parent()) return;
    if (const auto box = cards->Parent()->GetComponent<gui::RectTransform>()) {
      gui::TemplateLayout::SetContentLength(*box, 1, HeightOf(cards));
    }
  }

  /// Once the cards are built, the map is as tall as its view wherever they fit in it, so that nothing scrolls and the
  /// sea, scaled to the room they leave, ends above the band; where they don't, it is as long as the cards and the
  /// sea's least room, with the margins and the gap over the sea that its template sets.
  void FitView() {
    const Handle<UIHolder> self = Holder();
    const Handle<SceneObject> cards = GetObj(Lst_Chapters);
    if (!self || !cards || !self->Object().Parent()) return;
    const Handle<ListBase> maps = self->Object().Parent()->GetComponent<ListBase>();
    const Handle<gui::RectTransform> rect = self->Object().GetComponent<gui::RectTransform>();
    const float view = maps ? maps->RoomBeyondLines(1, 0) : 0;
    const auto spacing = rect ? gui::TemplateLayout::Spacing(*rect) : std::nullopt;
    if (!spacing || view <= 0) return;
    const auto& [margins, gaps] = *spacing;
    const float least = margins.top + margins.bottom + HeightOf(cards);
    const bool sea = view < least || view - least - gaps.y >= kLeastSea;
    onUpdateState_ShowOrHide(Img_Sea, sea);
    const float height = std::max(view, least + (sea ? gaps.y + kLeastSea : 0));
    // The list places the map again and its length follows, so that the scroll bar shows only where it scrolls.
    if (std::abs(height - maps->itemHeight) >= 0.5f) maps->SetItemHeight(height);
  }
};

/// One chapter: its picture, how far the player is through it, and whether it is open.
class UIBinderItemChapter final : public UIBinder {
 public:
  using UIBinder::OnStart;
  void OnStart(const AnyValue& item) override {
    ChapterIndex = item.As<int>();
    onUpdateImg(Img_ChapterIcon, Battle::GetChapterImgStr(ChapterIndex));
    onUpdateState(Img_ImCurrentChapter, UIStateType::Hide);
    LockKey = kChapterLockBase + ChapterIndex;
    UIFeatureUnlock::Add(LockKey, insID, Img_Lock, Txt_Lock, -1);

    if (const auto unlock = SystemUnlockManager::GetUnlock(LockKey, -1); unlock && !unlock->enable) {
      onUpdateEnabled(Btn_SelectChapter, false);
      onUpdateTxt(Txt_Progress, "");
      return;
    }
    if (ChapterIndex > Battle::GetUnLockedMaxChapterIndex()) {
      onUpdateEnabled(Btn_SelectChapter, false);
      onUpdateState(Img_Lock, UIStateType::Show);
      onUpdateTxt(Txt_Progress, "");
      onUpdateTxt(Txt_Lock, kNotReached);
      return;
    }
    onUpdateState(Img_Lock, UIStateType::Hide);
    onUpdateEnabled(Btn_SelectChapter, true);

    const float count = static_cast<float>(Battle::GetOneChapterAllStageCountByChapterId(ChapterIndex));
    const std::string total = ToText(count);
    const int start = Battle::GetChapterStartProgressNumByChapterId(ChapterIndex);
    const Ref<stage_config> current = Battle::GetCurrentStageConfig();
    if (!current) {
      onUpdateTxt(Txt_Progress, "0/" + total);
      return;
    }
    const auto& store = DataStorage::Instance();
    if (ChapterIndex == current->chapter_id) {
      onUpdateState(Img_ImCurrentChapter, UIStateType::Show);
      const int progress = store.my_character_info ? store.my_character_info->progress : 0;
      onUpdateTxt(Txt_Progress, ToText(progress - start + 1) + "/" + total);
      return;
    }
    const int reached = store.my_character_statistic_info ? store.my_character_statistic_info->stage_progress : 0;
    const bool passed = static_cast<float>(reached) >= static_cast<float>(start) + count - 1;
    onUpdateTxt(Txt_Progress, (passed ? total : ToText(reached - start + 1)) + "/" + total);
  }

  void SelectChapter() {
    TD::val.Set(kOverviewToMapKey, true);
    UIHub::CloseUI(UIPanelType::PVEBigMain);
    TD::val.Set(kMapChapterKey, ChapterIndex);
    UIHub::LoadUI(UIPanelType::PVEMain);
  }

  int ChapterIndex = 0;
  int LockKey = 0;
};

}  // namespace

void RegisterPVEBigMain(UIHandler& handlers) {
  handlers.Panel<UIBinderPVEBigMain>(UIPanelType::PVEBigMain).OnClose(Close_PVEBigMain);
  handlers.Panel<UIBinderItemPVEMap>(UIPanelType::ItemPVEMap);
  handlers.Panel<UIBinderItemChapter>(UIPanelType::ItemChapter)
      .On(LookChapter_ItemChapter, &UIBinderItemChapter::SelectChapter);
}

}  // namespace tavu
