#pragma once

#include "data/wire/leader_board.h"

namespace tavu::server {

class Request;

/// The character at that place (1 on) of a leaderboard type, as GetTopLeaderBoard ranks it; 0 when nobody is.
int BoardHolder(Request& request, LeaderBoardType type, int place);

}  // namespace tavu::server
