#pragma once

#include "game/character/stats/character_stats.h"

namespace tavu {

class Pet;

/// A pet's stats: its template's, grown by its star, weighted by its model, and keeping pace with its master.
class PetStats final : public CharacterStats {
 public:
  /// Applies the pet's star, quality ratios and level.
  void UpdatePetStats();
  /// A pet that has a row takes the template that the pet database names.
  void ConfigurateStats(int id) override;
  void ConfigurateStats() override;

 private:
  Handle<Pet> ParentPet() const;
};

}  // namespace tavu
