#pragma once

#include <string>
#include <vector>

#include "data/databases/database.h"
#include "game/character/character_types.h"

namespace tavu {

class Profession;
struct profession_config;

/// Carried for display; what the game checks is the step's quest.
struct ProfessionLimit {
  TAVU_REFLECTED_STRUCT(ProfessionLimit);

  int RebirthLevel = 0;
  int PlayerLevel = 0;
};

/// A `profession_id` ends in its profession level plus 1.
constexpr int ProfessionLevelOf(int professionId) { return professionId % 100 - 1; }

class ProfessionAsset final : public BaseDatabaseAsset {
  TAVU_REFLECTED(ProfessionAsset);

  void UpdateByPrototype(const profession_config& row);

  CharacterClassType CharaClass = CharacterClassType::None;
  /// The step within the class's line at one rebirth level, from 0.
  int ProfessionLevel = 0;
  int RebirthLevel = 0;
  std::string IconName;
  std::string Model;
  std::string Description;
  std::vector<ProfessionLimit> Limits;
};

class ProfessionDatabase final : public BaseDatabase<ProfessionAsset> {
 public:
  static constexpr std::string_view kFileName = "ProfessionDatabase";
  static ProfessionDatabase& Instance() { return DatabaseManager::Instance().Get<ProfessionDatabase>(); }

  /// Both are empty if there is no such profession.
  Ref<ProfessionAsset> GetAsset(CharacterClassType classType, int professionLevel, int rebirthLevel);
  Ref<Profession> CreateProfessionInstance(CharacterClassType classType, int professionLevel, int rebirthLevel);
  void UpdateByPrototype() override;
};

}  // namespace tavu
