#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/text.h"
#include "server/features/common/characters.h"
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

/// A raider is never played, so no client sends its power: this is what the client reckons from a new character of
/// its class at each level, from the first.
struct ClassPower {
  int career;
  std::array<int, 100> by_level;
};
constexpr std::array kPowerByLevel{
    ClassPower{kWarrior,
               {877,  966,  1055, 1144, 1233, 1322, 1411, 1500, 1589, 1678, 1767, 1856, 1945, 2034, 2123, 2212, 2301,
                2390, 2479, 2568, 2657, 2746, 2835, 2924, 3013, 3102, 3191, 3280, 3369, 3458, 3547, 3636, 3725, 3814,
                3903, 3992, 4081, 4170, 4259, 4348, 4437, 4526, 4615, 4704, 4793, 4882, 4971, 5060, 5149, 5238, 5327,
                5416, 5505, 5594, 5683, 5772, 5861, 5950, 6039, 6128, 6217, 6306, 6395, 6484, 6573, 6662, 6751, 6840,
                6929, 7018, 7107, 7196, 7285, 7374, 7463, 7552, 7641, 7730, 7819, 7908, 7997, 8086, 8175, 8264, 8353,
                8442, 8531, 8620, 8709, 8798, 8887, 8976, 9065, 9154, 9243, 9332, 9421, 9510, 9599, 9688}},
    ClassPower{kMage,
               {773,  856,  938,  1020, 1103, 1186, 1268, 1350, 1433, 1516, 1598, 1680, 1763, 1846, 1928, 2010, 2093,
                2176, 2258, 2340, 2423, 2506, 2588, 2670, 2753, 2836, 2918, 3000, 3083, 3166, 3248, 3330, 3413, 3496,
                3578, 3660, 3743, 3826, 3908, 3990, 4073, 4156, 4238, 4320, 4403, 4486, 4568, 4650, 4733, 4816, 4898,
                4980, 5063, 5146, 5228, 5310, 5393, 5476, 5558, 5640, 5723, 5806, 5888, 5970, 6053, 6136, 6218, 6300,
                6383, 6466, 6548, 6630, 6713, 6796, 6878, 6960, 7043, 7126, 7208, 7290, 7373, 7456, 7538, 7620, 7703,
                7786, 7868, 7950, 8033, 8116, 8198, 8280, 8363, 8446, 8528, 8610, 8693, 8776, 8858, 8940}},
    ClassPower{kAssassin,
               {851,  934,  1016, 1099, 1181, 1264, 1346, 1429, 1511, 1594, 1676, 1759, 1841, 1924, 2006, 2089, 2171,
                2254, 2336, 2419, 2501, 2584, 2666, 2749, 2831, 2914, 2996, 3079, 3161, 3244, 3326, 3409, 3491, 3574,
                3656, 3739, 3821, 3904, 3986, 4069, 4151, 4234, 4316, 4399, 4481, 4564, 4646, 4729, 4811, 4894, 4976,
                5059, 5141, 5224, 5306, 5389, 5471, 5554, 5636, 5719, 5801, 5884, 5966, 6049, 6131, 6214, 6296, 6379,
                6461, 6544, 6626, 6709, 6791, 6874, 6956, 7039, 7121, 7204, 7286, 7369, 7451, 7534, 7616, 7699, 7781,
                7864, 7946, 8029, 8111, 8194, 8276, 8359, 8441, 8524, 8606, 8689, 8771, 8854, 8936, 9019}},
};

/// The raider's pets beside its first; they stay at their first level, so that a raid can be won.
constexpr std::array kRaiderPets = {305, 307, 308};
constexpr int kRaiderTrap = 380211;

int PowerOf(int career, int level) {
  const auto found = std::ranges::find(kPowerByLevel, career, &ClassPower::career);
  const std::array<int, 100>& powers = found != kPowerByLevel.end() ? found->by_level : kPowerByLevel.front().by_level;
  return powers[static_cast<std::size_t>(std::clamp(level, 1, static_cast<int>(powers.size())) - 1)];
}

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
  raider.Info().battle_power = PowerOf(looks.career, raider.Info().level);
  // The raider has laid a trap in its own maze, as a player may.
  if (request.tables.dict_potion_config.Get(kRaiderTrap))
    raider.One<character_maze_info>().maze_buff_trap = ToText(kRaiderTrap);
  for (const int pet : kRaiderPets) {
    if (request.tables.dict_pet_config.Get(pet) && !OwnsKind(raider, pet)) AddPet(request, raider, pet);
  }
  return raider;
}

}  // namespace tavu::server
