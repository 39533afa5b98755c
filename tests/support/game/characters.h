#pragma once

#include <string_view>

#include "game/character/character.h"
#include "game/character/character_database.h"

namespace tavu {

/// Registers the game and loads its databases, for a test that gets its tables from a server.
void LoadGameDatabases();
/// Registers the game, loads the content's tables and patches its databases, as start-up does.
void LoadGameContent();

/// Adds a template to the character database. `statRows` is a JSON array of its attribute rows.
Ref<CharacterAsset> AddTemplate(int id, std::string_view statRows);

/// A pooled character of that template, with no body.
template <class Kind>
Ref<Kind> MakeCharacter(const Ref<CharacterAsset>& asset) {
  return ObjectPool<Kind>::Instance().GetObjectFromPool(asset);
}

/// Applies a physical hit from nobody, and returns its record.
Ref<Damage> Hit(Character& target, float value);

float CurrentHealth(Character& chara);

/// The power that the client reckons for the character of that card, from the stats it would fight with. The card
/// alone leaves out what the character has learnt: ask for its details first, as a tap on it does.
int ReckonedPower(int id);

}  // namespace tavu
