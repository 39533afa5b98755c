/*
 * Makes the character types and databases known to the engine and gives the data parser its way to
 * look up how a stat is displayed.
 */
#include "game/character/register_characters.h"

#include "data/conditions/data_parser_helper.h"
#include "engine/core/reflect.h"
#include "game/character/animation_hooks.h"
#include "game/character/character_database.h"
#include "game/character/icon_object.h"
#include "game/character/profession_database.h"
#include "game/character/stats/stat_level_database.h"
#include "game/character/stats/stat_type_database.h"

namespace tavu {

void RegisterCharacters() {
  RegisterTypes<AnimationBehaviour, AttackBehaviour, EndAnimationBehaviour, AnimationEventHandler, IconObject>();
  DatabaseManager::Instance()
      .Register<CharacterDatabase, MonsterDatabase, ProfessionDatabase, ActorStatTypeDatabase, StatLevelDatabase>();
  // The lambda asks the database at each call, so no display type is read during registration.
  DataParserHelper::SetStatDisplayTypes(
      [](ActorStatType type) { return ActorStatTypeDatabase::Instance().GetStatDisplayType(type); });
}

}  // namespace tavu
