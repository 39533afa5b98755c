#pragma once

#include <string>
#include <string_view>

#include "server/core/request.h"

namespace tavu::server {

// What the characters' operations (login/characters.cpp) give other groups' operations.

/// A profession is its career times this plus its step in the career, from 1.
inline constexpr int kProfessionsPerCareer = 100;

/// Makes a character with every feature's starting records. Account 0 suits a computer-played rival.
Player NewCharacter(Request& request, int account_id, int server_id, const std::string& name, int career);

/// For a character that the server plays: `stem`, or `stem` and the first number that makes it free on that server, so
/// that it takes no player's name and no other such character's.
std::string FreeName(Request& request, int server_id, std::string_view stem);

/// Refuses a name that is empty, too long or another character's on that server.
void Rename(Request& request, Player player, const std::string& name);

/// Renames the player for one rename card, which they must hold, to a name that the client's checks would let through.
void RenameForCard(Request& request, Player player, const std::string& name);

/// What every leaderboard's row shows of a character beside its place: its look, name and strength.
template <class Row>
void ShowOnBoard(Row& row, const character_info& info, int order) {
  row.order = order;
  row.avatar_url = info.avatar;
  row.name = info.name;
  row.is_vip = info.is_vip;
  row.reborn = info.reborn;
  row.career = info.career;
  row.battle_power = info.battle_power;
  row.level = info.level;
}

}  // namespace tavu::server
