#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace tavu {

/// In `TD::val`: the activity page that the activities panel opens on.
inline constexpr std::string_view kActivityCatalogueKey = "ActivityCatlog_InActivityMain";
/// In `TD::val`: the activity that the activities panel opens on.
inline constexpr std::string_view kActivityIdKey = "Jump_ActivityID";
/// In `TD::val`: the tower floor, or the skill page, that a jump opens on.
inline constexpr std::string_view kJumpFloorKey = "TowerMain_CurrentFloor";

/// Where a button can lead. The tables' `ui_panel` columns use the same numbers.
enum class UIEnum_JumpType {
  MeltingShop = 1,
  Friend,
  Sign,
  Chara,
  Map_Pve,
  Map_Tower,
  Map_Evil,
  Map_Plunder,
  TaskTreasure,
  Arena = 10,
  BattleQuickFight,
  Guild_List,
  Guild_Army,
  Guild_Copy,
  Guild_Blessing,
  Guild_Main,
  SpreadShare,
  Bag,
  Shop,
  Melting = 20,
  Marchet,
  PetStorage,
  Mission,
  GrowupShop,
  Activity,
  NewBie,
  CharaSkill,
  StarArray,
  Guild_Donate,
  Guild_Battle = 30,
  Guild_Tech,
  First_Purchase,
  BattleMain,
  GuildShop,
  Maze_Enter,
  Elite_Stage,
  EquipJump,
  Jewel_Jump,
  Constellation,
  ScienceGraduate = 40,
  ArenaShop,
  PersonalScience,
  SuitCreate,
  SuitUpgrade,
  ArenaShopSuit,
  ShopChest,
  WishFluore,
  Elite_StageStage,
  Maze_Shop,
  RMB_ShopBuy = 50,
  ShopMain_Diamond,
  ShopMain_Pet,
  ShopMain_Arena,
  ShopMain_Maze,
  ShopMain_Guide,
  WorldBoss,
  FightPowerRank,
  Purch,
  Pristige_Shop,
  RankingArenaRank = 60,
  MelthingCopy,
  AdventureQuest,
  StampDispose,
};

enum class GameModeType;
enum class UIPanelType;

/// The view-models of `RMBShop` and `RMBShop2`, whose tab a jump changes while they are open.
class ITabbedShop {
 public:
  virtual void SetTabIndex(int index) = 0;

 protected:
  ~ITabbedShop() = default;
};

namespace UIFeatureCommon {

/// Leads to a feature, or says why it can't. `id` is the target's tab, stage, floor or activity. With `needClear` a
/// shop replaces what is open instead of lying on top of it.
void JumpTo(UIEnum_JumpType type, int id = 0, bool needClear = false);
inline void JumpTo(int jtID, int id = 0, bool needClear = false) {
  JumpTo(static_cast<UIEnum_JumpType>(jtID), id, needClear);
}

/// Whether an `ENUM_SYSTEM_UNLOCK` feature is open. If it isn't, a notice says what opens it.
bool CheckUnlocked(int unlockId);
/// Whether this version has the panel. If it hasn't, a tip says so.
bool CheckAvailable(UIPanelType type);
/// Opens a feature's panel, or tells the player that this version lacks it.
bool OpenFeature(UIPanelType type);

/// Whether a fight keeps the player from the maze or a quick battle: one running in the arena, the tower, the guild
/// raid or these modes, or the campaign's boss; a challenge that is being prepared; or a mode asked for whose fight
/// hasn't begun, which anything started now would follow and open over.
bool BusyFighting(std::initializer_list<GameModeType> alsoRefusedIn = {});
/// Whether no other mode's fight has been asked for and not yet begun. A mode asked for then would take that one's
/// place, and the fight its panel has prepared would never come. If one has, a tip says so.
bool CheckNoFightOnItsWay();
/// Asks for a mode and its stage. Refused while another fight is on its way, and then a tip says so; the caller takes
/// back the marks it set for its fight.
bool StartMode(GameModeType mode, int stageId, int opponentId = 0, std::string arg = {});
/// Keeps the next fight's place for a mode whose start is about to be granted, at a price: refused, with a tip, while
/// another fight is on its way. The grant's reply asks for the mode, or gives the place up
/// (`GameManager::GiveUpPlace`).
bool HoldFightPlace(GameModeType mode);
/// Whether no fight keeps the player from the maze. If one does, a tip says so.
bool CheckCanEnterMaze(std::initializer_list<GameModeType> alsoRefusedIn = {});
/// Fetches the maze and its raid log, and enters it if both arrive.
void RequestMaze();

}  // namespace UIFeatureCommon
}  // namespace tavu
