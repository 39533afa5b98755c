/*
 * Handles account sign-up, login, binding and edits, and hands the client its account record.
 * CreateAccount, LoginAccount and BindAccount end in LogIn, which stores a digest of a fresh token
 * and replies with the token itself. Later requests bring that token back to AccountOf, which
 * turns it into the stored account. Each successful handler replies through SendAccount, which
 * adds the server list and the character counts. Password hashes and token digests sit in a
 * separate record under the same id, so copying an account for a reply never copies them.
 */
#include "server/features/login/accounts.h"

#include <fmt/format.h>

#include "engine/core/reflect.h"
#include "engine/core/text.h"
#include "server/core/features.h"
#include "server/core/secrets.h"

namespace tavu::server {
namespace {

// A client that sends this as the name gets a generated one: "guest_" and up to 16 characters of a
// new token, at most 22 in all and so within the limit of 64.
constexpr std::string_view kGuestName = "[auto]";
constexpr int kGuestNameDigits = 16;
constexpr int kLongestAccountName = 64;
constexpr int kLongestNickname = 32;
constexpr int kCharacterSlots = 4;
constexpr int kServerOpen = 1;

struct account_secret : Record {
  TAVU_REFLECTED(account_secret);
  std::string password_hash;
  std::string token_digest;
};
TAVU_REFLECT(account_secret, void, password_hash, token_digest);

// Dereferences the first row unchecked, so the account must already have its secret record;
// CreateAccount adds both together.
account_secret& SecretOf(Request& request, const account_info& account) {
  return *request.store.Shared<account_secret>(account.id).First();
}

// Walks the accounts one by one and compares names exactly, case included. Null means that no
// account has the name.
Ref<account_info> FindAccount(Request& request, const std::string& name) {
  for (const int id : request.store.SharedOwners<account_info>()) {
    const Ref<account_info> account = request.store.Shared<account_info>(id).First();
    if (account->account == name) return account;
  }
  return nullptr;
}

void SetCredentials(Request& request, account_info& account, const std::string& name, const std::string& password) {
  // Length is counted in UTF-16 units, so a character outside the basic plane, such as an emoji,
  // uses two of the 64.
  Require(!name.empty() && Utf16Length(name) <= kLongestAccountName && !password.empty(),
          "An account needs a name and a password.");
  const Ref<account_info> holder = FindAccount(request, name);
  // The account's own id passes, so binding again under the same name can change just the
  // password.
  Require(!holder || holder->id == account.id, "That account name is taken.");
  account.account = name;
  SecretOf(request, account).password_hash = HashPassword(password);
}

/// The token starts with the account's id, by which it is found again. It replaces the one before.
void LogIn(Request& request, const account_info& account) {
  // Account 7 gets "7-" and the new token. The digest covers the whole string, prefix included, so
  // AccountOf must digest it whole too.
  const std::string token = fmt::format("{}-{}", account.id, NewToken());
  SecretOf(request, account).token_digest = TokenDigest(token);
  SendAccount(request, account, token);
}

// Both records go into the store before SetCredentials, which looks the secret up there. A guest
// learns the generated name from the account record in the reply.
void CreateAccount(Request& request, const std::string& name, const std::string& password, int /*create_type*/,
                   const std::string& /*social_token*/, const std::string& channel, const std::string& /*udid*/) {
  const auto account = MakeRef<account_info>();
  account->id = request.store.NextId("account_info");
  account->character_slot = kCharacterSlots;
  account->channel = channel;
  request.store.Shared<account_info>(account->id).Add(account);
  request.store.Shared<account_secret>(account->id).Add(MakeRef<account_secret>());
  // Guests share one password, so it is the name that must not be guessed.
  SetCredentials(request, *account, name == kGuestName ? "guest_" + NewToken().substr(0, kGuestNameDigits) : name,
                 password);
  LogIn(request, *account);
}

void LoginAccount(Request& request, const std::string& name, const std::string& password, const std::string& /*udid*/) {
  const Ref<account_info> account = FindAccount(request, name);
  // The null test must come first, since SecretOf needs an account. An unknown name and a wrong
  // password get the same answer.
  Require(account && PasswordMatches(password, SecretOf(request, *account).password_hash),
          "Wrong account name or password.", ErrorCode::BadLogin);
  LogIn(request, *account);
}

// The account keeps its id, and with it its characters, which refer to it by account_id. The token
// used until now stops working.
void BindAccount(Request& request, const std::string& name, const std::string& password, int bind_type,
                 const std::string& /*social_token*/) {
  account_info& account = *request.store.Shared<account_info>(request.Me().Info().account_id).First();
  SetCredentials(request, account, name, password);
  account.bind_type = bind_type;
  LogIn(request, account);
}

void EditAccount(Request& request, const std::string& token, const std::string& info) {
  account_info& account = AccountOf(request, token);
  RequireFits(info, kLongestNickname, "nickname");
  account.nickname = info;
  SendAccount(request, account, token);
}

void ServerSelect(Request& request, int server_id, const std::string& token) {
  account_info& account = AccountOf(request, token);
  // An unknown id is refused before the assignment, so the earlier choice stays.
  account.server_id = Require(request.tables.dict_server_config.Get(server_id), "There is no such server.")->id;
  SendAccount(request, account, token);
}

void SendServerList(Request& request, int account_id) {
  RecordList<server_stat_info> states;
  RecordList<character_count_info> counts;
  for (const Ref<server_config>& server : request.tables.dict_server_config) {
    const auto state = MakeRef<server_stat_info>();
    state->id = state->display_order = server->id;
    state->stat = kServerOpen;
    state->online_time = server->open_time;
    state->notice = server->description;
    // Only the table's last row is marked new, so row order matters here.
    state->is_new = server == request.tables.dict_server_config.Last();
    states.Add(state);

    const auto count = MakeRef<character_count_info>();
    count->id = count->server_id = server->id;
    count->account_id = account_id;
    // Walks all character ids again for each server.
    count->character_count = std::ssize(CharactersOf(request, account_id, server->id));
    counts.Add(count);
  }
  request.reply.SendAll(states);
  request.reply.SendAll(counts);
}

}  // namespace

account_info& AccountOf(Request& request, const std::string& account_token) {
  // The part before the first dash only locates the account; the digest comparison below is what
  // proves the token.
  const Ref<account_info> account = request.store.Shared<account_info>(ParseInt(Split(account_token, '-')[0])).First();
  Require(account && SameSecret(SecretOf(request, *account).token_digest, TokenDigest(account_token)), kSessionEnded,
          ErrorCode::BadToken);
  // This is the stored record, not a copy: EditAccount and ServerSelect save by writing to it.
  return *account;
}

// Copies the account as it stands, so callers change the stored record before calling. The token
// and the time go on the copy alone.
account_info& SendAccount(Request& request, const account_info& account, const std::string& account_token) {
  const auto sent = MakeRef<account_info>(account);
  sent->account_token = account_token;
  request.KeepNoCopy();
  sent->last_online = request.now.ToString();
  request.reply.Send(sent);
  SendServerList(request, account.id);
  return *sent;
}

// Keeps the order of CharacterIds without sorting, so the promised oldest-first order rests on
// that list.
std::vector<Player> CharactersOf(Request& request, int account_id, int server_id) {
  std::vector<Player> characters;
  for (const int id : request.CharacterIds()) {
    const Player player = request.Character(id);
    if (player.Exists() && player.Info().account_id == account_id && player.Info().server_id == server_id) {
      characters.push_back(player);
    }
  }
  return characters;
}

void RegisterAccounts(Features& features) {
  features.OnPublic("CreateAccount", CreateAccount);
  features.OnPublic("LoginAccount", LoginAccount);
  // BindAccount finds its account through request.Me(), while the handlers registered with
  // OnPublic go by a name or a token.
  features.On("BindAccount", BindAccount);
  features.OnPublic("EditAccount", EditAccount);
  features.OnPublic("ServerSelect", ServerSelect);
}

}  // namespace tavu::server
