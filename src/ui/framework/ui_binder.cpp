/*
 * Passes a view-model's values to its view and keeps account of what they bring into being. The
 * update methods reach the view's setters, mostly through `ChangeValue`, and record the ids of
 * item panels and the handles of 3D previews they get back. `ChildIds` gathers those ids for
 * whatever must reach the children. `OnEndBinder` uses the records to close the children and end
 * the previews before the view-model's own `OnEnd`.
 */
#include "ui/framework/ui_binder.h"

#include <algorithm>

#include "ui/framework/ui_hub.h"
#include "ui/framework/ui_preview.h"

namespace tavu {
namespace {

// Takes a pointer to the member, so the three getters below share one check for a view that is
// gone.
int ReadView(Handle<UIHolder> view, int UIHolder::* field) { return view ? (*view).*field : kNoId; }

template <class T>
void AddOnce(std::vector<T>& list, const T& value) {
  if (std::ranges::find(list, value) == list.end()) list.push_back(value);
}

}  // namespace

void UIBinder::Close() const { UIHub::CloseUI(insID); }

int UIBinder::curIdxInList() const { return ReadView(Holder(), &UIHolder::curIdxInList); }

int UIBinder::hostLstObjid() const { return ReadView(Holder(), &UIHolder::hostLstObjid); }

int UIBinder::hostHolderInsID() const { return ReadView(Holder(), &UIHolder::parentHolderInsID); }

std::vector<int> UIBinder::onUpdateLst(int slot, AnyList values) {
  std::vector<int> items;
  ChangeValue(slot, [&](UIHolder& view) { items = view.SetLstCon(slot, std::move(values)); });
  // An empty result leaves the slot's recorded ids as they were.
  if (!items.empty()) lstItems[slot] = items;
  return items;
}

std::vector<int> UIBinder::AppendLst(int slot, AnyList values) {
  std::vector<int> items;
  ChangeValue(slot, [&](UIHolder& view) { items = view.SetAppendLstCon(slot, std::move(values)); });
  if (!items.empty()) lstItems[slot] = items;
  return items;
}

bool UIBinder::onUpdateLstItem(int slot, int index, AnyValue value) {
  // Stays false if no view takes the value.
  bool set = false;
  ChangeValue(slot, [&](UIHolder& view) { set = view.SetLstItemCon(slot, index, std::move(value)); });
  return set;
}

void UIBinder::onUpdateLoopRoll(int slot, AnyList values) {
  ChangeValue(slot, [&](UIHolder& view) { view.SetLoopRollCon(slot, std::move(values)); });
}

int UIBinder::onUpdateSonItem(int slot, const AnyValue& item) {
  int sonID = kNoId;
  ChangeValue(slot, [&](UIHolder& view) { sonID = view.SetSonItemCon(slot, item); });
  // Filling a slot again can give the same id, which must be listed once, or the child would be
  // closed and toggled twice.
  if (sonID != kNoId) AddOnce(sonItems, sonID);
  return sonID;
}

Handle<SceneObject> UIBinder::onUpdateRImgByT(int slot, const AnyValue& data, const std::string& assetName) {
  const auto view = Holder();
  // Asks the view directly instead of going through `ChangeValue`; without a view nothing is
  // loaded.
  return view ? KeepStage(view->SetRenderTexture_New(slot, data, assetName)) : nullptr;
}

Handle<SceneObject> UIBinder::onUpdateRImgByID(int slot, int typid, const std::string& assetName) {
  const auto view = Holder();
  return view ? KeepStage(view->SetRenderTexture_New(slot, typid, assetName)) : nullptr;
}

Handle<IModelCamera> UIBinder::updateRImg(int slot, int modelID) {
  Handle<IModelCamera> camera;
  ChangeValue(slot, [&](UIHolder& view) { camera = view.SetRenderTexture(slot, modelID); });
  KeepPreview(camera);
  return camera;
}

void UIBinder::KeepPreview(Handle<IUI3DModel> preview) {
  if (preview) AddOnce(models3D, preview);
}

Handle<SceneObject> UIBinder::KeepStage(Handle<SceneObject> stage) {
  // Only a stage that carries an `IUI3DModel` is recorded; the caller gets the stage in either
  // case.
  if (stage) KeepPreview(stage->GetComponent<IUI3DModel>());
  return stage;
}

void UIBinder::Toggle3DModel(bool show) {
  for (const Handle<IUI3DModel>& preview : models3D) {
    // Handles of previews that ended on their own stay in the list, so each is tested before use.
    if (preview) preview->SetActive(show);
  }
  // Recursion through the children's binders reaches previews at any depth.
  for (const int child : ChildIds()) {
    if (const Ref<UIBinder> binder = UIHub::GetBinder(child)) binder->Toggle3DModel(show);
  }
}

void UIBinder::OnEndSon() {
  // The ids are copied and the records emptied before the first close, so nothing a closing child
  // sets off can alter the list being walked or find a child listed twice.
  const std::vector<int> children = ChildIds();
  lstItems.clear();
  sonItems.clear();
  sonGenerals.clear();
  for (const int child : children) UIHub::CloseUI(child);
  EndPreviews();
}

void UIBinder::EndPreviews() {
  // Emptied before the first `OnEnd`, so a second call finds nothing left to end.
  for (const Handle<IUI3DModel>& preview : std::exchange(models3D, {})) {
    if (preview) preview->OnEnd();
  }
}

void UIBinder::OnEndBinder() {
  // Children go first: by the time `OnEnd` runs, the lists of ids and previews have been cleared.
  OnEndSon();
  OnEnd();
}

// With slot 3 holding {11, 12} and `sonItems` holding {20}, the result is {11, 12, 20}, followed
// by any child panels.
std::vector<int> UIBinder::ChildIds() const {
  std::vector<int> children;
  const auto add = [&](const std::vector<int>& ids) { children.insert(children.end(), ids.begin(), ids.end()); };
  for (const auto& [slot, items] : lstItems) add(items);
  add(sonItems);
  add(sonGenerals);
  return children;
}

}  // namespace tavu
