#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/core/enum_names.h"
#include "engine/core/handle.h"

namespace tavu {

class SceneObject;

/// These put the interface's prefix before the text.
void UILogWarning(std::string_view text);
void UILogError(std::string_view text);

/// Stands for no instance id, slot or list index.
inline constexpr int kNoId = -1;

/// What a panel or widget can be asked to play.
TAVU_ENUM(UIStateType, None = 0, ValueChange = 1, Selected = 10, Deselected = 11, Show = 20, Hide = 21, Open = 22,
          Close = 23, Enable = 30, Disable = 31, MouseDown = 40, MouseUp = 41, Action1 = 51, Action2 = 52,
          Action3 = 53);

TAVU_ENUM(Btn_EvtTyp, None, NormalClick, LongPress_MouseDown, LongPress_MouseUp, LongPress_MouseOutside,
          Pressed_MouseDown, Pressed_MouseUp, Pressed_MouseOutSide);

TAVU_ENUM(UIEnum_CheckDlgBtnType, Confirm, Cancel);
/// The buttons that a dialog shows, with their captions.
using DialogButtons = std::map<UIEnum_CheckDlgBtnType, std::string>;
using DialogResponse = std::function<void(UIEnum_CheckDlgBtnType)>;

/// What a widget reports. Each kind fills the fields that concern it.
struct UIEventArgs {
  /// The view that hosts the widget.
  int insID = kNoId;
  /// A button's.
  Btn_EvtTyp kind = Btn_EvtTyp::None;
  /// A toggle is on; a tooltip is pressed; an input field's editing has ended.
  bool flag = false;
  /// A slider's.
  float value = 0;
  /// An input field's.
  std::string text;
  /// A tab group's selected tab and, in drag-swap mode, the other tab.
  int index = kNoId;
  int otherIndex = kNoId;
  /// A tooltip's.
  Handle<SceneObject> target;
  /// Added by the view when it is an item of a list.
  int itemIndex = kNoId;
};

using UIEventSink = std::function<void(int eventID, const UIEventArgs&)>;

}  // namespace tavu
