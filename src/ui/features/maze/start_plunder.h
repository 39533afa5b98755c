#pragma once

namespace tavu {

class UIHandler;

/// The squad of a raid's round and its cells.
void RegisterStartPlunder(UIHandler& handlers);

}  // namespace tavu
