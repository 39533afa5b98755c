/*
 * Keeps the jumps that the feature groups register and takes one when a button asks for it. A jump
 * made from a `JumpRoute` passes through `Follow`, which checks first and only then sets
 * parameters, closes panels, turns the page and opens the target. Other functions guard the place
 * of the next fight: they ask `GameManager` and turn a refusal into a tip. The maze is fetched
 * with two requests before its mode is asked for.
 */
#include "ui/features/common/helpers/jump_to.h"

#include <algorithm>
#include <map>

#include "data/conditions/message_ids.h"
#include "data/data_storage.h"
#include "data/local_pack.h"
#include "game/modes/game_mode_arena.h"
#include "game/modes/game_root.h"
#include "game/modes/mode_switch.h"
#include "game/player/system_unlock_manager.h"
#include "net/protocol_manager.h"
#include "protocol/requests.h"
#include "ui/events.h"
#include "ui/features/common/helpers/awards.h"
#include "ui/features/common/helpers/jump_routes.h"
#include "ui/features/common/helpers/ui_feature_common.h"
#include "ui/framework/panel.h"

namespace tavu::UIFeatureCommon {
namespace {

using Panel = UIPanelType;

// A function's static is built on first use, so the map exists however early a group registers.
std::map<UIEnum_JumpType, std::function<void(int, bool)>>& Jumps() {
  static std::map<UIEnum_JumpType, std::function<void(int, bool)>> jumps;
  return jumps;
}

// The unlock is tested first and a failure stops there, so the player gets one message at most.
bool CanFollow(const JumpRoute& route) {
  return (route.unlock == 0 || CheckUnlocked(route.unlock)) &&
         (route.panel == Panel::None || CheckAvailable(route.panel));
}

void MazeGetInfoCallBack() {
  // A fight asked for while the maze's replies were on their way keeps its place.
  if (!StartMode(GameModeType::MazeAdventure, DataStorage::Instance().my_character_maze_info->current_maze)) return;
  // Sent only after the mode was accepted, so a refused entry leaves the listeners alone.
  UINotifyMgr::Broadcast(Events::EnterMazeInBattleMain);
}

}  // namespace

void CloseAll(std::initializer_list<Panel> panels) {
  for (const Panel panel : panels) UIHub::CloseUI(panel);
}

bool Follow(const JumpRoute& route) {
  if (!CanFollow(route)) return false;
  // Stored before the panel loads, so that it can read them as it opens.
  for (const auto& [key, value] : route.parameters) TD::val.Set(key, value);
  if (route.closesEquipment) CloseAll({Panel::EquipLvUp, Panel::EquipLvSectionUp, Panel::DetailEquip_Chara_S});
  if (route.page != UIEnum_MainMenu::None) JumpToMainMenu(route.page);
  // A route without a panel ends at its page and still counts as followed.
  if (route.panel == Panel::None) return true;
  route.onTop ? UIHub::LoadUI(route.panel) : UIHub::Clear4LoadUI(route.panel);
  return true;
}

JumpRoute Over(Panel panel, std::vector<std::pair<std::string_view, int>> parameters) {
  return {.parameters = std::move(parameters), .closesEquipment = false, .panel = panel, .onTop = true};
}

JumpRoute InTown(int unlock, Panel panel) { return {.unlock = unlock, .page = UIEnum_MainMenu::Major, .panel = panel}; }

bool InGuild() { return DataStorage::Instance().my_character_info->guild_id > 0; }

bool CheckInGuild() {
  if (!InGuild()) ShowTip(Messages::kJoinGuildFirst);
  return InGuild();
}

void AddJump(UIEnum_JumpType type, std::function<void(int id, bool needClear)> jump) {
  Jumps()[type] = std::move(jump);
}

void AddJumpRoute(UIEnum_JumpType type, std::function<JumpRoute(int id)> route) {
  // The route is built at each jump, not at registration, so it can depend on `id` and on the
  // player's present state; `needClear` is dropped.
  AddJump(type, [route = std::move(route)](int id, bool) { Follow(route(id)); });
}

void JumpTo(UIEnum_JumpType type, int id, bool needClear) {
  // A jump that no group has added leads nowhere.
  if (const auto jump = Jumps().find(type); jump != Jumps().end()) jump->second(id, needClear);
}

bool CheckUnlocked(int unlockId) {
  // An id without a status counts as open.
  const Ref<SystemUnlockStatus> status = SystemUnlockManager::GetUnlock(unlockId);
  if (!status || status->enable) return true;
  OpenDialog(status->locked_text);
  return false;
}

bool CheckAvailable(UIPanelType type) {
  if (UIHandler::Instance().Panels().contains(type)) return true;
  ShowTip(Messages::kNotInThisVersion);
  return false;
}

bool OpenFeature(UIPanelType type) { return Follow(Over(type)); }

bool BusyFighting(std::initializer_list<GameModeType> alsoRefusedIn) {
  using enum GameModeType;
  const GameModeType mode = GameRoot::CurrentModeType();
  // A campaign fight counts only against its boss, while a mode in `alsoRefusedIn` counts whenever
  // it runs. The two keys catch a challenge even while the current mode is still a harmless one.
  return mode == PVPArena || mode == GuildRaid || mode == SkyTower || std::ranges::count(alsoRefusedIn, mode) > 0 ||
         (mode == Singleplay && GameRoot::CurrentGameMode()->IsFightBoss()) || GameManager::FightOnItsWay() ||
         TD::obj.Contains(kArenaChallengeKey) || TD::obj.Contains(kTowerFloorKey);
}

bool CheckNoFightOnItsWay() {
  if (!GameManager::FightOnItsWay()) return true;
  ShowTip(Messages::kBusyFighting);
  return false;
}

bool StartMode(GameModeType mode, int stageId, int opponentId, std::string arg) {
  if (GameManager::SetNextGameMode(mode, stageId, opponentId, std::move(arg))) return true;
  ShowTip(Messages::kBusyFighting);
  return false;
}

bool HoldFightPlace(GameModeType mode) {
  if (GameManager::HoldPlaceFor(mode)) return true;
  ShowTip(Messages::kBusyFighting);
  return false;
}

bool CheckCanEnterMaze(std::initializer_list<GameModeType> alsoRefusedIn) {
  const bool busy = BusyFighting(alsoRefusedIn);
  if (busy) ShowTip(Messages::kBusyFighting);
  return !busy;
}

// The flag is shared because both callbacks outlive this call. The raid log's callback enters the
// maze only if the maze's own callback has already set it, so the order of the requests matters.
// The old rooms are cleared before either request goes out.
void RequestMaze() {
  DataStorage::Instance().dict_maze_room_info.Clear();
  const Ref<bool> haveMaze = MakeRef<bool>(false);
  Protocol_character::MazeGetInfo();
  ProtocolManager::SetHttpCallback([haveMaze] { *haveMaze = true; });
  Protocol_character::RobGetLog();
  ProtocolManager::SetHttpCallback([haveMaze] {
    if (*haveMaze) MazeGetInfoCallBack();
  });
}

}  // namespace tavu::UIFeatureCommon
