#include "ui/features/common/helpers/jump_to.h"

#include <algorithm>

#include "data/conditions/message_ids.h"
#include "data/data_storage.h"
#include "data/local_pack.h"
#include "data/prototype_storage.h"
#include "engine/core/text.h"
#include "game/modes/game_root.h"
#include "game/modes/mode_switch.h"
#include "game/player/system_unlock_manager.h"
#include "game/rules/activity/activity_quests.h"
#include "net/protocol_manager.h"
#include "protocol/requests.h"
#include "ui/features/common/helpers/ui_feature_common.h"
#include "ui/features/common/root/markers.h"
#include "ui/features/lobby/main_menu.h"
#include "ui/framework/panel.h"

namespace tavu::UIFeatureCommon {
namespace {

using Jump = UIEnum_JumpType;
using Menu = UIEnum_MainMenu;
using Panel = UIPanelType;

constexpr MessageId kNeedsLevel{3042};
constexpr MessageId kNoGuild{3103};

constexpr int kGuildTrainingLevel = 30;
constexpr int kLastConstellation = 12;
constexpr int kChestTab = 2;
constexpr int kArenaShopTab = 4;
constexpr int kPowerLeaderBoard = 1;
constexpr int kLeaderBoardSize = 100;
constexpr int kMazeShopTip = 82;
enum MeltingTab { kMelt, kMeltShop, kSuitCreate, kSuitUpgrade };
enum ExchangeTab { kDiamondTab, kPetTab, kArenaTab, kMazeTab, kGuildTab };

/// The steps that most jumps share, in the order in which they are taken.
struct Route {
  int unlock = 0;
  std::vector<std::pair<std::string_view, int>> parameters = {};
  bool closesEquipment = true;
  Menu page = Menu::None;
  Panel panel = Panel::None;
  /// The panel opens over what is there, rather than on the tab that it belongs to.
  bool onTop = false;
};

void CloseAll(std::initializer_list<Panel> panels) {
  for (const Panel panel : panels) UIHub::CloseUI(panel);
}

bool CanFollow(const Route& route) {
  return (route.unlock == 0 || CheckUnlocked(route.unlock)) &&
         (route.panel == Panel::None || CheckAvailable(route.panel));
}

/// False, with nothing changed, if the player was told why not.
bool Follow(const Route& route) {
  if (!CanFollow(route)) return false;
  for (const auto& [key, value] : route.parameters) TD::val.Set(key, value);
  if (route.closesEquipment) CloseAll({Panel::EquipLvUp, Panel::EquipLvSectionUp, Panel::DetailEquip_Chara_S});
  if (route.page != Menu::None) JumpToMainMenu(route.page);
  if (route.panel == Panel::None) return true;
  route.onTop ? UIHub::LoadUI(route.panel) : UIHub::Clear4LoadUI(route.panel);
  return true;
}

/// Opens a panel and leaves everything else as it is.
Route Over(Panel panel, std::vector<std::pair<std::string_view, int>> parameters = {}) {
  return {.parameters = std::move(parameters), .closesEquipment = false, .panel = panel, .onTop = true};
}

Route InTown(int unlock, Panel panel) { return {.unlock = unlock, .page = Menu::Major, .panel = panel}; }

Route ToMelting(int tab) {
  const int unlock = tab == kMelt       ? ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_MELTING
                     : tab == kMeltShop ? ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_MELTING_SHOP
                                        : ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_SUIT;
  return {.unlock = unlock, .parameters = {{"Jump_MeltingShopID", tab}}, .panel = Panel::MeltingShop};
}

Route ToArenaShop(int unlock, int tab) {
  return {.unlock = unlock,
          .parameters = {{"ArenaMain_TabIndex", kArenaShopTab}, {"ArenaShop_TabIndex", tab}},
          .panel = Panel::Map_ArenaMain};
}

Route ToStage(int stageLevel) {
  if (stageLevel != 0) return Over(Panel::LevelInfo, {{"SinglePlayerStage_StageLevel", stageLevel}});
  return {.page = Menu::Battle, .panel = Panel::PVEMain, .onTop = true};
}

Route ToTower(int floor) {
  Route route = InTown(ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_TOWER, Panel::TowerMain);
  if (floor != 0) route.parameters = {{"TowerMain_CurrentFloor", floor}};
  return route;
}

Route ToConstellation() {
  const auto& stars = DataStorage::Instance().my_constellation_info;
  const int next = stars ? std::min(stars->current_constellation + 1, kLastConstellation) : 1;
  return {.unlock = ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_CONSTELLATION,
          .parameters = {{"ConstellationId_InConstellation", next}},
          .page = Menu::Chara,
          .panel = Panel::Constellation,
          .onTop = true};
}

bool InGuild() { return DataStorage::Instance().my_character_info->guild_id > 0; }

bool CheckInGuild() {
  if (!InGuild()) ShowTip(kNoGuild);
  return InGuild();
}

/// A guild's rooms need its member list; a player without a guild is shown the guilds to join.
void JumpIntoGuild(std::function<void()> onMembers, bool closeFirst, bool closeWithoutGuild) {
  if (!Follow({.unlock = ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_GUILD, .closesEquipment = closeFirst, .page = Menu::Major}))
    return;
  if (!InGuild()) {
    Follow({.closesEquipment = closeWithoutGuild, .panel = Panel::GuildNo_Main});
    return;
  }
  Protocol_guild::GuildMemberGetList();
  ProtocolManager::SetHttpCallback(std::move(onMembers));
}

void JumpToGuildRoom(const Route& room, bool closeFirst = false) {
  JumpIntoGuild([room] { Follow(room); }, closeFirst, room.closesEquipment);
}

void OpenGuildTraining() {
  if (!CheckUnlocked(ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_GUILD_TRAIN)) return;
  if (DataStorage::Instance().my_character_info->level < kGuildTrainingLevel) {
    return ShowTip(Replace(DataParserHelper::getMessage(kNeedsLevel), "%num%", ToText(kGuildTrainingLevel)));
  }
  Follow({.panel = Panel::GuildFn_TrainingMain});
}

void OpenGuildBattle(int temple) {
  if (!Follow({.unlock = ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_GUILD_BATTLE, .panel = Panel::GuildFn_GvgMain})) return;
  Follow(Over(Panel::GvgBattleMain, {{"GvgBattleMain_shendianID", temple}}));
}

void ClearForShop(std::initializer_list<Panel> shops) {
  CloseAll(shops);
  CloseAll(
      {Panel::EquipLvUp, Panel::EquipLvSectionUp, Panel::DetailEquip_Chara_S, Panel::SelectBuyCount, Panel::LevelInfo});
}

/// With `needClear`, `replaced` and the dialogs that led here close first.
void OpenShop(Panel shop, bool needClear, std::initializer_list<Panel> replaced) {
  if (!CheckAvailable(shop)) return;
  if (needClear) ClearForShop(replaced);
  Follow({.closesEquipment = false, .panel = shop, .onTop = !needClear});
}

/// The same, but a shop that stays open only changes its tab.
void ShowShopTab(Panel shop, int tab, bool needClear, std::initializer_list<Panel> replaced) {
  const bool closes = needClear && std::ranges::count(replaced, shop) > 0;
  const Ref<ITabbedShop> open = UIHub::GetFirstBinder<ITabbedShop>(shop);
  if (!open || closes) return OpenShop(shop, needClear, replaced);
  if (needClear) ClearForShop(replaced);
  open->SetTabIndex(tab);
}

void JumpToShop(Jump type, int tab, bool needClear) {
  TD::val.Set("Jump_ShopTypeID", tab);
  if (type == Jump::Purch) return ShowShopTab(Panel::RMBShop2, tab, needClear, {Panel::RMBShop, Panel::RMBShop2});
  if (type == Jump::RMB_ShopBuy) return OpenShop(Panel::RMBShop2, needClear, {Panel::RMBShop2, Panel::RMBShop});
  if (tab != kChestTab) return ShowShopTab(Panel::RMBShop, tab, needClear, {});
  if (!CheckUnlocked(ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_RMB_CHEST)) return;
  if (type == Jump::ShopChest) return OpenShop(Panel::RMBShop, needClear, {Panel::RMBShop});
  ShowShopTab(Panel::RMBShop, tab, needClear, {Panel::RMBShop});
}

void JumpToExchange(ExchangeTab tab, int unlock, bool needClear) {
  TD::val.Set("Jump_ExChangeShopTypeID", tab);
  if (tab == kDiamondTab) return OpenShop(Panel::ExChangeShop, needClear, {Panel::RMBShop});
  if (tab != kGuildTab || CheckInGuild()) Follow(InTown(unlock, Panel::ExChangeShop));
}

void OfferGrowthFund() {
  const auto quests = UIFeatureActivity::GetActivityQuestConfigListByActivityId(TD::val.Take("GrowupShop_ActivityID"));
  const Ref<activity_quest_config> quest = quests.empty() ? nullptr : quests.front();
  const auto& costs = DataParserHelper::getIdAndNumsFromString(quest ? quest->cost : "");
  const id_and_num cost = costs.empty() ? id_and_num{} : costs.front();
  const auto buy = [quest, cost] {
    if (quest && CheckCostMoneyEnough(cost.id, cost.num, true)) Protocol_activity::ActivityQuestCommit(quest->id);
  };
  UIHub::LoadCheckCostDialogUI(DataParserHelper::getMessage(Messages::kCost), GetItemIcon(cost.id), cost.num,
                               quest ? quest->description : "", UIHub::ConfirmAndCancelButtons(),
                               UIHub::OnConfirm(buy));
}

void JumpToActivity(int id) {
  if (!CheckAvailable(Panel::ActivityMain)) return;
  Protocol_activity::GetActivity(DataManager::getConfigMD5("activity_config"));
  if (const auto row = PrototypeStorage::Instance().dict_activity_config.Get(id)) {
    TD::val.Set("ActivityCatlog_InActivityMain", row->catalog);
  }
  Follow(Over(Panel::ActivityMain, {{"Jump_ActivityID", id}}));
}

void JumpToBag(int tab) {
  TD::val.Set("Jump_BagTypeID", tab);
  CloseAll({Panel::EquipLvUp, Panel::EquipLvSectionUp});
  JumpToMainMenu(Menu::Bag);
}

void JumpToGraduateSchool() {
  if (!Follow({.unlock = ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_TECH,
               .closesEquipment = false,
               .page = Menu::Major,
               .panel = Panel::PersonalScience,
               .onTop = true}))
    return;
  UIHub::CloseUI(Panel::DetailEquip_Chara_S);
  OpenFeature(Panel::ScienceGraduateSchool);
}

void JumpToPowerRank() {
  if (!CheckAvailable(Panel::RankMain)) return;
  Follow({.page = Menu::Major});
  Protocol_utility::GetTopLeaderBoard(kPowerLeaderBoard, 0, kLeaderBoardSize);
  UIHub::Clear4LoadUI(Panel::RankMain);
}

void JumpToMaze() {
  if (!CheckCanEnterMaze() ||
      !Follow({.unlock = ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_MAZE, .closesEquipment = false, .page = Menu::Battle}))
    return;
  RequestMaze();
  if (UIFeatureTips::getTipsValue(ToText(kMazeShopTip)) >= 1) Protocol_character::TipsRead(kMazeShopTip, "");
}

void MazeGetInfoCallBack() {
  GameManager::SetNextGameMode(GameModeType::MazeAdventure,
                               DataStorage::Instance().my_character_maze_info->current_maze);
  UINotifyMgr::Broadcast("EnterMaze_InBattleMain");
}

/// Empty for a jump that takes more than the shared steps, or leads nowhere.
std::optional<Route> RouteOf(Jump type, int id) {
  // clang-format off
  switch (type) {
    case Jump::MeltingShop: return ToMelting(id);
    case Jump::SuitCreate: return ToMelting(kSuitCreate);
    case Jump::SuitUpgrade: return ToMelting(kSuitUpgrade);
    case Jump::Map_Pve: return ToStage(id);
    case Jump::Map_Tower: return ToTower(id);
    case Jump::Constellation: return ToConstellation();
    case Jump::ArenaShop: return ToArenaShop(ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_ARENA_SHOP, id);
    case Jump::ArenaShopSuit: return ToArenaShop(ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_ARENA, 1);

    case Jump::Chara: return Route{.page = Menu::Chara};
    case Jump::BattleMain: return Route{.page = Menu::Battle};
    case Jump::Friend: return Route{.panel = Panel::FriendMain};
    case Jump::Sign: return Route{.panel = Panel::SignMain};
    case Jump::Mission: return Route{.panel = Panel::MissionMain};
    case Jump::Arena: return Route{.unlock = ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_ARENA, .panel = Panel::Map_ArenaMain};
    case Jump::Marchet: return Route{.unlock = ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_MARKET, .panel = Panel::MarketMain};
    case Jump::PetStorage: return Route{.unlock = ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_PET, .panel = Panel::PetStorage};
    case Jump::WishFluore: return Route{.unlock = ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_PET_WISH, .panel = Panel::WishFluore};
    case Jump::TaskTreasure:
      return Route{.unlock = ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_PET_ADVENTURE, .panel = Panel::PetTreasureHuntingMain};

    case Jump::Guild_List:
    case Jump::Guild_Main:
      return InTown(ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_GUILD, InGuild() ? Panel::GuildMain : Panel::GuildNo_Main);
    case Jump::WorldBoss: return InTown(ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_WORLD_BOSS, Panel::WorldBoss);
    case Jump::Pristige_Shop: return InTown(ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_PRESTIGE, Panel::RankingArenaShop);
    case Jump::RankingArenaRank: return InTown(ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_PRESTIGE, Panel::RankingArenaMain);
    case Jump::MelthingCopy: return InTown(ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_MELTING_STAGE, Panel::MelthingCopy);
    case Jump::AdventureQuest:
      return InTown(ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_ADVENTURE_TASK, Panel::CharaAdventureQuest);

    case Jump::NewBie: return Over(Panel::LeftActivityDetail);
    case Jump::StarArray: return Over(Panel::StarArray);
    case Jump::First_Purchase: return Over(Panel::FirstPurchase);
    // The skill panel does read its page from the tower's key.
    case Jump::CharaSkill: return Over(Panel::CharaSkills, {{"TowerMain_CurrentFloor", id}});
    case Jump::EquipJump: return Route{.panel = Panel::EquipUpPower, .onTop = true};
    case Jump::Jewel_Jump: return Route{.panel = Panel::JewelUpPower, .onTop = true};
    case Jump::PersonalScience:
      return Route{.closesEquipment = false, .page = Menu::Major, .panel = Panel::PersonalScience, .onTop = true};
    case Jump::BattleQuickFight:
      return Route{.unlock = ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_QUICK_BATTLE,
                   .page = Menu::Battle, .panel = Panel::QuickBattle, .onTop = true};
    case Jump::Elite_Stage:
    case Jump::Elite_StageStage:
      return Route{.unlock = ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_ELITE_STAGE,
                   .page = Menu::Major, .panel = Panel::EliteStageMapMain, .onTop = true};
    default: return std::nullopt;
  }
  // clang-format on
}

}  // namespace

void JumpTo(Jump type, int id, bool needClear) {
  switch (type) {
    case Jump::Guild_Army:
      return JumpIntoGuild(OpenGuildTraining, false, true);
    case Jump::Guild_Battle:
      return JumpIntoGuild([id] { OpenGuildBattle(id); }, false, true);
    case Jump::Guild_Copy:
      return JumpToGuildRoom({.unlock = ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_GUILD_STAGE,
                              .closesEquipment = false,
                              .panel = Panel::GuildFn_CopyMain},
                             true);
    case Jump::Guild_Blessing:
      return JumpToGuildRoom({.unlock = ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_GUILD_PRAY,
                              .closesEquipment = false,
                              .panel = Panel::GuildFn_PrayMain});
    case Jump::Guild_Donate:
      return JumpToGuildRoom(
          {.unlock = ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_GUILD_DONATE, .panel = Panel::GuildFn_PetMain});
    case Jump::Guild_Tech:
      return JumpToGuildRoom(
          {.unlock = ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_GUILD_TECH, .panel = Panel::GuildFn_ScienceMain});
    case Jump::GuildShop:
      if (CheckUnlocked(ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_GUILD) && CheckInGuild()) OpenFeature(Panel::GuildFn_ShopMain);
      return;
    case Jump::Shop:
    case Jump::Purch:
    case Jump::RMB_ShopBuy:
      return JumpToShop(type, id, needClear);
    case Jump::ShopChest:
      return JumpToShop(type, kChestTab, needClear);
    case Jump::ShopMain_Diamond:
      return JumpToExchange(kDiamondTab, 0, needClear);
    case Jump::ShopMain_Pet:
      return JumpToExchange(kPetTab, ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_PET, needClear);
    case Jump::ShopMain_Arena:
      return JumpToExchange(kArenaTab, ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_ARENA, needClear);
    case Jump::ShopMain_Maze:
      return JumpToExchange(kMazeTab, ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_MAZE, needClear);
    case Jump::ShopMain_Guide:
      return JumpToExchange(kGuildTab, ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_GUILD_CHAT, needClear);
    case Jump::Bag:
      return JumpToBag(id);
    case Jump::GrowupShop:
      return OfferGrowthFund();
    case Jump::Activity:
      return JumpToActivity(id);
    case Jump::ScienceGraduate:
      return JumpToGraduateSchool();
    case Jump::Maze_Shop:
      return JumpToMaze();
    case Jump::FightPowerRank:
      return JumpToPowerRank();
    case Jump::StampDispose:
      if (Follow({.unlock = ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_STAMP, .page = Menu::Chara, .panel = Panel::StampMain}))
        OpenFeature(Panel::StampSell);
      return;
    default:
      if (const std::optional<Route> route = RouteOf(type, id)) Follow(*route);
  }
}

bool CheckUnlocked(int unlockId) {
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

bool CheckCanEnterMaze(std::initializer_list<GameModeType> alsoRefusedIn) {
  using enum GameModeType;
  const GameModeType mode = GameRoot::CurrentModeType();
  const bool busy =
      mode == PVPArena || mode == GuildRaid || mode == SkyTower || std::ranges::count(alsoRefusedIn, mode) > 0 ||
      (mode == Singleplay && (GameRoot::CurrentGameMode()->IsFightBoss() || GameRoot::NextModeType() == GuildRaid)) ||
      TD::obj.Contains("ArenaChallengeInfo_InArena") || TD::obj.Contains("SkyTownerChallengeInfo_SkyTowner");
  if (busy) ShowTip(Messages::kBusyFighting);
  return !busy;
}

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
