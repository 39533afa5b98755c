// The shops where feature currencies are exchanged for goods, a tab each; the goods' cells are their features' own.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/conditions/data_parser_helper.h"
#include "data/conditions/enum_condition_helper.h"
#include "data/conditions/message_ids.h"
#include "data/data_storage.h"
#include "data/prototype_storage.h"
#include "game/rules/arena/arena_shop_rules.h"
#include "game/rules/common/lookups.h"
#include "game/rules/guild/guild_rules.h"
#include "game/rules/maze/room_rules.h"
#include "net/protocol_manager.h"
#include "protocol/requests.h"
#include "ui/events.h"
#include "ui/features/common/helpers/jump_to.h"
#include "ui/features/common/helpers/shared_keys.h"
#include "ui/features/common/helpers/ui_feature_common.h"
#include "ui/features/common/root/markers.h"
#include "ui/features/shop/quotas_note.h"
#include "ui/features/shop/shop_common.h"
#include "ui/features/shop/shop_panels.h"
#include "ui/framework/panel.h"
#include "ui/widgets/lists/list_room_note.h"

namespace tavu {
namespace {

// Shows one of five tab pages at a time, with a line for the currency that the page takes.
// CheckMainMenu picks the page; for the arena and maze it sets the index of the sub-tab group,
// whose event leads to CheckArenaMenu or CheckMazeMenu. These handlers leave their currency in
// CostId and then call UpdatCostCount, which draws its icon and amount and runs again after each
// successful purchase. The diamond and pet lists are filled once in OnStart, the others when their
// page or sub-tab is chosen. OnUpdate keeps the notes under the lists in place from the lists' row
// counts.
enum Slot {
  Txt_Title = 1,
  Con_Diamond = 2,
  Lst_Diamond = 3,
  Con_Pet = 4,
  Lst_Pet = 5,
  Con_Arena = 6,
  Tabs_Arena = 7,
  Txt_ArenaTabLabels = 8,  // And 9.
  Con_Runes = 10,
  Lst_Runes = 11,
  Con_Suits = 12,
  Lst_Suits = 13,
  Con_Maze = 14,
  Tabs_Maze = 15,
  Txt_MazeTabLabels = 16,  // To 18.
  Lst_Maze = 19,
  Con_Guild = 20,
  Lst_Guild = 21,
  Tabs_Main = 22,
  Txt_TabLabels = 23,  // To 27.
  Txt_Currency = 28,
  Img_Currency = 29,
  Txt_Held = 30,
  Con_GuildLock = 31,
  Txt_GuildLock = 32,
  Con_MazeLock = 33,
  Txt_MazeLock = 34,
  Con_ArenaLock = 35,
  Txt_ArenaLock = 36,
  Con_PetLock = 37,
  Txt_PetLock = 38,
  Btn_Filter = 39,
  Btn_Close = 40,
  Txt_NoGuild = 41,
  // The locked tabs' names over their locks, which read as the tabs' own: the pet, arena, maze and guild tabs'.
  Txt_PetLockName = 42,
  Txt_ArenaLockName = 43,
  Txt_MazeLockName = 44,
  Txt_GuildLockName = 45,
  /// When the quotas come back, in the room under the diamond goods.
  Con_QuotasNote = 47,
  Txt_QuotasNote = 48,
  /// Where the maze stars come from, in the room under a maze shop's wares.
  Con_MazeStarsNote = 49,
  Txt_MazeStarsNote = 50,
  /// Where the wish petals come from, in the room under the pet goods.
  Con_PetalsNote = 51,
  Txt_PetalsNote = 52,
  /// That the guild's goods need a guild, over a faint crest, in the bare page of a player in none.
  Con_NoGuild = 53,
};
enum Event {
  Close_ExChangeShop = 1,
  CheckMainMenu_ExChangeShop = 2,
  CheckMazeMenu_ExChangeShop = 3,
  CheckArenaMenu_ExChangeShop = 4,
  DoFilter_ExChangeShop = 5,
};

// The order is shared: a tab's value is its index in the tab group and its offset from both
// Txt_TabLabels and kFirstTabLabel. kGuildTab, 4, thus writes slot 27 with message 9224. A new tab
// goes before kTabs, which is the count, and needs a free slot and a message at that offset.
enum Tab { kDiamondTab, kPetTab, kArenaTab, kMazeTab, kGuildTab, kTabs };

constexpr int kFirstTabLabel = 9220;
// Values of shop_config's type, not tab indices: the pet tab is 1, but its goods are type 3.
constexpr int kDiamondGoods = 1, kPetGoods = 3;
// Index 0 is the runes and 1 the suits, as CheckArenaMenu and DoFilter take them.
constexpr MessageId kArenaTabLabels[] = {Messages::kRunes, Messages::kSuits};
constexpr MessageId kMazeTabLabels[] = {Messages::kWaresTab, Messages::kKeysTab, Messages::kPotionsTab};
// Runs parallel to kMazeTabLabels, so both must keep the same order and length. The types are not
// consecutive: the third sub-tab, index 2, asks for type 4.
constexpr int kMazeShopTypes[] = {1, 2, 4};
constexpr MessageId kMazeStarsNote{209011};
constexpr MessageId kPetalsNote{209013};

/// A tab's lock.
struct TabLock {
  int unlock;
  Tab tab;
  int container;
  int text;
  int name;
};
// The diamond tab has no entry and so no lock. Each entry names its own tab, so the order here is
// free.
constexpr TabLock kLocks[] = {{3, kPetTab, Con_PetLock, Txt_PetLock, Txt_PetLockName},
                              {9, kArenaTab, Con_ArenaLock, Txt_ArenaLock, Txt_ArenaLockName},
                              {52, kMazeTab, Con_MazeLock, Txt_MazeLock, Txt_MazeLockName},
                              {45, kGuildTab, Con_GuildLock, Txt_GuildLock, Txt_GuildLockName}};

// Keeps the table's order and gives an empty list when no row has the type.
std::vector<Ref<shop_config>> GoodsOfType(int type) {
  std::vector<Ref<shop_config>> goods;
  for (const Ref<shop_config>& row : PrototypeStorage::Instance().dict_shop_config) {
    if (row->type == type) goods.push_back(row);
  }
  return goods;
}

class UIBinderExChangeShop final : public ClosableBinder {
 public:
  void OnStart() override {
    onUpdateTxt(Txt_Title, MessageId{9219});
    std::vector<std::string> labels;
    for (int tab = 0; tab < kTabs; ++tab) {
      labels.push_back(DataParserHelper::getMessage(kFirstTabLabel + tab));
      onUpdateTxt(Txt_TabLabels + tab, labels.back());
    }
    onUpdateGroupNames(Tabs_Main, labels);
    SubTabLabels(Tabs_Arena, Txt_ArenaTabLabels, kArenaTabLabels);
    SubTabLabels(Tabs_Maze, Txt_MazeTabLabels, kMazeTabLabels);
    onUpdateTxt(Txt_Currency, Messages::kYouHold);
    onUpdateName(Btn_Filter, Messages::kFilter);
    onUpdateTxt(Txt_NoGuild, Messages::kJoinGuildFirst);
    onUpdateName(Btn_Close, Messages::kBack);
    // Comes after the label loop, since a lock's name is read from labels by its tab.
    for (const TabLock& lock : kLocks) {
      UIFeatureUnlock::AddBesideName(lock.unlock, insID, lock.container, lock.text);
      onUpdateTxt(lock.name, labels[lock.tab]);
    }
    // Without a value left by whoever opens the shop, this is 0, the diamond tab.
    MainTabIndex = TD::val.Take(kExchangeShopTypeKey, 0);
    // The indices must be set before the tab group is, because CheckMainMenu passes them on to the
    // sub-tab groups.
    ArenaTabIndex = MazeTabIndex = 0;
    lst = GoodsOfType(kDiamondGoods);
    onUpdateLst(Lst_Diamond, lst);
    onUpdateTxt(Txt_QuotasNote, QuotasNote());
    onUpdateTxt(Txt_MazeStarsNote, DataParserHelper::getMessage(kMazeStarsNote));
    onUpdateTxt(Txt_PetalsNote, DataParserHelper::getMessage(kPetalsNote));
    petgoodslst = GoodsOfType(kPetGoods);
    onUpdateLst(Lst_Pet, petgoodslst);
    // The tab group answers with its tab's event, and so do the sub-tab groups that it shows.
    onUpdateGroupIdx(Tabs_Main, MainTabIndex);
  }

  // Each note gets the row count of its own list; mazeWares_ stays 0 until a maze sub-tab has been
  // filled.
  void OnUpdate() override {
    quotasNote_.PlaceUnderItems(*this, static_cast<int>(lst.size()));
    mazeStarsNote_.PlaceUnderItems(*this, mazeWares_);
    petalsNote_.PlaceUnderItems(*this, static_cast<int>(petgoodslst.size()));
  }

  // Hides all five pages before showing one, so two can't overlap whichever was open before. An
  // index that matches no tab leaves them all hidden and CostId unchanged.
  void CheckMainMenu(int index) {
    MainTabIndex = index;
    for (const int slot : {Con_Diamond, Con_Pet, Con_Arena, Con_Maze, Con_Guild})
      onUpdateState(slot, UIStateType::Hide);
    if (index == kDiamondTab) {
      onUpdateState(Con_Diamond, UIStateType::Show);
      CostId = ENUM_CONDITION_DIAMOND;
    } else if (index == kPetTab) {
      onUpdateState(Con_Pet, UIStateType::Show);
      // The pet currency is an item id from the settings table, not a fixed constant like the
      // others.
      CostId = PrototypeStorage::Instance().s_pet_setting->pet_wish_token;
    } else if (index == kArenaTab) {
      onUpdateState(Con_Arena, UIStateType::Show);
      // Setting the index brings CheckArenaMenu, which fills the list and sets CostId; that is why
      // this branch sets no currency itself. The maze branch below works the same way.
      onUpdateGroupIdx(Tabs_Arena, ArenaTabIndex);
    } else if (index == kMazeTab) {
      onUpdateState(Con_Maze, UIStateType::Show);
      onUpdateGroupIdx(Tabs_Maze, MazeTabIndex);
    } else if (index == kGuildTab) {
      onUpdateState(Con_Guild, UIStateType::Show);
      CostId = ENUM_CONDITION_GUILD_CONTRIBUTE_MONEY;
      InitGuildShop();
    }
    // For the arena and maze the sub-tab's handler makes this call too, so the line ends up right
    // whether that handler runs before or after this point.
    UpdatCostCount();
  }

  // Builds the chosen list anew on each call, so the filter stored at that moment is the one
  // applied. Both sub-tabs are paid for in arena money.
  void CheckArenaMenu(int index) {
    ArenaTabIndex = index;
    onUpdateState(Con_Runes, UIStateType::Hide);
    onUpdateState(Con_Suits, UIStateType::Hide);
    if (index == 0) {
      onUpdateState(Con_Runes, UIStateType::Show);
      onUpdateLst(Lst_Runes, UIFeatureArena::GetRunesLstInShopByFilter(Chosen(kRuneFilterKey)));
      CostId = ENUM_CONDITION_ARENA_MONEY;
    } else if (index == 1) {
      onUpdateState(Con_Suits, UIStateType::Show);
      onUpdateLst(Lst_Suits, UIFeatureArena::GetSuitesLstInShop(Chosen(kSuitFilterKey)));
      CostId = ENUM_CONDITION_ARENA_MONEY;
    }
    UpdatCostCount();
  }

  void CheckMazeMenu(int index) {
    MazeTabIndex = index;
    // The index is checked because it is used directly on kMazeShopTypes; the cast avoids
    // comparing signed with unsigned.
    if (index >= 0 && index < static_cast<int>(std::size(kMazeShopTypes))) {
      const std::vector<Ref<maze_shop_config>> rows =
          UIFeaturePlunder::GetMazeShopByMazeShopType(kMazeShopTypes[index]);
      onUpdateLst(Lst_Maze, rows);
      mazeWares_ = static_cast<int>(rows.size());
      if (!rows.empty()) {
        const std::vector<id_and_num> costs = DataParserHelper::getIdAndNumsFromString(rows.front()->cost);
        // The first ware's first cost entry decides the currency for the whole sub-tab. With no
        // wares or no cost, CostId keeps its last value.
        if (!costs.empty()) CostId = costs.front().id;
      }
    }
    UpdatCostCount();
  }

  void InitGuildShop() {
    // Without a guild there is no member list to ask for, and every good would be refused.
    const bool inGuild = UIFeatureGuild::HasJoinedGuild();
    onUpdateState(Con_NoGuild, inGuild ? UIStateType::Hide : UIStateType::Show);
    if (!inGuild) {
      // Empties the list too, so goods from an earlier visit don't remain behind the notice.
      guildShopList.clear();
      onUpdateLst(Lst_Guild, guildShopList);
      return;
    }
    // The order of the goods depends on the guild's level, so the member list is asked for first
    // and the goods are built on its reply. Once the info is in storage, later visits build at
    // once.
    if (!DataStorage::Instance().my_guild_info) {
      Protocol_guild::GuildMemberGetList();
      ProtocolManager::SetHttpCallback(this, &UIBinderExChangeShop::BuildGuildShop);
      return;
    }
    BuildGuildShop();
  }

  /// Selecting everything is no filter, so the dialog opens with nothing selected.
  void DoFilter() const {
    // Only the arena page has filters, so a press on any other tab does nothing.
    if (MainTabIndex != kArenaTab) return;
    const auto open = [](std::string_view key, std::size_t all, UIPanelType dialog) {
      const std::optional<std::vector<int>> chosen = Chosen(key);
      // With 12 runes in all, a stored choice of 12 is removed and a choice of 5 is kept. The
      // removal comes before LoadUI, so the dialog can't start from the full choice.
      if (chosen && chosen->size() >= all) TD::obj.Remove(key);
      UIHub::LoadUI(dialog);
    };
    if (ArenaTabIndex == 0)
      open(kRuneFilterKey, UIFeatureArena::GetDefaultSkilliIdList().size(), UIPanelType::RuneFilter);
    if (ArenaTabIndex == 1) open(kSuitFilterKey, UIFeatureArena::GetSuitIdsLst().size(), UIPanelType::SuitFilter);
  }

  // Relies on CostId being set already. A negative count is shown as 0.
  void UpdatCostCount() {
    onUpdateImg(Img_Currency, UIFeatureCommon::GetItemIcon(CostId));
    onUpdateTxt(Txt_Held, std::max(0, UIFeatureCommon::GetItemCount(CostId)));
  }

  int MainTabIndex = 0;
  int ArenaTabIndex = 0;
  int MazeTabIndex = 0;
  int CostId = ENUM_CONDITION_DIAMOND;
  std::vector<Ref<shop_config>> lst;
  std::vector<Ref<shop_config>> petgoodslst;
  ListRoomNote quotasNote_{Lst_Diamond, Con_QuotasNote};
  ListRoomNote mazeStarsNote_{Lst_Maze, Con_MazeStarsNote};
  ListRoomNote petalsNote_{Lst_Pet, Con_PetalsNote};
  // The rows themselves are local to CheckMazeMenu; only their number is kept, for OnUpdate.
  int mazeWares_ = 0;
  std::vector<Ref<guild_shop_config>> guildShopList;

 private:
  // N comes from the array, so the number of labels always matches it. The texts go into
  // consecutive slots: the maze's three labels, from 16, fill 16, 17 and 18.
  template <std::size_t N>
  void SubTabLabels(int group, int firstText, const MessageId (&ids)[N]) {
    std::vector<std::string> labels;
    for (std::size_t i = 0; i < N; ++i) {
      labels.push_back(DataParserHelper::getMessage(ids[i]));
      onUpdateTxt(firstText + static_cast<int>(i), labels.back());
    }
    onUpdateGroupNames(group, labels);
  }

  // Returns a copy, so later changes to the stored choice don't reach the caller. No stored choice
  // gives nullopt, which differs from a stored but empty one.
  static std::optional<std::vector<int>> Chosen(std::string_view key) {
    if (const Ref<std::vector<int>> chosen = TD::Object<std::vector<int>>(key)) return *chosen;
    return std::nullopt;
  }

  /// Goods the guild's level allows come first; the rest follow, so that every good is shown.
  void BuildGuildShop() {
    // Runs on each visit to the tab, so without this the goods would be added a second time.
    guildShopList.clear();
    // With no guild info the level is 0, which puts goods that ask for level 1 or more in the
    // second group.
    const int level = DataStorage::Instance().my_guild_info ? DataStorage::Instance().my_guild_info->level : 0;
    const auto& goods = PrototypeStorage::Instance().dict_guild_shop_config;
    // Two passes keep the table's order within each group: at level 3, goods for levels 5, 1, 4
    // and 3 come out as 1, 3, 5 and 4.
    for (const Ref<guild_shop_config>& good : goods) {
      if (good->guild_level <= level) guildShopList.push_back(good);
    }
    for (const Ref<guild_shop_config>& good : goods) {
      if (good->guild_level > level) guildShopList.push_back(good);
    }
    onUpdateLst(Lst_Guild, guildShopList);
  }
};

void UpdatCostCount(UIBinderExChangeShop& shop) { shop.UpdatCostCount(); }

}  // namespace

// A successful purchase redraws only the currency line; the lists are not rebuilt, so they keep
// their rows and order.
void RegisterExChangeShop(UIHandler& handlers) {
  using Panel = UIBinderExChangeShop;
  handlers.Panel<Panel>(UIPanelType::ExChangeShop)
      .OnClose(Close_ExChangeShop)
      .On(CheckMainMenu_ExChangeShop, &Panel::CheckMainMenu)
      .On(CheckMazeMenu_ExChangeShop, &Panel::CheckMazeMenu)
      .On(CheckArenaMenu_ExChangeShop, &Panel::CheckArenaMenu)
      .On(DoFilter_ExChangeShop, &Panel::DoFilter)
      .OnSuccess(Events::ServerShopBuy, UpdatCostCount)
      .OnSuccess(Events::ServerMazeShopBuy, UpdatCostCount)
      .OnSuccess(Events::ServerArenaBuyRuneReel, UpdatCostCount)
      .OnSuccess(Events::ServerArenaBuyEnchant, UpdatCostCount)
      // Else the contribution shown stays at its amount before a guild good was bought.
      .OnSuccess(Events::ServerGuildShopBuy, UpdatCostCount);
}

}  // namespace tavu
