#pragma once

namespace tavu {

class UIHandler;

void RegisterMazeGoods(UIHandler& handlers);

}  // namespace tavu
