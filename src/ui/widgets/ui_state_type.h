#pragma once

#include "engine/core/enum_names.h"

namespace tavu {

/// What a panel or a widget can be asked to show; `UIStateAnimator` holds the clips.
TAVU_ENUM(UIStateType, None = 0, ValueChange = 1, Selected = 10, Deselected = 11, Show = 20, Hide = 21, Open = 22,
          Close = 23, Enable = 30, Disable = 31, MouseDown = 40, MouseUp = 41, Action1 = 51, Action2 = 52,
          Action3 = 53);

}  // namespace tavu
