#pragma once

namespace tavu {

/// The `guide_config` steps that both the client and the practice server act on.
/// The buying guide's step that buys a good of the market, whatever it costs, sent with `is_guide` 1. It points at
/// the button of the first good that the market lists (the guide takes the first of the buttons it names).
inline constexpr int kGuidedBuyStep = 1411;
/// The shop's guided diamond draw, which is free once, for a player whose guide has reached its group.
inline constexpr int kGuidedDrawStep = 1365;
/// The first step of the star-up lesson, and the feeding lesson's feed: their request is free.
inline constexpr int kFirstStarUpStep = 1385;
inline constexpr int kGuidedFeedStep = 1373;
/// The fight skill's and the special's guided level up: their request is free.
inline constexpr int kSkillGuideStep = 1476;
inline constexpr int kSpecialGuideStep = 1466;

}  // namespace tavu
