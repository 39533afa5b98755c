/*
 * Keeps the history of opened panels as a stack of pages and shows or hides panels as pages are
 * covered and uncovered. `Backup4BrowseUI` receives the opened and removed panels and passes them
 * to `Add` or `Remove`, which tell the hub what to hide or show. `Popup` and the rollbacks go the
 * other way: they ask panels to close. Calls to the hub can lead back here, so the code works on
 * copies of the id lists.
 */
#include "ui/framework/ui_browsing.h"

#include <algorithm>

#include "ui/framework/ui_hub.h"
#include "ui/framework/ui_linker.h"
#include "ui/framework/ui_scene.h"

namespace tavu {
namespace {

/// The award and item tips opened over a panel, newest first. They stay out of the history, yet belong to the window
/// they stand over.
std::vector<Handle<UIHolder>> TipsOver(int insID) {
  std::vector<Handle<UIHolder>> tips;
  for (const auto& [id, holder] : UILinker::uiHolderDict()) {
    // A higher instance id means a later opening, so only tips newer than the panel count.
    if (id <= insID || !holder || holder->isEmbed() || holder->IsInThePool()) continue;
    if (UICatalogue::GetPrefabClass(holder->typeID) == UIPanelClass::Award) tips.push_back(holder);
  }
  std::ranges::reverse(tips);
  return tips;
}

}  // namespace

void UIBrowsing::Backup4BrowseUI(const UIHolder& holder, bool isLoad) {
  // Removal skips the filters below, since an id that was never recorded matches no page and
  // changes nothing.
  if (!isLoad) return Remove(holder.insID);
  if (holder.isEmbed() || UIHub::CheckSpecialPanel4NotUsingUI(holder.typeID)) return;
  if (!UIScene::IsSceneDefaultUI(holder.typeID)) Add(holder);
}

void UIBrowsing::Add(const UIHolder& holder) {
  const UIPanelClass uiClass = UICatalogue::GetPrefabClass(holder.typeID);
  // With no page to join, even an over-page window starts one, under its own class.
  const bool joins = !pages_.empty() && overPages_.contains(holder.typeID);
  // Say the top page holds {5} and panel 8 of another class opens: a page {8} is pushed and 5 is
  // hidden. Closing 8 erases that page and shows 5 again.
  std::vector<int> covered;
  if (!joins && (pages_.empty() || pages_.back().uiClass != uiClass)) {
    if (!pages_.empty()) covered = pages_.back().panels;
    pages_.push_back({uiClass, {}});
  }
  pages_.back().panels.push_back(holder.insID);
  // Hiding waits until the stack is complete, so a call back from the hub finds the new page in
  // place.
  for (const int insID : covered) UIHub::HidePanel(insID);
}

void UIBrowsing::Remove(int insID) {
  const auto page =
      std::ranges::find_if(pages_, [&](const Page& each) { return std::ranges::count(each.panels, insID) > 0; });
  if (page == pages_.end()) return;
  std::erase(page->panels, insID);
  // Dropping an emptied page keeps the rule that `Newest` and `Popup` rely on when they take
  // `back()` of a page's panels.
  if (!page->panels.empty()) return;
  // Worked out before the erase, which invalidates `page`. Losing a lower page uncovers nothing.
  const bool wasTop = page + 1 == pages_.end();
  pages_.erase(page);
  if (!wasTop || pages_.empty()) return;
  const std::vector<int> uncovered = pages_.back().panels;
  for (const int panel : uncovered) UIHub::ShowPanel(panel);
}

bool UIBrowsing::Popup() {
  if (pages_.empty()) return false;
  const Handle<UIHolder> newest = UIHub::GetHolder(pages_.back().panels.back());
  if (!newest || (UIScene::current && UIScene::current->IsMainMenuDefaultPanel(newest->typeID))) return false;
  // Its tips go first, as a tap beside one would close it, so that none is left standing over the page shown again.
  for (const Handle<UIHolder>& tip : TipsOver(newest->insID)) {
    // Closing one tip may end another, so each handle is tested again.
    if (const Ref<UIBinder> binder = tip ? tip->GetBinder() : nullptr) binder->OnBtnClose();
  }
  if (const Ref<UIBinder> binder = newest ? newest->GetBinder() : nullptr) binder->OnBtnClose();
  // True means the key was used, even if the panel's `OnBtnClose` chose to stay open.
  return true;
}

void UIBrowsing::RollbackAll() {
  std::vector<int> panels = AllPanels();
  // Forgotten before the closing starts, so the removals find no page and don't show covered
  // panels about to close themselves.
  OnReset();
  std::ranges::reverse(panels);
  for (const int insID : panels) UIHub::CloseUI4PopupAll(insID);
}

void UIBrowsing::Rollback2Typ(UIPanelType type) {
  const std::vector<int> panels = AllPanels();
  // Finds the earliest recorded panel of the type. With panels {4, 7, 9} and 7 of that type, only
  // 9 is closed.
  const auto kept = std::ranges::find_first_of(panels, UIHub::GetHolderInsIDs(type));
  if (kept == panels.end()) return;
  for (auto panel = panels.end() - 1; panel != kept; --panel) UIHub::CloseUI(*panel);
}

std::vector<int> UIBrowsing::AllPanels() const {
  std::vector<int> panels;
  for (const Page& page : pages_) panels.insert(panels.end(), page.panels.begin(), page.panels.end());
  return panels;
}

}  // namespace tavu
