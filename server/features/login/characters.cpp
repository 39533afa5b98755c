#include "server/features/common/characters.h"

#include <algorithm>
#include <iterator>
#include <vector>

#include <fmt/format.h>

#include "data/conditions/data_parser_helper.h"
#include "data/data_storage.h"
#include "data/name_rules.h"
#include "data/wire/item_ids.h"
#include "data/wire/item_type.h"
#include "engine/core/random.h"
#include "engine/core/text.h"
#include "server/core/features.h"
#include "server/features/login/accounts.h"

namespace tavu::server {
namespace {

constexpr int kIdsPerServer = 100000;
constexpr int kLongestName = 16;
/// An icon's name.
constexpr int kLongestAvatar = 64;
constexpr int kRandomNameTries = 20;
/// The costume part of a portrait, and the kind of costume that every character of its class has for nothing.
constexpr int kPortraitPart = 101;
constexpr int kFreeCostume = 1;
/// How stale the time a character was last heard from may grow: what measures an absence counts in minutes, and a
/// finer record would change, and go back with, every reply.
constexpr double kLastSeenPrecisionSeconds = 60;

bool IsNameFree(Request& request, int server_id, const std::string& name, int asking_id = 0) {
  return std::ranges::none_of(request.CharacterIds(), [&](int id) {
    const Ref<character_info> other = request.Character(id).Rows<character_info>().First();
    return id != asking_id && other && other->server_id == server_id && EqualsIgnoreCase(other->name, name);
  });
}

/// A name that a player chooses shows in other players' texts, so what the client refuses in one is refused here too:
/// the characters that markup or lists read, a forbidden word, digits alone, and more than the field holds.
void RequireChosenName(const Request& request, const std::string& name) {
  Require(NameRules::Width(name) <= NameRules::kWidestChosenName, "That name is too long.");
  Require(!NameRules::HasRefusedCharacter(name) && !NameRules::HasForbiddenWord(request.tables, name),
          "That name isn't allowed.");
  Require(name.empty() || !NameRules::IsDigitsOnly(name), "A name can't be only digits.");
}

/// The icon names of the free portraits that the creation screen lists for a class, in the table's order.
std::vector<std::string> FreePortraits(const Request& request, int career) {
  std::vector<std::string> icons;
  for (const Ref<dress_config>& row : request.tables.dict_dress_config) {
    if (row->career != career || row->dress_part != kPortraitPart || row->mode != kFreeCostume) continue;
    const Ref<item_config> item = request.tables.dict_item_config.Get(row->id);
    if (item && item->item_type == ENUM_ITEM_TYPE_AVATAR) icons.push_back(item->icon);
  }
  return icons;
}

/// A new character wears no portrait or one that the creation screen offered it. A profession that has none of its
/// own keeps the choice made on the screen before it, one of another offered profession's.
void RequireOfferedPortrait(const Request& request, const std::vector<int>& careers, int career,
                            const std::string& avatar) {
  if (avatar.empty()) return;
  std::vector<std::string> offered = FreePortraits(request, career);
  if (offered.empty()) {
    for (const int other : careers) std::ranges::copy(FreePortraits(request, other), std::back_inserter(offered));
  }
  Require(std::ranges::count(offered, avatar) > 0, "Choose one of the portraits that your profession offers.",
          ErrorCode::BadRequest);
}

Player OwnCharacter(Request& request, const account_info& account, int character_id) {
  const Player player = request.Character(character_id);
  Require(player.Exists() && player.Info().account_id == account.id, "That character isn't yours.");
  return player;
}

void SendCharacters(Request& request, const account_info& account) {
  request.reply.SendOthers(RecordList<character_info>());
  for (const Player& player : CharactersOf(request, account.id, account.server_id)) request.SendProfile(player.Id());
}

void GetRandomName(Request& request, const std::string& token) {
  const account_info& account = AccountOf(request, token);
  const auto parts = request.tables.dict_random_name_config.ToVector();
  Require(!parts.empty(), "There are no names to choose from.");
  const auto any = [&] { return parts[Random::Range(0, static_cast<int>(parts.size()))]; };

  std::string& name = SendAccount(request, account, token).random_name;
  for (int tries = 0; tries < kRandomNameTries && (name.empty() || !IsNameFree(request, account.server_id, name));
       ++tries) {
    name = any()->first_name;
    name += any()->last_name;
  }
}

void GetCharacters(Request& request, const std::string& token) { SendCharacters(request, AccountOf(request, token)); }

void CreateCharacter(Request& request, const std::string& token, const std::string& name, const std::string& avatar,
                     int career) {
  const account_info& account = AccountOf(request, token);
  Require(std::ssize(CharactersOf(request, account.id, account.server_id)) < account.character_slot,
          "All your character slots on this server are taken.");
  const auto& careers = DataParserHelper::getIntListFromString(request.tables.s_server_setting->careers);
  Require(std::ranges::count(careers, career) > 0, "That profession isn't offered.");

  RequireFits(avatar, kLongestAvatar, "avatar");
  RequireOfferedPortrait(request, careers, career, avatar);
  RequireChosenName(request, name);
  const Player created = NewCharacter(request, account.id, account.server_id, name, career);
  if (!avatar.empty()) created.Info().avatar = avatar;
  SendCharacters(request, account);
  request.SendProfile(created.Id());
}

/// A character goes from the lists of others too, each feature taking it from its own, or refusing.
void DeleteCharacter(Request& request, const std::string& token, int character_id) {
  const account_info& account = AccountOf(request, token);
  const Player deleted = OwnCharacter(request, account, character_id);
  for (const Features::PlayerHook& hook : request.features.on_delete_character) hook(request, deleted);
  for (const StoreSlot& slot : DataStorage::Instance().Slots()) deleted.Rows(slot.RowType()).Clear();
  request.EndCharacter(character_id);
  SendAccount(request, account, token);
  SendCharacters(request, account);
}

/// A new name costs a rename card, however it is asked for; a portrait is free, as when the character was made.
void EditCharacter(Request& request, const std::string& name, const std::string& avatar) {
  RequireFits(avatar, kLongestAvatar, "avatar");
  if (!name.empty()) RenameForCard(request, request.Me(), name);
  if (!avatar.empty()) request.Me().Info().avatar = avatar;
}

void EnterCharacter(Request& request, const std::string& token, int character_id) {
  account_info& account = AccountOf(request, token);
  const Player me = OwnCharacter(request, account, character_id);
  request.StartSession(character_id);
  account.server_id = me.Info().server_id;
  if (account.last_server_id != account.server_id) {
    account.last_server_id_2 = std::exchange(account.last_server_id, account.server_id);
  }
  SendAccount(request, account, token);
  // Characters made before the arena's first league was 1 were saved in league 0, which has no name.
  if (auto& ladder = me.One<character_challenge_info>(); ladder.ladder_level < 1) ladder.ladder_level = 1;

  request.features.CheckNewDay(request, me);
  // The hooks can still tell how long the player was away.
  for (const Features::PlayerHook& hook : request.features.on_enter) hook(request, me);
  me.Info().last_online = request.now.ToString();
  ++me.One<character_statistic_info>().start_game_times;
  for (const StoreSlot& slot : DataStorage::Instance().Slots()) {
    if (slot.Name().starts_with("my_")) request.SendMine(slot.RowType());
  }
}

/// An absence, which the campaign pays for and a guild's leader may lose the chair by, begins when the character was
/// last heard from, not when it entered.
void NoteSeen(Request& request, Player me) {
  character_info& info = me.Info();
  const std::optional<DateTime> last = DateTime::TryParse(info.last_online);
  const double since = last ? (request.now - *last).TotalSeconds() : -1;
  if (since < 0 || since >= kLastSeenPrecisionSeconds) info.last_online = request.now.ToString();
}

}  // namespace

Player NewCharacter(Request& request, int account_id, int server_id, const std::string& name, int career) {
  const int number = request.store.NextId(fmt::format("character_info/{}", server_id));
  Require(number < kIdsPerServer, "This server is full.");
  const Player player = request.Character((server_id + 1) * kIdsPerServer + number);

  character_info& info = player.Add<character_info>();
  info.account_id = account_id;
  info.server_id = server_id;
  info.career = career;
  info.profession = career * kProfessionsPerCareer + 1;
  info.progress = 1;
  info.avatar = info.guild_name = "";
  info.create_time = info.last_online = request.now.ToString();
  if (const Ref<level_config> first = request.tables.dict_level_config.First()) info.reborn = first->reborn;
  player.SetLevel(1);
  Rename(request, player, name);

  player.One<character_statistic_info>().bagslot_num = request.tables.s_package_setting->initial_size;
  player.One<character_statistic_info>().stage_progress = info.progress;
  player.One<character_setting_info>();
  player.One<character_challenge_info>().ladder_level = 1;
  player.One<character_prestige_info>();
  player.One<profession_info>();
  player.One<constellation_info>();
  for (const Features::PlayerHook& hook : request.features.on_new_character) hook(request, player);
  return player;
}

std::string FreeName(Request& request, int server_id, std::string_view stem) {
  std::vector<std::string> taken;
  for (const int id : request.CharacterIds()) {
    const Ref<character_info> other = request.Character(id).Rows<character_info>().First();
    if (other && other->server_id == server_id) taken.push_back(ToLower(other->name));
  }
  for (int number = 1;; ++number) {
    std::string name = number == 1 ? std::string(stem) : fmt::format("{} {}", stem, number);
    if (std::ranges::find(taken, ToLower(name)) == taken.end()) return name;
  }
}

void Rename(Request& request, Player player, const std::string& name) {
  Require(!Trim(name).empty(), "Choose a name first.");
  Require(Utf16Length(name) <= kLongestName, "That name is too long.");
  Require(IsNameFree(request, player.Info().server_id, name, player.Id()), "That name is taken.");
  player.Info().name = name;
}

void RenameForCard(Request& request, Player player, const std::string& name) {
  Require(player.Amount(kRenameCard) > 0, "A new name takes a Rename Card.", ErrorCode::NotEnough);
  RequireChosenName(request, name);
  player.Pay(kRenameCard, 1);
  Rename(request, player, name);
}

void RegisterCharacters(Features& features) {
  features.OnPublic("GetRandomName", GetRandomName);
  features.OnPublic("GetCharacters", GetCharacters);
  features.OnPublic("CreateCharacter", CreateCharacter);
  features.OnPublic("DeleteCharacter", DeleteCharacter);
  features.On("EditCharacter", EditCharacter);
  features.OnPublic("EnterCharacter", EnterCharacter);
  features.On("GetCharacterDetail", [](Request& request, int character_id) {
    request.SendProfile(request.Character(character_id).Info().id);
  });
  features.after_operation.push_back(NoteSeen);
}

}  // namespace tavu::server
