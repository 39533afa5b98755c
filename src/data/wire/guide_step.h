#pragma once

namespace tavu {

/// The `guide_config` steps that both the client and the practice server act on.
/// The buying guide's step that buys a good of the market, whatever it costs, sent with `is_guide` 1. It points at
/// the button of the first good that the market lists (the guide takes the first of the buttons it names).
inline constexpr int kGuidedBuyStep = 1411;

}  // namespace tavu
