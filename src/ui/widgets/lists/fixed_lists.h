#pragma once

#include <optional>

#include "ui/widgets/lists/list_base.h"

namespace tavu {

/// The lists that show all their items within the call.
class ImmediateList : public ListBase, public ILst {
  TAVU_REFLECTED(ImmediateList);

  std::vector<int> SetItemList(AnyList values) override;
  void SetItemFocused(int idx) override { FocusItem(idx); }
  void SetObjidOnHolder(int objid) override { objid_on_holder_ = objid; }

 protected:
  /// Places the items, before they get their values.
  virtual void Arrange() {}
  virtual bool OpensItems() const { return true; }
  void Relayout() override { Arrange(); }

 private:
  void Update() override { CheckPrevNextBtnVisble(); }
};

/// Shows the first of the items that its template holds, one for each value.
class UICom_LstStatic : public ImmediateList {
  TAVU_REFLECTED(UICom_LstStatic);

 protected:
  bool IsStatic() const override { return true; }
};

/// A row about the middle of its rectangle, or a column down it. It doesn't scroll.
class UICom_LstMid : public ImmediateList {
  TAVU_REFLECTED(UICom_LstMid);

  void SetItemFocused(int) override {}

  /// A row's gap between its cells, in place of `uOffset`, where the screen is wider than the phone's 720 units (held
  /// sideways), unless negative: a row that a phone packs edge to edge parts its cells where there is room.
  float wideGap = -1;

 protected:
  void Arrange() override;
  bool GroupsItemClips() const override { return false; }

 private:
  /// `uOffset` as the template gives it, while `wideGap` may stand in its place.
  std::optional<float> narrow_gap_;
};

/// A grid in which one item at a time is unfolded; its items carry a `UILstFolder`.
class UICom_LstFold : public ImmediateList, public IFoldList {
  TAVU_REFLECTED(UICom_LstFold);

  std::vector<int> SetItemList(AnyList values) override;
  void SetItemFold(int idx, bool isFold) override;

 protected:
  void Arrange() override;

 private:
  void ResetAllFolders();
};

/// The fold switch on the root of a folding list's item.
class UILstFolder : public Component {
  TAVU_REFLECTED(UILstFolder);

  /// Changes the look only.
  void SetFoldState(bool isFold);
  bool IsFolded() const { return folded_; }
  /// Changes the look and tells the list.
  void FoldOrUnfold();
  /// The unfolded size less the folded one.
  Vec2 GetDelta() const;

  Handle<gui::RectTransform> foldRef, unfoldRef;
  bool isDefaultFold = true;
  Handle<SceneObject> btnFold, btnUnfold;
  /// Shown only while folded, and only while unfolded.
  std::vector<Handle<SceneObject>> foldObjs, unfoldObjs;

 protected:
  void OnCreated() override;

 private:
  bool folded_ = true;
};

}  // namespace tavu
