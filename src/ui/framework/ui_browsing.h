#pragma once

#include <set>
#include <vector>

#include "ui/framework/panel_catalogue.h"
#include "ui/framework/ui_types.h"

namespace tavu {

class UIHolder;

/// The stack of pages that the player has moved through. A page is a run of panels of one class, and of the windows
/// that stand over pages; only the top one is shown. Embedded panels, special classes and the scenes' default panels
/// are never recorded.
class UIBrowsing {
 public:
  /// Records a panel that the hub has opened or removed.
  void Backup4BrowseUI(const UIHolder& holder, bool isLoad);
  /// The back key: asks the newest panel to close, and the award and item tips opened over it before it. False if there
  /// is none, or it belongs to the main menu.
  bool Popup();
  /// Closes every recorded panel, newest first.
  void RollbackAll();
  /// Closes whatever was opened after the first panel of that type.
  void Rollback2Typ(UIPanelType type);
  bool IsTheFirstOne() const { return pages_.empty(); }
  /// The newest recorded panel, which the back key would close: the window that a tip opened now speaks for. None
  /// gives `kNoId`.
  int Newest() const { return pages_.empty() ? kNoId : pages_.back().panels.back(); }
  /// Forgets everything and closes nothing.
  void OnReset() { pages_.clear(); }
  /// A window of that type joins the page that it opens over, whatever its class, and leaves it drawn under it: one
  /// that many features' pages open to say something of their own, as what an item is and where it is had.
  void StandOverPages(UIPanelType type) { overPages_.insert(type); }
  /// Undoes StandOverPages: the type goes by its class again.
  void GoByClass(UIPanelType type) { overPages_.erase(type); }

 private:
  struct Page {
    UIPanelClass uiClass;
    /// Instance ids in opening order; never empty.
    std::vector<int> panels;
  };

  void Add(const UIHolder& holder);
  void Remove(int insID);
  std::vector<int> AllPanels() const;

  std::vector<Page> pages_;
  std::set<UIPanelType> overPages_;
};

}  // namespace tavu
