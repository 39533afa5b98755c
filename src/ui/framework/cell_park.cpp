#include "ui/framework/cell_park.h"

#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/gui/rect_transform.h"
#include "engine/scene/scene_object.h"
#include "ui/framework/ui_asset.h"
#include "ui/framework/ui_binder.h"
#include "ui/framework/ui_holder.h"
#include "ui/framework/ui_hub.h"

namespace tavu::CellPark {
namespace {

using Cells = std::vector<Handle<SceneObject>>;

std::unordered_map<std::string, Cells>& Kept() {
  static auto& kept =
      *new std::unordered_map<std::string, Cells>;  // Never freed: views still close as the program ends.
  return kept;
}

/// Cells wait, hidden, on the canvas, where lists load their cells: most are taken without a move.
Handle<SceneObject> Root() {
  if (const Handle<UIAsset> canvas = UIAsset::Instance(); canvas && canvas->root_UI) return canvas->root_UI;
  static Handle<SceneObject> root;
  if (!root) {
    root = SceneObject::Create("UIParkedCells");
    root->SetActive(false);
  }
  return root;
}

/// The cells kept, those that went with their scene among them: a close asks for room for each of a list's cells.
int entries = 0;

/// Drops the cells that went with their scene.
int Live(Cells& cells) {
  entries -= static_cast<int>(std::erase_if(cells, [](const Handle<SceneObject>& cell) { return !cell; }));
  return static_cast<int>(cells.size());
}

bool HasRoom(const std::string& key) {
  auto& kept = Kept();
  const auto at = kept.find(key);
  if (at != kept.end() && std::ssize(at->second) >= kMostOfATemplate && Live(at->second) >= kMostOfATemplate) {
    return false;
  }
  return entries < kMost || Count() < kMost;
}

void PlaceAsTemplate(SceneObject& cell, const SceneObject& original) {
  cell.SetName(original.Name());
  Transform& transform = cell.GetTransform();
  const Transform& authored = original.GetTransform();
  transform.SetLocalRotation(authored.LocalRotation());
  transform.SetLocalScale(authored.LocalScale());
  const auto rect = cell.GetComponent<gui::RectTransform>();
  const auto source = original.GetComponent<gui::RectTransform>();
  if (rect && source) {
    rect->SetAnchors(source->AnchorMin(), source->AnchorMax());
    rect->SetPivot(source->Pivot());
    rect->SetSizeDelta(source->SizeDelta());
    rect->SetAnchoredPosition(source->AnchoredPosition());
  } else {
    transform.SetLocalPosition(authored.LocalPosition());
  }
}

}  // namespace

bool Accepts(const UIHolder& view) {
  const Ref<UIBinder>& binder = view.GetBinder();
  // A cell of a list that goes on living would stay in that list's cache.
  return binder && binder->RefillsWholly() && view.isLstItem() && !UIHub::GetHolder(view.parentHolderInsID) &&
         !view.Object().IsBeingDestroyed() && HasRoom(view.TemplateName());
}

bool Park(UIHolder& view) {
  if (view.Object().IsBeingDestroyed() || !HasRoom(view.TemplateName())) return false;
  SceneObject& cell = view.Object();
  cell.SetActive(false);
  cell.SetParent(Root(), Keep::Local);
  Kept()[view.TemplateName()].push_back(&cell);
  ++entries;
  return true;
}

Handle<SceneObject> Take(const SceneObject& original, Handle<SceneObject> parent) {
  const auto at = Kept().find(original.Name());
  if (at == Kept().end()) return {};
  Cells& cells = at->second;
  while (!cells.empty()) {
    const Handle<SceneObject> cell = cells.back();
    cells.pop_back();
    --entries;
    const Handle<UIHolder> view = cell ? cell->GetComponent<UIHolder>() : nullptr;
    if (!view) continue;
    if (cell->Parent().Get() != parent.Get()) cell->SetParent(parent, Keep::Local);
    PlaceAsTemplate(*cell, original);
    // Its next host sets these again.
    view->parentHolderInsID = view->hostLstObjid = view->curIdxInList = kNoId;
    view->isSonItem = false;
    view->onCallEvent4List = {};
    view->Resume();
    cell->SetActive(original.ActiveSelf());
    return cell;
  }
  return {};
}

void Clear() {
  entries = 0;
  for (auto& [key, cells] : std::exchange(Kept(), {})) {
    for (const Handle<SceneObject>& cell : cells) {
      if (cell) cell->Destroy();
    }
  }
}

int Count() {
  int count = 0;
  for (auto& [key, cells] : Kept()) count += Live(cells);
  return count;
}

}  // namespace tavu::CellPark
