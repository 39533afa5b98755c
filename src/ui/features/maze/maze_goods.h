#pragma once

namespace tavu {

class UIHandler;

void RegisterMazeGoods(UIHandler& handlers);

/// The maze market type of the buff shop.
inline constexpr int kBuffShop = 3;

}  // namespace tavu
