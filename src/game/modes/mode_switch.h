#pragma once

#include <optional>
#include <string>

#include "game/modes/mode_types.h"

namespace tavu {

/// A request for another mode.
struct NextGameModeData {
  GameModeType modeType = GameModeType::None;
  int stageId = 0;
  int opponentId = 0;
  std::string arg;
};

namespace GameManager {

/// False from the end of a game until the next level starts; requests are held back meanwhile.
inline bool CanTransNextGameMode = false;
/// The last request that was held back.
inline std::optional<NextGameModeData> nextGameModeData;
/// The mode whose fight the server is granting, if one is: `HoldPlaceFor`.
inline std::optional<GameModeType> placeHeldFor;

/// Starts play with the current player manager's character. "UI_SignOut" stops it.
void EnterGame();

/// Whether a fight has been asked for and hasn't begun: queued to follow the running mode, held back until its level
/// has started, or being granted (`HoldPlaceFor`). The maze's entry and the campaign are no such fight.
bool FightOnItsWay();
/// Keeps the next fight's place for a mode whose start the server is about to grant: the grant spends a challenge or a
/// price, so until that mode is asked for or the place given up, every other request is refused. False, holding
/// nothing, while another fight is on its way.
[[nodiscard]] bool HoldPlaceFor(GameModeType mode);
/// Gives up the place held for that mode, if it still is: its grant was refused or lost.
void GiveUpPlace(GameModeType mode);
/// Queues a mode and its stage, broadcasts "game_set_next_mode" (mode, stage id) and ends the current mode if that can
/// be left. Refused while another fight is on its way, whose place it would take: then nothing changes and it returns
/// false, so that the caller takes back whatever it set up for the fight.
[[nodiscard]] bool SetNextGameMode(GameModeType gameMode, int stageId, int opponentId = 0, std::string arg = {});
/// Carries out the request that was held back, if there is one.
void SetNextGameMode();

}  // namespace GameManager
}  // namespace tavu
