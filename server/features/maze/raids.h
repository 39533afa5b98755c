#pragma once

#include "server/core/features.h"

namespace tavu::server {

// What the maze's rooms (maze.cpp) and its raids (plunder.cpp) share.

inline constexpr int kRobRoom = 2;

maze_room_info& RoomOf(Player me, int index);
/// Counts the moves that have come back since the last count. They come back up to the base number, raised by the cap
/// tech and the VIP level, only; moves held beyond it, as bought ones, are kept. Moves are spent from what it leaves.
void RecoverMoves(Request& request, Player me);
/// The current room as the player's own, and every room for the map.
void SendRooms(Request& request, Player me);

/// The raid of that target, once its first round has begun; may be empty.
Ref<rob_result_info> RaidOf(Player me, int target);
/// A raid that can still be fought: one of the floor's dens or a revenge, before its time is out and its rounds done.
bool RaidOpen(Request& request, Player me, const rob_target_info& target);
/// The rounds of the raid that have been reported.
int RoundsFought(Player me, int target);
/// A raid's target may be fought here: at its den, or anywhere in the maze for a revenge.
bool RaidFoughtHere(Player me, const rob_target_info& target);
/// Ends the floor's raids as the player leaves it: those under way count their rounds not fought as given up.
void LeaveFloorRaids(Request& request, Player me);

/// A raider that the server plays (raiders.cpp), at the player's level, with pets and a trap of its own to defend with.
Player NewRaider(Request& request, Player me);

}  // namespace tavu::server
