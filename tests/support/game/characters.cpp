/*
 * Loads the game's databases for tests, and makes, hits and measures characters in them.
 * LoadGameContent builds on LoadGameDatabases and adds the tables and the patching that a server
 * would otherwise bring.
 */
#include "tests/support/game/characters.h"

#include "engine/core/reflect.h"
#include "game/actors/actor_manager.h"
#include "game/character/character_manager.h"
#include "game/character/player.h"
#include "game/character/stats/character_stats.h"
#include "game/game.h"
#include "game/skills/damage.h"
#include "tests/support/data/stores.h"
#include "tests/support/engine/frames.h"
#include "tests/support/game/recycled.h"

namespace tavu {

void LoadGameDatabases() {
  RegisterGame();
  DatabaseManager& databases = DatabaseManager::Instance();
  databases.InitDatabases();
  // Loading takes frames, so they are stepped here. A failed assertion leaves only this function,
  // and the caller carries on.
  ASSERT_TRUE(StepUntil([&] { return databases.Inited(); }));
}

void LoadGameContent() {
  RegisterGame();
  LoadContentTables();
  LoadGameDatabases();
  for (const Ref<ScriptableDatabase>& database : DatabaseManager::Instance().Databases()) {
    if (database) database->UpdateByPrototype();
  }
}

Ref<CharacterAsset> AddTemplate(int id, std::string_view statRows) {
  RegisterGame();
  const auto asset = MakeRef<CharacterAsset>();
  asset->Id = id;
  // Doubled braces are fmt's escapes: rows of [] give {"StatConfigs": []}.
  ReadJsonText(asset->StatAsset, fmt::format(R"({{"StatConfigs": {}}})", statRows));
  CharacterDatabase::Instance().Add(asset);
  return asset;
}

Ref<Damage> Hit(Character& target, float value) {
  const auto damage = MakeRef<Damage>();
  damage->DamageType = SkillDamageType::Physical;
  damage->DamageValue = value;
  target.ApplyDamage(damage);
  return damage;
}

float CurrentHealth(Character& chara) { return chara.Stats().GetVital(ActorStatType::Health)->CurrentValue(); }

int ReckonedPower(int id) {
  const Recycled<Player> asItFights = CharacterManager::CreatePlayer(id);
  ActorManager::InitCharacter(*asItFights);
  asItFights->UpdatePower(true);
  // The power is read before the holder's destructor gives the character back to the pool.
  return asItFights->Power();
}

}  // namespace tavu
