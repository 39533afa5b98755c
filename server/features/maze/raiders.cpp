#include <fmt/format.h>

#include <array>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/text.h"
#include "server/features/common/characters.h"
#include "server/features/common/class_power.h"
#include "server/features/common/pets.h"
#include "server/features/maze/raids.h"

namespace tavu::server {
namespace {

constexpr int kWarrior = 1, kMage = 2, kAssassin = 3;

/// The raiders that the server plays where no other player's maze can be raided, taken in turn: names a player may
/// choose, some as long as a name may be, of every class, each with one of its class's portraits.
struct SampleRaider {
  const char* name;
  int career;
  const char* avatar;
};
constexpr std::array kSampleRaiders{
    SampleRaider{"Thistlewaite", kMage, "Icon_Avatar_2_1"}, SampleRaider{"Grimble", kWarrior, "Icon_Avatar_1_1"},
    SampleRaider{"Morwenna", kAssassin, "Icon_Avatar_3_3"}, SampleRaider{"Bartholomeus", kWarrior, "Icon_Avatar_1_3"},
    SampleRaider{"Quillan", kAssassin, "Icon_Avatar_3_1"},  SampleRaider{"Ravenswarden", kMage, "Icon_Avatar_2_2"},
    SampleRaider{"Ysolde", kWarrior, "Icon_Avatar_1_2"},    SampleRaider{"Wendeline", kMage, "Icon_Avatar_2_3"},
};

/// The raider's pets beside its first; they stay at their first level, so that a raid can be won.
constexpr std::array kRaiderPets = {305, 307, 308};
constexpr int kRaiderTrap = 380211;

struct Raider {
  std::string name;
  int career;
  std::string avatar;
};

/// The first sample raider whose name no character on the server has. Once all are taken, a name put together as the
/// creation screen's dice put one together, of a first part and a last, with the class and portrait of the samples in
/// turn: each first part in turn with a last part that moves on by one each round, so that names in a row share no
/// part. Only once all of those are taken too, a sample's name with the first number that makes it free.
Raider NextRaider(Request& request, int server_id) {
  std::set<std::string> taken;
  for (const int id : request.CharacterIds()) {
    const Ref<character_info> other = request.Character(id).Rows<character_info>().First();
    if (other && other->server_id == server_id) taken.insert(ToLower(other->name));
  }
  for (const SampleRaider& sample : kSampleRaiders) {
    if (!taken.contains(ToLower(sample.name))) return {sample.name, sample.career, sample.avatar};
  }
  const std::vector<Ref<random_name_config>> parts = request.tables.dict_random_name_config.ToVector();
  const std::size_t count = parts.size();
  for (std::size_t turn = 0; turn < count * count; ++turn) {
    const Ref<random_name_config>& first = parts[turn % count];
    const Ref<random_name_config>& last = parts[(turn % count + turn / count) % count];
    std::string name = first->first_name + last->last_name;
    const SampleRaider& looks = kSampleRaiders[turn % kSampleRaiders.size()];
    if (!name.empty() && !taken.contains(ToLower(name))) return {std::move(name), looks.career, looks.avatar};
  }
  const std::size_t turn = taken.size() % kSampleRaiders.size();
  const SampleRaider& sample = kSampleRaiders[turn];
  return {FreeName(request, server_id, sample.name), sample.career, sample.avatar};
}

}  // namespace

Player NewRaider(Request& request, Player me) {
  const int server_id = me.Info().server_id;
  const Raider looks = NextRaider(request, server_id);
  const Player raider = NewCharacter(request, 0, server_id, looks.name, looks.career);
  raider.SetLevel(me.Info().level);
  raider.Info().avatar = looks.avatar;
  raider.Info().battle_power = NewCharacterPower(looks.career, raider.Info().level);
  // The raider has laid a trap in its own maze, as a player may.
  if (request.tables.dict_potion_config.Get(kRaiderTrap))
    raider.One<character_maze_info>().maze_buff_trap = ToText(kRaiderTrap);
  for (const int pet : kRaiderPets) {
    if (request.tables.dict_pet_config.Get(pet) && !OwnsKind(raider, pet)) AddPet(request, raider, pet);
  }
  return raider;
}

}  // namespace tavu::server
