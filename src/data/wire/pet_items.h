#pragma once

namespace tavu {

/// The item ids that pets are made of, which the wish exchange sends and the practice server gives by.
/// A pet's card is this plus the pet's id.
inline constexpr int kPetItemBase = 510000;
/// A pet's pieces are this plus the pet's id; those that fit any pet of a rarity, this plus the rarity.
inline constexpr int kPieceItemBase = 500000;
inline constexpr int kUniversalPieceItemBase = 391000;
/// The bundle of wild shards that a full wish bar may buy.
inline constexpr int kWildShards = 391005;
/// The food that the feeding lesson has the player give.
inline constexpr int kGuideFood = 600005;
/// The item id under which a pet adventure's reply lists what its pets learnt.
inline constexpr int kPetExpItem = 3201;

}  // namespace tavu
