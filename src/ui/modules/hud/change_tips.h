#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/framework/ui_binder.h"
#include "ui/modules/hud/notice_places.h"
#include "ui/modules/hud/vals_change_tip.h"

/// The panels that `UIHudText_ValsChangeTip` opens. Each closes itself a while after it is filled.
namespace tavu {

/// A box of lines, of pairs or of items.
class UIBinderTipValsChange : public UIBinder {
 public:
  void SetInfo(const std::vector<std::string>& lines, gui::TextAnchor alignment);
  void SetInfo(const std::vector<std::string>& lines, int width, gui::TextAnchor alignment);
  void SetInfo(const TipPairs& pairs);
  void SetInfo(const TipPairs& pairs, const std::string& heading, bool headingIsImage);
  void SetInfo(const std::vector<Ref<Item>>& items);
  /// The height of the untitled list of pairs, and of the titled one, in their boxes.
  void SetPos(float y);
  void SetHaveTitlePos(float y);

  /// Hides the box and then closes it, so that no frame fades out without the rows that closing takes away.
  void CloseAtOnce();

  /// In milliseconds; it counts from `SetInfo`.
  std::uint32_t showTime = UIHudText_ValsChangeTip::kShowTime;
  /// The box shown, which keeps clear of what the panels beneath write.
  NoticePlaces::Movable place;

 protected:
  /// A window opened over the lines, or closed beneath them, places them again once its words stand still.
  void OnUpdate() override;

 private:
  void ShowBox(int box, std::size_t rows);
  void MoveTo(int slot, float y);
  /// Where the lines rest for the window on the screen now.
  void PlaceLines();

  /// The dimmed backgrounds of the windows open when the lines were placed; and what is drawn on the screen while a
  /// window that has come or gone since is settling.
  std::vector<Handle<SceneObject>> placedOver_;
  bool linesShown_ = false;
  bool replacing_ = false;
  std::vector<Rect> settling_;
  int stillFrames_ = 0;
};

/// A tip of which there is one at a time: the blackboard holds its instance id under the key of its kind.
class SingleTip : public UIBinder {
 public:
  /// Ends the tip that is there, and takes its place. Empty if the panel can't be opened.
  template <class Tip>
  static Ref<Tip> Open(UIPanelType type, std::string_view key) {
    return Replace(type, key).As<Tip>();
  }

  /// Closes it at once.
  void ForceEnd();

 protected:
  /// The time shortens with the game's speed.
  void DelayToClose(std::uint32_t milliseconds);
  /// Closes it as its time runs out.
  void End();

 private:
  static Ref<SingleTip> Replace(UIPanelType type, std::string_view key);
  std::string TimerName() const;

  std::string key_;
};

/// A strip of one line.
class UIBinderTipStrsChange : public SingleTip {
 public:
  void SetInfo1(const std::string& text, int width, std::uint32_t showTime);
  void SetInfo2(const std::string& text, int width);

  /// The strip shown, which keeps clear of what the panels beneath write.
  NoticePlaces::Movable place;

 protected:
  /// It goes with the window it speaks for, so that none is left over the next one opened.
  void OnUpdate() override;

 private:
  void ShowStrip(int strip, int textSlot, const std::string& text, int width);

  /// The newest window once the frame that showed the strip is over, as one that closes on the tap that brought it
  /// leaves the strip to the one beneath; `kNoId` for none.
  std::optional<int> speaksFor_;
  int shownInFrame_ = 0;
};

/// Tells of a trap that has sprung.
class UIBinderTrap : public SingleTip {
 public:
  void SetInfo(const std::string& title, const std::string& name, const std::string& des, const std::string& icon,
               std::uint32_t showTime);
};

class UIHandler;
void RegisterChangeTips(UIHandler& handlers);

}  // namespace tavu
