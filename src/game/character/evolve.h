#pragma once

#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "game/character/character_types.h"
#include "game/character/profession_database.h"

namespace tavu {

namespace gui {
struct Sprite;
}
class Quest;
struct reborn_config;

/// One step in a player's chain of professions and rebirth.
class Evolve {
 public:
  virtual ~Evolve() = default;

  /// The named icon, or the dummy one.
  Ref<gui::Sprite> Icon() const;
  /// Releases its quest and leaves the chain.
  void Release();

  int Id = 0;
  std::string Name;
  std::string Description;
  std::string IconName;
  std::string Model;
  CharacterClassType CharaClass = CharacterClassType::None;
  int RebirthLevel = 0;
  /// What must be done before the step can be taken; only the local player's steps have one.
  Ref<Quest> UpgradeQuest;
  Ref<Evolve> NextEvolve;
};

class Profession final : public Evolve {
 public:
  explicit Profession(const ProfessionAsset& asset);

  /// 0 for the class's base profession.
  int ProfessionLevel = 0;
  /// The `profession_id` of its row, which ends in the profession level plus 1.
  int ProfessionId = 0;
  std::vector<ProfessionLimit> Limits;
};

class Rebirth final : public Evolve {
 public:
  /// From the first row for that rebirth level, if there is one.
  void UpdateByPrototype(int rebirthLevel);
  void UpdateByPrototype(const reborn_config& row);

  /// The highest character level at this rebirth level.
  int LevelMax = 0;
};

}  // namespace tavu
