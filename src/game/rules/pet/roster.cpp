/*
 * Answers questions about the player's pets by joining the pets held in DataStorage with the
 * kinds' rows in PrototypeStorage. Queries on pets go through OwnPets, whose result is a separate
 * list that can be sorted in place without touching the store. Lists of kinds are put together
 * from Unowned, which splits kinds by the pieces held, and Owned, which follows the pets' levels.
 * Nothing is cached here, so a result holds for the moment of the call.
 */
#include "game/rules/pet/roster.h"

#include <algorithm>

#include "data/conditions/data_parser_helper.h"
#include "data/data_storage.h"
#include "data/prototype_storage.h"
#include "data/wire/pet_items.h"
#include "engine/core/log.h"
#include "engine/core/text.h"
#include "game/rules/common/colors.h"
#include "game/rules/common/costs.h"
#include "game/rules/pet/levels.h"
#include "game/rules/pet/pet_rules.h"

namespace tavu::UIFeaturePet {
namespace {

constexpr int kRaceNames = 4219;
constexpr MessageId kInCarrySlot{9274};
constexpr MessageId kInFightSlot{9273};
constexpr MessageId kGuardingElite{9275};
constexpr MessageId kInMazeTeam{9276};

const PrototypeStorage& Tables() { return PrototypeStorage::Instance(); }

// A `friend_id` of 0 marks the player's own pet. It is tested first, so `matches` never sees a
// friend's pet.
std::vector<Ref<pet_info>> OwnPets(auto&& matches) {
  return DataStorage::Instance().my_pet_info_arr.FindAll(
      [&](const pet_info& pet) { return pet.friend_id == 0 && matches(pet); });
}

// Not stable: with levels A5, B5, C9 the first pass swaps A and C, giving C, B, A. Replacing it
// with a library sort could change the order of equal entries.
template <class T, class Before>
std::vector<Ref<T>>& ExchangeSort(std::vector<Ref<T>>& list, Before before) {
  // `i + 1 < size()` also copes with an empty list, where `size() - 1` would wrap round to a huge
  // unsigned number.
  for (std::size_t i = 0; i + 1 < list.size(); ++i) {
    for (std::size_t j = i + 1; j < list.size(); ++j) {
      if (before(*list[j], *list[i])) std::swap(list[i], list[j]);
    }
  }
  return list;
}

int PiecesHeld(int petId) { return UIFeatureCommon::GetItemCount(GetPetPieceId(petId)); }

// Without a character record the level is 0, so Unowned then skips kinds whose `unlock_level` is
// above 0.
int PlayerLevel() {
  const auto& info = DataStorage::Instance().my_character_info;
  return info ? info->level : 0;
}

/// The kinds not owned that the character's level shows, split by whether their pieces suffice.
void Unowned(std::vector<Ref<pet_config>>& complete, std::vector<Ref<pet_config>>& incomplete) {
  for (const Ref<pet_config>& kind : Tables().dict_pet_config) {
    // Owned kinds are left to Owned(); letting them through would list them twice in
    // GetAllPetList.
    if (kind->unlock_level > PlayerLevel() || CheckHaveThisPet(kind->id)) continue;
    (PiecesHeld(kind->id) >= GetPetPieceCombineCount(kind->id) ? complete : incomplete).push_back(kind);
  }
}

/// The owned kinds, by their pets' level. The store's own list keeps the server's order.
std::vector<Ref<pet_config>> Owned() {
  std::vector<Ref<pet_info>> pets = GetAllMyPetsExceptFriendsPet();
  std::vector<Ref<pet_config>> kinds;
  for (const Ref<pet_info>& pet : SortPetLstByLevel(pets)) {
    // A pet whose kind has no row is dropped, so the result can be shorter than the list of pets.
    if (const Ref<pet_config> kind = GetPetConfigByPetId(pet->pet_id)) kinds.push_back(kind);
  }
  return kinds;
}

bool InMazeTeam(int petId) {
  const auto& setting = DataStorage::Instance().my_character_setting_info;
  if (!setting) return false;
  for (const std::string* team : {&setting->maze_unit_1, &setting->maze_unit_2, &setting->maze_unit_3}) {
    // Each team is a comma-separated list of pet ids. Comparing whole parts keeps pet 12 from
    // matching "112".
    for (const std::string& part : Split(*team, ',')) {
      if (TryParseInt(part) == petId) return true;
    }
  }
  return false;
}

}  // namespace

std::vector<Ref<pet_info>> GetAllMyPetsExceptFriendsPet() {
  return OwnPets([](const pet_info&) { return true; });
}

int GetAllMyPetsStar() {
  int stars = 0;
  for (const Ref<pet_info>& pet : GetAllMyPetsExceptFriendsPet()) stars += pet->big_star;
  return stars;
}

bool CheckPetStarBonusReached() {
  // Looks for a tier with exactly this total: with a tier at 10 stars and none at 11, a total of
  // 11 gives false.
  return Tables().dict_pet_star_buff_config.Find(&pet_star_buff_config::star, GetAllMyPetsStar()) != nullptr;
}

Ref<pet_config> GetPetConfigByPetId(int petId) { return Tables().dict_pet_config.Get(petId); }

bool CheckHaveThisPet(int petId) { return GetPetInfoByPetId(petId) != nullptr; }

int GetPetPieceId(int petId) {
  const Ref<pet_piece_config> piece = Tables().dict_pet_piece_config.Find(&pet_piece_config::pet_id, petId);
  return piece ? piece->id : 0;
}

std::vector<Ref<pet_info>> GetAllMyPetsInSlots() {
  return OwnPets([](const pet_info& pet) { return pet.slot != 0; });
}

std::vector<Ref<pet_info>> GetAllMyPetsNotInSlots() {
  std::vector<Ref<pet_info>> pets = OwnPets([](const pet_info& pet) { return pet.slot == 0; });
  return SortPetLstByLevel(pets);
}

std::vector<Ref<pet_info>> GetAllMyPetsInSlotsButNotInFightSlot() {
  return OwnPets([](const pet_info& pet) { return pet.slot != 0 && pet.slot != kFightSlot; });
}

std::vector<Ref<pet_info>> GetAllMyPetsNotInFightSlot() {
  // Both groups are joined first and then sorted as a whole, so a slotted pet can end up behind an
  // idle one of higher level.
  std::vector<Ref<pet_info>> pets = GetAllMyPetsInSlotsButNotInFightSlot();
  const std::vector<Ref<pet_info>> idle = GetAllMyPetsNotInSlots();
  pets.insert(pets.end(), idle.begin(), idle.end());
  return SortPetLstByLevel(pets);
}

std::vector<Ref<pet_info>>& SortPetLstByLevel(std::vector<Ref<pet_info>>& pets) {
  return ExchangeSort(pets, [](const pet_info& a, const pet_info& b) {
    // Level 10 with rarity 3 goes before level 10 with rarity 2, and both go before level 9 with
    // rarity 5.
    return a.level > b.level || (a.level == b.level && a.rare > b.rare);
  });
}

std::vector<Ref<pet_config>>& SortPetConfigListByPieceCount(std::vector<Ref<pet_config>>& PetList) {
  return ExchangeSort(PetList, [](const pet_config& a, const pet_config& b) {
    // The counts are looked up again for each comparison, so the cost grows with the square of the
    // list's length.
    const int mine = PiecesHeld(a.id);
    const int theirs = PiecesHeld(b.id);
    return mine > theirs || (mine == theirs && a.rare > b.rare);
  });
}

std::vector<Ref<pet_config>>& SortPetListByPetQuality(std::vector<Ref<pet_config>>& PetList) {
  return ExchangeSort(PetList, [](const pet_config& a, const pet_config& b) { return a.rare > b.rare; });
}

std::vector<Ref<pet_config>> GetAllGetPetList() {
  std::vector<Ref<pet_config>> complete, incomplete;
  Unowned(complete, incomplete);
  SortPetListByPetQuality(complete);
  const std::vector<Ref<pet_config>> owned = Owned();
  complete.insert(complete.end(), owned.begin(), owned.end());
  return complete;
}

std::vector<Ref<pet_config>> GetAllNotGetPetList() {
  std::vector<Ref<pet_config>> complete, incomplete;
  Unowned(complete, incomplete);
  // The sort returns a reference to the local list; returning by value copies it out before the
  // local goes away.
  return SortPetConfigListByPieceCount(incomplete);
}

std::vector<Ref<pet_config>> GetAllPetList() {
  std::vector<Ref<pet_config>> complete, incomplete;
  Unowned(complete, incomplete);
  const std::vector<Ref<pet_config>> owned = Owned();
  complete.insert(complete.end(), owned.begin(), owned.end());
  // Sorted before it is appended, so the kinds short of pieces stay behind the other two groups.
  // The kinds ready to be made keep table order here.
  SortPetConfigListByPieceCount(incomplete);
  complete.insert(complete.end(), incomplete.begin(), incomplete.end());
  return complete;
}

std::vector<Ref<pet_info>> GetAllCanRebornPetsInfoExceptOne(int ExceptPetId) {
  std::vector<Ref<pet_info>> pets =
      OwnPets([&](const pet_info& pet) { return pet.pet_id != ExceptPetId && !GetPetLevelUpAllCost(pet).empty(); });
  SortPetLstByLevel(pets);
  // The partition must be stable to keep the level order inside both groups: busy 9, idle 7, busy
  // 5, idle 3 becomes 7, 3, 9, 5.
  std::ranges::stable_partition(pets, [](const Ref<pet_info>& pet) { return GetPetCurrentWorkStatus(*pet).empty(); });
  return pets;
}

// The first match wins: slot, then elite stage, then maze team. GetAllCanRebornPetsInfoExceptOne
// treats an empty result as idle, so a new kind of work needs a text that isn't empty.
std::string GetPetCurrentWorkStatus(const pet_info& pet) {
  if (pet.slot == 1 || pet.slot == 2 || pet.slot == 4 || pet.slot == 5) {
    return DataParserHelper::getMessage(kInCarrySlot);
  }
  if (pet.slot == kFightSlot) return DataParserHelper::getMessage(kInFightSlot);
  if (pet.elite_stage_id != 0) return DataParserHelper::getMessage(kGuardingElite);
  if (InMazeTeam(pet.pet_id)) return DataParserHelper::getMessage(kInMazeTeam);
  return {};
}

std::string GetPetNameWithColor(const std::string& name, int rare) {
  const std::string colour = UIFeatureCommon::RGBToHexColor(UIFeatureCommon::GetQualityColor(rare));
  // The blank before the closing tag is part of the returned text.
  return "<color=" + colour + ">" + name + " </color>";
}

std::string GetPetIcon(int PetId) {
  const Ref<pet_config> kind = GetPetConfigByPetId(PetId);
  if (kind) return kind->icon;
  LogError("pet not exist,petId =" + ToText(PetId));
  return {};
}

std::string getPetItemIcon(int pet_id) {
  const Ref<item_config> item = Tables().dict_item_config.Get(pet_id + kPetItemBase);
  return item ? item->icon : std::string();
}

// The race names must sit in the message table in race order: race 2 reads message 4221.
std::string GetPetRace(int race) { return DataParserHelper::getMessage(race + kRaceNames); }

std::vector<int> GetOrangePetIds() {
  std::vector<int> ids;
  for (const Ref<pet_config>& kind : Tables().dict_pet_config) {
    if (kind->rare == kOrange) ids.push_back(kind->id);
  }
  // The 0 is added even when no kind matches, so the list is never empty and its size is one more
  // than the number of kinds found.
  ids.push_back(0);
  return ids;
}

}  // namespace tavu::UIFeaturePet
