#pragma once

namespace tavu {

/// Registers the animation components, their asset formats and their step in the frame.
void RegisterAnimation();

}  // namespace tavu
