#pragma once

namespace tavu {

/// The items that the client and the practice server both treat apart from the rest.
/// What a sweep of a stage costs, one a run.
inline constexpr int kSweepTicket = 390001;
/// The one rune-shop item that is bought in quantities.
inline constexpr int kBlankScroll = 390003;
/// A rune's scroll is the item of the rune's id past this.
inline constexpr int kRuneScrollBase = 450000;
/// The item that a player's new name costs.
inline constexpr int kRenameCard = 800001;
/// The recipe that the suit lesson makes its first piece by.
inline constexpr int kGuideRecipe = 411011;
/// What a guild training's award costs where the settings name none.
inline constexpr int kGuildTrainingTicket = 350098;

}  // namespace tavu
