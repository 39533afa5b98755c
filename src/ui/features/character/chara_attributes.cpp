/*
 * Turns a character's stats into pairs of display name and text, and holds the player that a card
 * shows. Both list builders go through one template that looks up each type in a fixed array and
 * formats what it finds. Refresh later updates such a list in place with the same formatter,
 * matching by display name. CardPlayer holds either the local player or one created for it, and
 * its borrowed flag decides whether letting go recycles the object.
 */
#include "ui/features/character/chara_attributes.h"

#include <algorithm>
#include <array>

#include "engine/core/text.h"
#include "game/character/character.h"
#include "game/character/character_manager.h"
#include "game/character/player.h"
#include "game/character/stats/actor_stat.h"
#include "game/character/stats/character_stats.h"
#include "game/player/player_manager.h"
#include "shell/extensions.h"

namespace tavu {
namespace UIFeatureCharaAttributes {
namespace {

using enum ActorStatType;

constexpr std::array kBasic{Strength, Agility, Intellegence, Endurance};
constexpr std::array kBattle{Health,         ParryPower,       AttackPower,      SpellPower, ArmorClass,
                             MagicalDefense, CriticalHitPower, ToughnessPower,   HitPower,   DodgePower,
                             SkillHitPower,  ResistencePower,  AttackSpeedPower, MoveSpeed};

bool KeepsDecimals(ActorStatType type) { return type == AttackSpeedPower || type == MoveSpeed; }

std::string Shown(const ActorStat& stat) {
  const float value = stat.StatValue();
  return KeepsDecimals(stat.StatType) ? ToText(Extensions::ShowFloat(value)) : ToText(Extensions::ShowInt(value));
}

template <std::size_t N>
PropList Build(Character& chara, const std::array<ActorStatType, N>& types) {
  PropList list;
  for (const ActorStatType type : types) {
    // A stat the character lacks is left out, so a list can be shorter than its type array and a
    // position does not identify a stat.
    const Ref<ActorAttribute>& stat = chara.Stats().GetStat(type);
    if (stat) list.emplace_back(stat->DisplayName(), Shown(*stat));
  }
  return list;
}

}  // namespace

PropList BasicProps(Character& chara) { return Build(chara, kBasic); }

PropList BattleProps(Character& chara) { return Build(chara, kBattle); }

int LocalPlayerUid() {
  const Ref<Player> player = PlayerManager::LocalPlayer();
  return player ? player->PlayerUID() : 0;
}

void Refresh(PropList& list, Character& chara) {
  for (auto& [name, value] : list) {
    const auto& stats = chara.Stats().Stats();
    // The name is the one link from an entry back to its stat. An entry without a match keeps its
    // old text.
    const auto found = std::ranges::find_if(stats, [&](const auto& stat) { return stat->DisplayName() == name; });
    if (found != stats.end()) value = Shown(**found);
  }
}

}  // namespace UIFeatureCharaAttributes

void CardPlayer::Take(int id) {
  // Let go first: overwriting player would lose a borrowed one without recycling it.
  Release();
  const Ref<Player> local = PlayerManager::LocalPlayer();
  if (local && id == local->PlayerUID()) {
    player = local;
  } else {
    player = CharacterManager::CreatePlayer(id);
    borrowed = static_cast<bool>(player);
  }
}

void CardPlayer::Release() {
  // The local player is merely shared, so it is not recycled here. Clearing both fields makes a
  // second call do nothing.
  if (borrowed && player) player->Recycle();
  player = nullptr;
  borrowed = false;
}

}  // namespace tavu
