#include "ui/widgets/lists/ui_list.h"

#include <chrono>

#include "engine/core/log.h"
#include "engine/core/reflect.h"
#include "engine/core/time.h"
#include "engine/gui/scroll_view.h"
#include "ui/framework/ui_hub.h"
#include "ui/widgets/ui_state_animator.h"

namespace tavu {
namespace {

/// Runs on within a frame, unlike the game's clocks. It stands still on a stepped clock, where runs must repeat.
double WorkSeconds() {
  if (Time::IsDateStepped() && !UIList::sliceOnSteppedDate) return 0;
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

UIList::Slices& TheSlices() {
  thread_local UIList::Slices slices;
  return slices;
}

/// Adds its lifetime to the slices of this thread, by the clock that a benchmark has set.
class SliceTimer {
 public:
  SliceTimer() : start_(UIList::sliceClock ? UIList::sliceClock() : 0) {}
  ~SliceTimer() {
    UIList::Slices& slices = TheSlices();
    if (UIList::sliceClock) slices.cpuSeconds += UIList::sliceClock() - start_;
    ++slices.count;
  }
  SliceTimer(const SliceTimer&) = delete;
  SliceTimer& operator=(const SliceTimer&) = delete;

 private:
  double start_;
};

}  // namespace

TAVU_REFLECT(UIList, ListBase, isDynamic, isUseStaticPos, isUCenterAlign, isForceReloadItems, delayInitial,
             InitJobInterval);

void UIList::OnCreated() {
  if (!isDynamic) {
    LogWarning(
        "<color=#ff0000>====== TavuUI-UN ===> static list holdertyp: {} is no longer supported by normal ui list "
        "component</color>",
        EnumName(itemPanelType));
    LogWarning("<color=#ff0000>====== TavuUI-UN ===> !!!!!!!!!!!! use UICom_LstStatic instead</color>");
  }
  ListBase::OnCreated();
}

void UIList::OnEnabled() {
  init_job_running_ = false;
  if (init_index_ < ValueCount() || CacheSize() < ValueCount()) InitJob();
}

void UIList::Update() {
  if (init_job_running_) InitJobUpdate();
  FollowView();
  CheckPrevNextBtnVisble();
}

void UIList::BuildPendingItems() {
  if (init_job_running_ && IsActiveAndEnabled()) InitJobUpdate();
}

std::vector<int> UIList::SetItemList(AnyList values) {
  if (isForceReloadItems) ClearCacheGameObjects();
  values_ = std::move(values);
  shown_ = 0;
  return Fill(0);
}

std::vector<int> UIList::SetAppendItemList(AnyList values) {
  const int from = ValueCount();
  values_.insert(values_.end(), values.begin(), values.end());
  return Fill(from);
}

bool UIList::SetItemAt(int index, AnyValue value) {
  if (index < 0 || index >= ValueCount()) return false;
  values_[index] = std::move(value);
  // An item that the per-frame building has yet to reach gets the new value then.
  if ((!init_job_running_ || index < init_index_) && index < ShownCount()) HandOver(index, values_[index]);
  return true;
}

std::vector<int> UIList::Fill(int from) {
  BeginFill();
  if (isUCenterAlign || !isDynamic) delayInitial = false;
  const int count = ValueCount();
  if (delayInitial) {
    InitJob();
  } else {
    shown_ = isDynamic ? count : std::min(count, CacheSize());
    LoadItems(shown_);
  }
  const int line_columns = LineColumns();
  const float width = LaidOutWidth();
  Resize();
  if (isUseStaticPos && std::ssize(posStaticList) < CacheSize())
    LogWarning("Not enough position gameobjects for items!");
  // More cells may fit a line now, or the scroll bar may have come or gone, which moves those already shown; centred
  // cells move over for each one added.
  const bool relaid = LineColumns() != line_columns || LaidOutWidth() != width || (isU && isUCenterAlign);
  for (int i = relaid ? 0 : from; i < CacheSize(); ++i) ArrangeItem(i);
  if (delayInitial) {
    ParkItems(count);
    for (int i = from; i < std::min(count, CacheSize()); ++i) ShowItem(i, true);
  } else {
    ShowValues(values_, from);
    for (int i = from; i < ShownCount(); ++i) OpenItem(i, true);
  }
  return EndFill(count);
}

void UIList::InitJob() {
  init_index_ = 0;
  init_job_running_ = true;
}

const UIList::Slices& UIList::SlicesSoFar() { return TheSlices(); }

void UIList::InitJobUpdate() {
  if (!BuildShare()) return;
  // The panel comes last: it may measure, focus or refill the list.
  if (const Handle<UIHolder> host = UIHub::GetHolder(hostHolderInsID)) host->OnListInited(objid_on_holder_);
}

bool UIList::BuildShare() {
  const SliceTimer timer;
  // A panel that has begun to close would never close the items built from now on. A pooled one starts over when it
  // is shown again.
  if (hostHolderInsID > 0 && !UIHub::GetHolder(hostHolderInsID)) {
    init_job_running_ = false;
    return false;
  }
  const double start = WorkSeconds();
  while (init_index_ < ValueCount()) {
    shown_ = ValueCount();
    const int index = init_index_++;
    if (!GetSonItem(index)) {
      init_index_ = ValueCount();
      break;
    }
    // The first item gives the cell's width, and with it the columns.
    if (index == 0) Resize();
    ArrangeItem(index);
    OpenItem(index, true);
    HandOver(index, AnyValue(values_[index]));
    if (init_index_ < ValueCount() && WorkSeconds() - start > InitJobInterval) {
      KeepItemsOnHost();
      return false;
    }
  }
  KeepItemsOnHost();
  init_job_running_ = false;
  Resize();
  return true;
}

// The filling gave the panel no ids, and a panel closes only the items it knows: the others would stay tappable
// while it closes, and end with it instead of in their pool.
void UIList::KeepItemsOnHost() const {
  const Ref<UIBinder> host = UIHub::GetBinder(hostHolderInsID);
  if (!host) return;
  std::vector<int> ids;
  for (int i = 0; i < std::min(ValueCount(), CacheSize()); ++i) {
    if (const auto view = ItemPart<UIHolder>(i)) ids.push_back(view->insID);
  }
  if (!ids.empty()) host->lstItems[objid_on_holder_] = std::move(ids);
}

void UIList::Resize() {
  if (isDynamic && !isUCenterAlign) UpdateSize(ValueCount());
}

void UIList::Relayout() {
  Resize();
  for (int i = 0; i < CacheSize(); ++i) ArrangeItem(i);
}

void UIList::ArrangeItem(int index) {
  const auto item = ItemPart(index);
  if (!item || !isDynamic) return;
  if (isUseStaticPos) {
    if (index >= std::ssize(posStaticList) || !posStaticList[index]) return;
    item->SetAnchoredPosition(posStaticList[index]->GetComponent<gui::RectTransform>()->AnchoredPosition());
  } else if (isU || isV) {
    const Vec2 cell = CellPosition(index, !isU);
    item->SetAnchoredPosition({isU && isUCenterAlign ? CentredX(index) : cell.x, cell.y});
  }
}

Handle<SceneObject> UIList::GetSonItem(int index) {
  if (isDynamic) LoadItems(index + 1);
  return index >= 0 && index < CacheSize() ? gameObjList[index] : nullptr;
}

void UIList::UpdateAnimationInterval() {
  for (int i = 0; i < CacheSize(); ++i) StaggerItem(i, true);
}

void UIList::SkipItemsAnimation(UIStateType state) {
  for (int i = 0; i < CacheSize(); ++i) {
    if (const auto animator = ItemPart<UIStateAnimator>(i)) animator->Skip(state);
  }
}

void UIList::ClearCacheGameObjects() {
  for (int i = 0; i < CacheSize(); ++i) {
    if (const auto view = ItemPart<UIHolder>(i)) UIHub::CloseUI(view->insID);
  }
  gameObjList.clear();
}

void UIList::HideCacheGameObjects() {
  for (int i = ValueCount(); i < CacheSize(); ++i) {
    if (const auto view = ItemPart<UIHolder>(i)) UIHub::HidePanel(view->insID);
  }
}

TAVU_REFLECT(UILoopRoll, Component, speed, isUorV, lst1, lst2);

void UILoopRoll::OnCreated() {
  if (!lst1) LogError("Lst1 is null");
  if (!lst2) LogError("Lst2 is null");
}

void UILoopRoll::SetInfo(AnyList values) {
  if (!lst1 || !lst2) return;
  lst1->SetItemList(values);
  lst2->SetItemList(std::move(values));
  rolling_ = !isUorV;
  if (rolling_) Place();
}

void UILoopRoll::Place() {
  list_height_ = lst1->rt().Height();
  view_height_ = GetComponent<gui::RectTransform>()->Height();
  lst1->rt().SetAnchoredPosition({0, 0});
  lst2->rt().SetAnchoredPosition({0, -list_height_});
  // A list that fits stands still: a second copy in view would show each line twice.
  const bool overflows = gui::ScrollView::Overflows(list_height_, view_height_);
  if (lst2->Object().ActiveSelf() != overflows) lst2->Object().SetActive(overflows);
}

void UILoopRoll::Update() {
  if (!rolling_ || !lst1 || !lst2) return;
  // A list that builds its items over frames learns its height only when it has built them; a layout may resize the
  // roll itself.
  if (lst1->rt().Height() != list_height_ || GetComponent<gui::RectTransform>()->Height() != view_height_) Place();
  if (!lst2->Object().ActiveSelf()) return;
  for (const Handle<UIList>& list : {lst1, lst2}) {
    const float y = list->rt().AnchoredPosition().y + speed;
    list->rt().SetAnchoredPosition({0, y >= list_height_ ? -list_height_ : y});
  }
}

}  // namespace tavu
