// PVEMain, the chapter map, with its chapter picture ItemPVECharpter and the sword ItemMapPVESword.
#include "ui/features/campaign/stages/pve_main.h"

#include "data/data_storage.h"
#include "engine/gui/image.h"
#include "engine/gui/rect_transform.h"
#include "game/buffs/buff.h"
#include "game/buffs/buff_container.h"
#include "game/character/player.h"
#include "game/events.h"
#include "game/modes/game_root.h"
#include "game/player/player_manager.h"
#include "game/rules/campaign/stage_rules.h"
#include "game/rules/common/time_text.h"
#include "ui/events.h"
#include "ui/features/campaign/campaign_panels.h"
#include "ui/features/lobby/lobby_scene.h"
#include "ui/framework/panel.h"
#include "ui/widgets/lists/list_base.h"
#include "ui/widgets/small_widgets.h"

namespace tavu {
namespace {

namespace Battle = UIFeatureBattle;
using StageRows = std::vector<Ref<stage_config>>;

enum PVEMainSlot {
  Lst_Chapter = 1,
  Txt_CurrentStage = 2,
  Txt_Title = 3,
  Img_LeftChallengeTimeBg = 4,
  Txt_LeftChallengeTimeTitle = 5,
  Txt_LeftChallengeTime = 6,
  Btn_LookAllChapter = 7,
  Scroll_Chapter = 8,
};
enum PVEMainEvent { Close_PVEMain = 1, LookAllChapter_PVEMain = 2 };

// The picture has one list slot per chapter layout, and the slot's number is the chapter's id, so
// `ChapterId` is passed directly as a slot. A chapter outside 1 to 5 has no layout to fill.
constexpr int kChapterLayouts = 5;
constexpr MessageId kAllChapters{4457};
constexpr MessageId kNowAt{4203};
constexpr MessageId kQuickMarch{4456};
constexpr Vec2 kMarkerSize{46, 65};
constexpr Vec3 kMarkerOnPoint{0, 70, 0};
constexpr Vec3 kMarkerOnStep{0, 40, 0};

// Gives 0 while there is no character data; `PlaceMarker` then falls back to the chapter's first
// point.
int CurrentProgress() {
  const auto& info = DataStorage::Instance().my_character_info;
  return info ? info->progress : 0;
}

/// The chapter the map or its picture is to show: the one chosen, else the current stage's.
int ChapterToShow(int unchanged) {
  // A chosen chapter outranks the current stage's for as long as its key is set, and closing the
  // map removes it. With neither at hand the caller keeps the chapter it had.
  if (TD::val.Contains(kMapChapterKey)) return TD::val.Get<int>(kMapChapterKey);
  const Ref<stage_config> current = Battle::GetCurrentStageConfig();
  return current ? current->chapter_id : unchanged;
}

/// Its first image of that name, among all images under it.
Handle<SceneObject> FindImage(const SceneObject& object, const std::string& name) {
  for (const Handle<gui::Image>& image : object.GetComponentsInChildren<gui::Image>(Inactive::Include)) {
    if (image->Object().Name() == name) return Handle<SceneObject>(&image->Object());
  }
  return nullptr;
}

// A missing object counts as zero, so a sum of positions can include a step that does not exist.
Vec3 PositionOf(Handle<SceneObject> object) {
  const auto rect = object ? object->GetComponent<gui::RectTransform>() : nullptr;
  return rect ? Vec3(rect->AnchoredPosition(), 0) : Vec3(0);
}

/// One chapter's picture with its stage points and the sword on the current stage.
class UIBinderItemPVECharpter final : public UIBinder {
 public:
  using UIBinder::OnStart;
  void OnStart(const AnyValue& item) override {
    stageList = item.Is<StageRows>() ? item.As<StageRows>() : StageRows();
    ChapterId = ChapterToShow(ChapterId);
    for (int layout = 1; layout <= kChapterLayouts; ++layout) onUpdateState_ShowOrHide(layout, ChapterId == layout);
    const bool hasLayout = ChapterId >= 1 && ChapterId <= kChapterLayouts;
    if (hasLayout) {
      onUpdateLst(ChapterId, stageList);
      PosObjects = GetLstPosObjects(ChapterId);
    }
    if (stageList.empty()) {
      // With no stages there is no first one to count from, so the points go dark and the method
      // ends before it reads `front()`.
      for (const Handle<SceneObject>& point : PosObjects) point->SetActive(false);
      return;
    }
    ChapterFirstStageDisPlayLevel = stageList.front()->progress;
    const Ref<stage_config> current = Battle::GetCurrentStageConfig();
    if (!current) return;
    if (ChapterId == current->chapter_id) {
      // The sword is loaded once and kept in `newObject`; later fills of this cell only put it
      // under the layout now shown.
      if (!newObject) {
        newObject = UIHub::LoadUI(UIPanelType::ItemMapPVESword);
        if (newObject) newObject->GetComponent<gui::RectTransform>()->SetSize(kMarkerSize);
        // It lives on in this pooled cell, so it must not stay the topmost panel once the map is closed.
        if (const Handle<UIHolder> marker = newObject ? newObject->GetComponent<UIHolder>() : nullptr) {
          marker->parentHolderInsID = insID;
        }
      }
      if (newObject) {
        if (hasLayout) onSetParent(newObject, ChapterId);
        newObject->SetActive(true);
      }
      // A progress of 0 does not overwrite the last known one, so the sword keeps its place while
      // character data is absent.
      if (CurrentProgress() != 0) current_progress = CurrentProgress();
      ListInited();
    }
    ShowViewablePoints();
  }

  /// Puts the sword on the current stage's point, or on the step leading up to it.
  void ListInited() {
    // With a first level of 1 and a progress of 7, the place is point 2, step 2: the sword goes to
    // "Pos2" plus the offset of its "Img_stagepoint2", raised by 40.
    const ChapterMap::MarkerPlace place = ChapterMap::PlaceMarker(current_progress, ChapterFirstStageDisPlayLevel);
    const Handle<SceneObject> point = FindPoint(place.point);
    if (!point && place.onPoint) return;
    const Handle<SceneObject> step =
        point && place.step > 0 ? FindImage(*point, "Img_stagepoint" + ToText(place.step)) : nullptr;
    if (!place.onPoint) disPos = kMarkerOnStep;
    Pos = PositionOf(point) + PositionOf(step) + disPos;
    if (newObject) newObject->GetComponent<gui::RectTransform>()->SetAnchoredPosition({Pos.x, Pos.y});
  }

  Vec3 GetCurrentStagePos() const { return Pos; }

  /// Fits the picture to the points it shows in a view that tall, moving their steps and scenery with them, and puts
  /// the sword back on its point.
  void FitTo(float view) {
    // Counts the points that are active, so `ShowViewablePoints` must have run before. The
    // picture's height and the rise between points both follow from that count.
    const int points = std::ssize(PosObjects);
    int shown = 0;
    for (const Handle<SceneObject>& point : PosObjects) shown += point && point->ActiveSelf() ? 1 : 0;
    const ChapterMap::PictureFit fit = ChapterMap::FitPicture(shown, points, view);
    const Handle<UIHolder> self = Holder();
    if (!self) return;
    // Inactive parts are included, because scenery and the castle hidden by an earlier fit must be
    // found again to be shown.
    const auto parts = self->Object().GetComponentsInChildren<gui::RectTransform>(Inactive::Include);
    const auto part = [&](const std::string& name) -> Handle<gui::RectTransform> {
      for (const Handle<gui::RectTransform>& rect : parts) {
        if (rect->Object().Name() == name) return rect;
      }
      return nullptr;
    };
    const auto setY = [](gui::RectTransform& rect, float y) {
      rect.SetAnchoredPosition({rect.AnchoredPosition().x, y});
    };
    // The stage cards were put on their points as the list was filled.
    const Handle<SceneObject> cardList = GetObj(ChapterId);
    const Handle<ListBase> cards = cardList ? cardList->GetComponent<ListBase>() : nullptr;
    for (int i = 0; i < points; ++i) {
      // Card i belongs to point i and gets the same height; the list may hold fewer cards than the
      // picture has points.
      if (cards && i < std::ssize(cards->gameObjList) && cards->gameObjList[i]) {
        setY(*cards->gameObjList[i]->GetComponent<gui::RectTransform>(), fit.PointY(i));
      }
      if (const Handle<SceneObject> point = FindPoint(i)) {
        setY(*point->GetComponent<gui::RectTransform>(), fit.PointY(i));
        // Its steps part the rise below it evenly, as drawn.
        std::vector<Handle<gui::RectTransform>> steps;
        // Steps are numbered from 1 without gaps: the first number with no image ends the search.
        for (int step = 1; const Handle<SceneObject> image = FindImage(*point, "Img_stagepoint" + ToText(step));
             ++step) {
          steps.push_back(image->GetComponent<gui::RectTransform>());
        }
        const float count = static_cast<float>(steps.size());
        for (int step = 1; step <= std::ssize(steps); ++step) {
          // Steps hang below their point, step 1 the lowest. With a rise of 160 and four steps,
          // they stand at -128, -96, -64 and -32.
          setY(*steps[step - 1], -fit.rise * (count + 1 - static_cast<float>(step)) / (count + 1));
        }
      }
      if (const auto scenery = part("Scenery" + ToText(i))) {
        scenery->Object().SetActive(i < shown);
        setY(*scenery, fit.PointY(i));
      }
    }
    // The castle appears only when all points are shown; a shortened picture ends below it.
    if (const auto castle = part("Map_Castle")) castle->Object().SetActive(shown >= points);
    // The cell's height belongs to the list that holds it, so the new height is set there, and
    // only if it differs by at least half a unit.
    if (const Handle<ListBase> list =
            self->Object().Parent() ? self->Object().Parent()->GetComponent<ListBase>() : nullptr;
        list && std::abs(list->itemHeight - fit.height) >= 0.5f) {
      list->SetItemHeight(fit.height);
    }
    // The points and steps have just moved, so the sword's position must be worked out again.
    if (newObject && newObject->ActiveSelf()) ListInited();
  }

  StageRows stageList;
  int ChapterId = 1;
  int ChapterFirstStageDisPlayLevel = 0;
  int current_progress = 0;
  std::vector<Handle<SceneObject>> PosObjects;
  Handle<SceneObject> newObject;
  Vec3 Pos{0};
  Vec3 disPos = kMarkerOnPoint;

 private:
  Handle<SceneObject> FindPoint(int index) const {
    const std::string name = "Pos" + ToText(index);
    for (const Handle<SceneObject>& point : PosObjects) {
      if (point && point->Name() == name) return point;
    }
    return nullptr;
  }

  /// Past the viewable limit a chapter's points stay dark.
  void ShowViewablePoints() {
    // A chapter's first point stands for its first stage and each further one for five more. With
    // a first level of 101, 100 stages and a limit of 130, 30 / 5 + 1 = 7 points stay lit; from a
    // limit of 200 on, all do.
    const int limit = Battle::GetMaxCanLookStage();
    const int first = ChapterFirstStageDisPlayLevel;
    const int count = Battle::GetOneChapterAllStageCountByChapterId(ChapterId);
    const bool partly = limit < first + count - 1;
    for (int i = 0; i < std::ssize(PosObjects); ++i) {
      if (PosObjects[i]) PosObjects[i]->SetActive(!partly || i < (limit - first + 1) / 5 + 1);
    }
  }
};

/// The campaign's chapter map, scrolled to the sword.
class UIBinderPVEMain final : public UIBinder {
 public:
  void OnStart() override {
    TD::val.Set(kOverviewToMapKey, false);
    TD::val.Set(kMapToOverviewKey, false);
    UIScene_Lobby::ToggleBattleCamera(false);
    onUpdateName(Btn_LookAllChapter, kAllChapters);
    UpdateStage();
  }

  void OnUpdate() override { UpdateLeftTime(); }

  // The fit and the scroll position need the built picture, so they wait until the chapter list
  // reports that it is filled.
  void OnListInited(int slot) override {
    if (slot == Lst_Chapter) InitPos();
  }

  // Forgetting the chosen chapter lets the next opening start at the current stage's chapter.
  void OnBtnClose() override {
    TD::val.Remove(kMapChapterKey);
    Close();
  }

  void OnEnd() override {
    // When the overview takes over, the battle camera stays off; it comes back only if the map
    // closes for good.
    if (!TD::val.Get<bool>(kMapToOverviewKey)) RestoreBattleCamera();
    // Back on the battle tab in the maze, the maze's lessons go on from where the map interrupted them.
    if (UIScene_Lobby::Instance().bottomMenu == UIEnum_MainMenu::Battle &&
        GameRoot::CurrentModeType() == GameModeType::MazeAdventure) {
      UINotifyMgr::Broadcast(Events::StartMazeGuideInBattleMain);
    }
  }

  // Runs at the start and again at each `GameLevelStart`, so an open map follows the player's
  // progress, though a chosen chapter stays on show.
  void UpdateStage() {
    curr_stage = Battle::GetCurrentStageConfig();
    onUpdateTxt(Txt_CurrentStage,
                curr_stage ? Replace(DataParserHelper::getMessage(kNowAt), "%name%", curr_stage->name) : std::string());
    ChapterId = ChapterToShow(ChapterId);
    onUpdateTxt(Txt_Title, Battle::GetChapterTitleStr(ChapterId));
    Stages = Battle::GetChapterCanLockStageByChapterId(ChapterId);
    // The outer list has a single entry, the whole chapter; its stages travel inside it as the
    // `StageRows` that the picture's binder expects.
    chapters = {Stages};
    onUpdateLst(Lst_Chapter, chapters);
  }

  // Polled on every update, so the box disappears by itself once the buff runs out; no player or
  // no buff counts as no time left.
  void UpdateLeftTime() {
    const Ref<Player> player = PlayerManager::LocalPlayer();
    const Ref<Buff> buff = player ? player->Buffs().GetBuff(Battle::kChallengeAheadBuff) : nullptr;
    const float left = buff ? buff->TimeLeft() : 0;
    if (left <= 0) {
      onUpdateState(Img_LeftChallengeTimeBg, UIStateType::Hide);
      return;
    }
    onUpdateState(Img_LeftChallengeTimeBg, UIStateType::Show);
    onUpdateTxt(Txt_LeftChallengeTimeTitle, kQuickMarch);
    onUpdateTxt(Txt_LeftChallengeTime, UIFeatureCommon::GetTimeStringNoMinutes(static_cast<int>(left)));
  }

  void InitPos() {
    const Handle<SceneObject> scroll = GetObj(Scroll_Chapter);
    if (!scroll) return;
    const auto pictures = UIHub::GetHolders(UIPanelType::ItemPVECharpter);
    Vec3 marker{0};
    float pictureHeight = 0;
    if (!pictures.empty()) {
      if (const auto picture = pictures.front()->GetBinder<UIBinderItemPVECharpter>()) {
        // The fit comes first, since it can change both the sword's position and the picture's
        // height, which are read next for the scroll.
        picture->FitTo(HeightOf(scroll));
        marker = picture->GetCurrentStagePos();
      }
      pictureHeight = HeightOf(Handle<SceneObject>(&pictures.front()->Object()));
    }
    const float y = ChapterMap::ScrollFor(CurrentProgress(), Battle::GetChapterStartProgressNumByChapterId(ChapterId),
                                          Battle::GetOneChapterAllStageCountByChapterId(ChapterId), pictureHeight,
                                          HeightOf(scroll), marker.y);
    onUpdateLstPos(Lst_Chapter, {0, y});
  }

  void ToPVEBigMain() {
    // Must be set before the panel closes, as `OnEnd` reads it to decide about the camera.
    TD::val.Set(kMapToOverviewKey, true);
    Close();
    // The overview's back button leaves this key alone, so the map reopens on the same chapter.
    TD::val.Set(kMapChapterKey, ChapterId);
    UIHub::LoadUI(UIPanelType::PVEBigMain);
  }

  int ChapterId = 1;
  Ref<stage_config> curr_stage;
  StageRows Stages;
  std::vector<StageRows> chapters;
};

}  // namespace

namespace ChapterMap {

// With `first` at 1: progress 2 to 4 are steps 1 to 3 of point 1, 5 is point 1 itself, 6 to 9 are
// steps 1 to 4 of point 2, and 10 is point 2. The first stage is a point of its own, so point 1
// has one step fewer and needs its own branch. Multiples of 5 land on points only where `first` is
// one above such a multiple.
MarkerPlace PlaceMarker(int current, int first) {
  const int k = current - first;
  if (current == 0 || current == first) return {0, 0, true};
  if (current < first + 4) return {1, k, false};
  if (current % 5 != 0) return {(k + 1) / 5 + 1, (k + 1) % 5, false};
  return {(k + 1) / 5, 0, true};
}

namespace {
// As chapter_points.gen.py draws the picture: its height, its first point's height over the foot and the rise
// between points; and the room over the last point that its sword, its card and the scenery beside it take.
constexpr float kPictureHeight = 1920;
constexpr float kFirstPointOverFoot = 120;
constexpr float kPointRise = 160;
constexpr float kRoomOverLastPoint = 150;
}  // namespace

// With the drawn height of 1920 and rise of 160, point 0 lies at 120 - 1920 = -1800 and point 5 at
// -1000.
float PictureFit::PointY(int index) const { return kFirstPointOverFoot - height + rise * static_cast<float>(index); }

PictureFit FitPicture(int shown, int points, float viewHeight) {
  if (shown >= points || shown <= 0) return {kPictureHeight, kPointRise};
  // Seven shown points need 120 + 6 * 160 + 150 = 1230. In a view of 1500 the rise grows to (1500
  // - 270) / 6 = 205, which puts the last point 150 below the top; in a view of 1000 the height
  // stays 1230 and the rise 160.
  const float least = kFirstPointOverFoot + kPointRise * static_cast<float>(shown - 1) + kRoomOverLastPoint;
  const float height = std::max(least, viewHeight);
  // A single point has no gap to spread, and dividing by `shown - 1` would divide by zero.
  const float rise =
      shown > 1 ? (height - kFirstPointOverFoot - kRoomOverLastPoint) / static_cast<float>(shown - 1) : kPointRise;
  return {height, rise};
}

float ScrollFor(int progress, int start, int count, float pictureHeight, float viewHeight, float markerY) {
  // Until the sword stands this far into the chapter the map shows its start; this close to its end, the end.
  constexpr int kStartStages = 25;
  constexpr int kEndStages = 21;
  constexpr float kMarkerMargin = 50;
  // Chapters run upwards, so the start is the picture's foot, at the far end of the scroll, and 0
  // is its top. For a start of 1 and 100 stages, progress up to 26 shows the foot, 27 to 79
  // follows the sword, and 80 onwards shows the top.
  if (progress <= start + kStartStages) return pictureHeight - viewHeight;
  // A sword at -900 in a view of 800 gives -400 + 900 + 50 = 550.
  if (progress < start + count - kEndStages) return -0.5f * viewHeight - markerY + kMarkerMargin;
  return 0;
}

}  // namespace ChapterMap

void RegisterPVEMain(UIHandler& handlers) {
  handlers.Panel<UIBinderPVEMain>(UIPanelType::PVEMain)
      .OnClose(Close_PVEMain)
      .On(LookAllChapter_PVEMain, &UIBinderPVEMain::ToPVEBigMain)
      .Listen(Events::GameLevelStart, &UIBinderPVEMain::UpdateStage);
  handlers.Panel<UIBinderItemPVECharpter>(UIPanelType::ItemPVECharpter);
  // The sword has no binder of its own; the chapter picture loads, sizes and moves it.
  handlers.Panel(UIPanelType::ItemMapPVESword);
}

}  // namespace tavu
